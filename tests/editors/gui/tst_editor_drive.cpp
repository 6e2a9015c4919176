// The group editors against the simulated drive: Transmit Group sends exactly the values the
// window shows and leaves program memory and the drive values as they were; the Cn editor's V/f
// rule with the drive reporting a custom and a fixed curve.
#include "editors/editor_services.h"
#include "editors/field_logic.h"
#include "editors/group_transmit.h"
#include "editors/gui/group_editors.h"
#include "link/register_map.h"
#include "link/transfer_progress.h"
#include "link/value_conversion.h"
#include "model/entry_rules.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "support/gui_test_ui.h"
#include "support/drive_project.h"
#include "support/sim_link.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <memory>
#include <set>

using namespace voradi;
using namespace voradi::test;

namespace {

ParameterEntry& Entry(char letter, int number) {
    return *Model.ParameterTable[FindParameterRow(letter, number) - 1];
}

// Another value the entry accepts, as the field shows it.
QString OtherText(const ParameterEntry& e) {
    const float v = e.ModeValues[VF] == e.MaxValue ? e.MinValue : e.MaxValue;
    return FormatFieldNumber(v, LoadDecimals(e.Scale));
}

std::unique_ptr<GroupEditor> OpenBound(char letter) {
    auto editor = CreateGroupEditor(letter, nullptr);
    BindGroupForm(letter, 'n');
    editor->show();
    return editor;
}

// Sets every enabled field of the editor to another accepted value; returns the register words
// those shown values give, by register.
std::map<uint16_t, uint16_t> ChangeShownValues(GroupEditor& editor) {
    std::map<uint16_t, uint16_t> words;
    for (const GroupRow& row : editor.Form().rows) {
        ParameterEntry e = Entry(editor.Letter(), row.number);
        QWidget* field = editor.Field(row.number);
        if (!field->isEnabled()) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->setText(OtherText(e));
            e.ModeValues[VF] = edit->text().toFloat();
        } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
            combo->setCurrentIndex(combo->count() - 1);
            e.ModeValues[VF] = static_cast<float>(combo->currentText().left(2).toInt(nullptr, 16));
        }
        words[e.Register] = ParameterValueToRegister(e, VF);
    }
    return words;
}

} // namespace

class TestEditorDrive : public QObject {
    Q_OBJECT
private slots:
    void init() {
        FreshProject();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        // A reply wait no busy machine reaches: what the punctual drive is asked, it answers.
        LinkClock::Instance().SetWatchdogInterval(50);
        Link.IsOnline = 1;
        Link.ApplicationRunning = 1;
        Options.ConfirmDriveChange = 0;
        Options.ConfirmProgramChange = 0;
        Options.IgnoreCommErrors = 0;
        ConnectEditorServices();
        LoadDriveImage(link->Drive(), 1, VF);
    }
    void cleanup() {
        EditorLink() = EditorServices{};
        link.reset();
        SetGlobalDefaults();
    }

    void transmitGroupSendsExactlyTheShownValues() {
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Yes;
        std::map<int, float> program;
        for (int i = 0; i < Model.ParameterCount; ++i) {
            Model.ParameterTable[i]->TransferValue = 1234.5f; // the drive values the overview shows
            program[i] = Model.ParameterTable[i]->ModeValues[VF];
        }
        auto editor = OpenBound('B');
        const auto words = ChangeShownValues(*editor);
        QCOMPARE(static_cast<int>(words.size()), 26);
        link->Drive().ClearRequests();
        QTest::mouseClick(editor->findChild<QPushButton*>("Transmit"), Qt::LeftButton);
        QVERIFY2(ui.shown.isEmpty(), qPrintable(ui.shown.join(" | ")));
        for (const auto& [reg, word] : words)
            QCOMPARE(link->Drive().Register(1, reg), word);
        QCOMPARE(link->Drive().EnterCount(1), 1);
        // Each parameter register written, and no other (a repeated try of a write whose reply was
        // late is the same write: how many tries a write takes is the scheduler's to decide).
        std::set<uint16_t> written;
        for (const SimRequest& r : link->Drive().Requests())
            if (r.function == 6 && r.reg != RegEnter && r.reg != RegCommand) written.insert(r.reg);
        QCOMPARE(static_cast<int>(written.size()), 26);
        for (uint16_t reg : written)
            QVERIFY(words.count(reg));
        for (int i = 0; i < Model.ParameterCount; ++i) {
            QCOMPARE(Model.ParameterTable[i]->ModeValues[VF], program[i]);
            QCOMPARE(Model.ParameterTable[i]->TransferValue, 1234.5f);
        }
        QCOMPARE(Link.CommBusy, uint8_t(0));
    }

    void vfPatternGoesWithACustomCurveAndStaysOutWithAFixedOne() {
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Yes;
        Entry('S', 2).ModeValues[VF] = 4; // unlocked in the editor
        link->Drive().SetRegister(1, RegVfCurve, 4);
        auto editor = OpenBound('C');
        auto words = ChangeShownValues(*editor);
        QTest::mouseClick(editor->findChild<QPushButton*>("Transmit"), Qt::LeftButton);
        for (int n = 2; n <= 8; ++n) {
            const uint16_t reg = Entry('C', n).Register;
            QVERIFY(words.count(reg));
            QCOMPARE(link->Drive().Register(1, reg), words[reg]);
        }

        // The drive now runs a fixed curve: the seven stay out of this transmit only.
        link->Drive().SetRegister(1, RegVfCurve, 1);
        std::map<uint16_t, uint16_t> before;
        for (int n = 2; n <= 8; ++n)
            before[Entry('C', n).Register] = link->Drive().Register(1, Entry('C', n).Register);
        editor.reset();
        editor = OpenBound('C');
        words = ChangeShownValues(*editor);
        QTest::mouseClick(editor->findChild<QPushButton*>("Transmit"), Qt::LeftButton);
        for (const auto& [reg, word] : words) {
            if (before.count(reg))
                QCOMPARE(link->Drive().Register(1, reg), before[reg]);
            else
                QCOMPARE(link->Drive().Register(1, reg), word);
        }
        for (int n = 2; n <= 8; ++n)
            QVERIFY(Entry('C', n).FirmwareSet.all());
        editor.reset();
        editor = OpenBound('C');
        QVERIFY(editor->findChild<QLineEdit*>("Cn_05")->text() != QStringLiteral("-"));
        QVERIFY2(ui.shown.isEmpty(), qPrintable(ui.shown.join(" | ")));
    }

    void singleTransmitSendsTheShownValueOfItsRow() {
        test::GuiTestUi ui;
        ui.answerEverything = Answer::Yes;
        auto editor = OpenBound('A');
        editor->findChild<QLineEdit*>("An_07")->setText("33.33");
        const float before = Entry('A', 7).ModeValues[VF];
        QTest::mouseClick(editor->findChild<QPushButton*>("An_07TR"), Qt::LeftButton);
        QCOMPARE(link->Drive().Register(1, Entry('A', 7).Register), uint16_t(3333));
        QCOMPARE(Entry('A', 7).ModeValues[VF], before);
        QCOMPARE(link->Drive().EnterCount(1), 1);
    }

private:
    std::unique_ptr<SimLink> link;
};

QTEST_MAIN(TestEditorDrive)
#include "tst_editor_drive.moc"
