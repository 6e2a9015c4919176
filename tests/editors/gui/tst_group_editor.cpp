// The group editor windows offscreen: layouts against their row tables, load, highlight, key
// filter and paste, range check on leaving and on storing, Ok/Cancel, the Cn lock, transmit with
// fake transfers, print and help, and the opening protocol.
#include "editors/editor_messages.h"
#include "editors/editor_services.h"
#include "editors/field_logic.h"
#include "editors/group_transmit.h"
#include "editors/gui/group_editors.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/gui/printers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/main_form.h"
#include "support/gui_test_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <deque>

using namespace voradi;

namespace {

// FindParameterRow gives a 1-based row, so one is subtracted to index ParameterTable. The
// reference lets a test write straight into the model before an editor loads it.
ParameterEntry& Entry(char letter, int number) {
    return *Model.ParameterTable[FindParameterRow(letter, number) - 1];
}

// Looks a child up by its exact, case-sensitive object name. When none exists, the warning names
// it, but the caller still gets null.
template <typename T> T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qWarning("missing component %s", name);
    return c;
}

// Highlight is set before binding and showing, because the row is marked while the window opens;
// -1 marks no row. The wait for an active window matters to the tests that send keys or
// accelerators. Failing it only warns.
std::unique_ptr<GroupEditor> OpenBound(char letter, int highlight = -1) {
    auto editor = CreateGroupEditor(letter, nullptr);
    editor->Highlight() = highlight;
    BindGroupForm(letter, 'n');
    editor->show();
    editor->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.get())) qWarning("editor window not active");
    return editor;
}

} // namespace

// Every slot runs between init and cleanup, so each starts from a fresh model and empty editor
// services.
class TestGroupEditor : public QObject {
    Q_OBJECT
private slots:
    // Tests rely on the fresh model's values, for example An-03 and An-06 starting at 0.
    // ConfirmProgramChange is off, so Ok stores without asking unless a test turns it on.
    void init() {
        InitializeDataModel();
        Link.ApplicationRunning = 1;
        Options.ConfirmProgramChange = 0;
        EditorLink() = EditorServices{};
    }
    // Several stubs capture a test's local variables by reference, so the services are emptied
    // before those locals are gone. SetGlobalDefaults undoes option and link changes made by the
    // test.
    void cleanup() {
        EditorLink() = EditorServices{};
        SetGlobalDefaults();
    }

    // Checks each editor against its form table without binding any values. The table gives the
    // page count and titles, the kind of each row's field, its title and unit labels, its transmit
    // button and tooltip, and the page the field sits on.
    void layoutsCarryEveryRowOfTheirTable() {
        for (char letter : {'A', 'B', 'C', 'S'}) {
            auto editor = CreateGroupEditor(letter, nullptr);
            const GroupForm& form = editor->Form();
            QCOMPARE(editor->ParameterTabs()->count(), static_cast<int>(form.pages.size()));
            for (int p = 0; p < editor->ParameterTabs()->count(); ++p)
                QCOMPARE(editor->ParameterTabs()->tabText(p), QString::fromLatin1(form.pages[p].title));
            for (const GroupRow& row : form.rows) {
                QWidget* field = editor->Field(row.number);
                QVERIFY2(field, row.field);
                // A row gets a list box exactly when its table entry says list, and a line edit
                // otherwise.
                QCOMPARE(qobject_cast<QComboBox*>(field) != nullptr, row.list);
                QVERIFY(editor->findChild<QLabel*>(QLatin1String(row.title)));
                QVERIFY(editor->findChild<QLabel*>(QLatin1String(row.unit)));
                QPushButton* tr = editor->TransmitButton(row.number);
                QVERIFY2(tr, row.transmit);
                QCOMPARE(tr->toolTip(), QStringLiteral("Transmit single parameter"));
                // The field sits on its page.
                QVERIFY(editor->ParameterTabs()->widget(row.page)->isAncestorOf(field));
            }
            QCOMPARE(Child<QPushButton>(editor.get(), "Transmit")->text(), QStringLiteral("&Transmit Group"));
            QCOMPARE(Child<QPushButton>(editor.get(), "ESCCANCEL")->toolTip(),
                     QStringLiteral("Discard changes"));
            QCOMPARE(Child<QPushButton>(editor.get(), "F3OK")->toolTip(), QStringLiteral("Accept changes"));
            QCOMPARE(Child<QPushButton>(editor.get(), "Print_Button")->toolTip(),
                     QStringLiteral("Print page contents"));
            QCOMPARE(Child<QPushButton>(editor.get(), "Help_Button")->toolTip(),
                     QStringLiteral("View program help"));
        }
        // These mixed-case object names must exist exactly as spelled, since lookups by name are
        // case-sensitive.
        auto cn = CreateGroupEditor('C', nullptr);
        QVERIFY(cn->findChild<QLabel*>("Cn_12label"));
        QVERIFY(cn->findChild<QLabel*>("CN_25Label"));
        QVERIFY(cn->findChild<QPushButton*>("CN_24TR"));
        QVERIFY(cn->findChild<QLineEdit*>("CN_32"));
        auto bn = CreateGroupEditor('B', nullptr);
        QVERIFY(bn->findChild<QLineEdit*>("BN_13"));
        QVERIFY(bn->findChild<QPushButton*>("BN_13TR"));
        QVERIFY(bn->findChild<QComboBox*>("Bn_10"));
    }

    // The value goes into the model before opening, so the field shows what was loaded. Highlight
    // 5 turns only the An-05 title red, and the same title turns back to black once the window is
    // cancelled.
    void showLoadsValuesMarksTheHighlightAndUnmarksOnClose() {
        test::GuiTestUi ui;
        Entry('A', 5).ModeValues[0] = 12.5f;
        auto editor = OpenBound('A', 5);
        QCOMPARE(editor->windowTitle(), QStringLiteral("DO5146 An Parameters"));
        auto* an05 = Child<QLineEdit>(editor.get(), "An_05");
        // 12.5 is shown with two decimals as 12.50.
        QCOMPARE(an05->text(), QStringLiteral("12.50"));
        QLabel* title = editor->TitleLabel(5);
        QCOMPARE(title->text(), QStringLiteral("An-05 Frequency Command 5"));
        QCOMPARE(Child<QLabel>(editor.get(), "An_05Ext")->text(), QStringLiteral("Hz"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(editor->TitleLabel(4)->palette().color(QPalette::WindowText) == QColor(255, 0, 0), false);
        QVERIFY(!Child<QPushButton>(editor.get(), "Transmit")->isEnabled()); // offline
        editor->ESCCANCELClick();
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QVERIFY(ui.unexpected.isEmpty());
    }

    // No Bn title may turn red when the window is opened with highlight 40.
    void highlightOfAnotherWindowsNumberMarksNothing() {
        auto editor = OpenBound('B', 40);
        for (const GroupRow& row : editor->Form().rows)
            QVERIFY(editor->TitleLabel(row.number)->palette().color(QPalette::WindowText) !=
                    QColor(255, 0, 0));
    }

    // Inactive line edits show "-" and are disabled. Inactive list boxes hold the single item "-"
    // and are disabled too.
    void inactiveRowsShowDashAndAreDisabled() {
        auto cn = OpenBound('C');
        for (const char* name : {"Cn_20", "Cn_60"}) {
            auto* f = Child<QLineEdit>(cn.get(), name);
            QCOMPARE(f->text(), QStringLiteral("-"));
            QVERIFY(!f->isEnabled());
        }
        cn.reset();
        auto sn = OpenBound('S');
        auto* sn23 = Child<QLineEdit>(sn.get(), "SN_23");
        QCOMPARE(sn23->text(), QStringLiteral("-"));
        QVERIFY(!sn23->isEnabled());
        for (const char* name : {"Sn_01", "Sn_24", "Sn_38"}) {
            auto* f = Child<QComboBox>(sn.get(), name);
            QCOMPARE(f->count(), 1);
            QCOMPARE(f->currentText(), QStringLiteral("-"));
            QVERIFY(!f->isEnabled());
        }
        // Ok stores nothing for them.
        const float before = Entry('C', 20).ModeValues[0];
        sn->F3OKClick();
        QCOMPARE(Entry('C', 20).ModeValues[0], before);
    }

    // Typing filters characters and limits length as the user types. Leaving the field rounds and
    // clamps. An empty field is left empty, and Ok then refuses it.
    void typedTextIsFilteredLimitedAndClampedOnLeaving() {
        auto editor = OpenBound('A');
        auto* an01 = Child<QLineEdit>(editor.get(), "An_01");
        auto* an02 = Child<QLineEdit>(editor.get(), "An_02");
        an01->setFocus();
        an01->clear();
        // "1x2.3a479" loses x and a to become "12.3479", and the limit of six characters cuts it
        // to "12.347". Leaving the field then rounds it to two decimals, giving "12.35".
        QTest::keyClicks(an01, "1x2.3a479");
        QCOMPARE(an01->text(), QStringLiteral("12.347")); // letters dropped, six characters
        an02->setFocus();                                 // leave the field
        QCOMPARE(an01->text(), QStringLiteral("12.35"));
        an01->setFocus();
        an01->selectAll();
        QTest::keyClicks(an01, "999");
        an02->setFocus();
        // 999 is replaced by 180.00 on leaving, which is An-01's limit in the default model.
        QCOMPARE(an01->text(), QStringLiteral("180.00"));
        an01->setFocus();
        an01->clear();
        an02->setFocus();
        QCOMPARE(an01->text(), QString()); // no number: left as it is
        const float before = Entry('A', 1).ModeValues[0];
        {
            // The GuiTestUi lives only in this block, so its expectation covers this one Ok and no
            // later one.
            test::GuiTestUi ui; // refused like a value out of range, nothing stored
            ui.Expect(RangeMessage(Entry('A', 1)));
            editor->F3OKClick();
            QCOMPARE(ui.shown, QStringList{RangeMessage(Entry('A', 1))});
            QVERIFY(ui.unexpected.isEmpty());
        }
        QCOMPARE(Entry('A', 1).ModeValues[0], before);
        QVERIFY(editor->isVisible());
        an01->setFocus();
        // The field is empty at this point, so typing "0" gives the text "0", which is in range
        // and is stored.
        QTest::keyClicks(an01, "0");
        editor->F3OKClick();
        QCOMPARE(Entry('A', 1).ModeValues[0], 0.0f);
    }

    // Pasted text goes through the same filter as typed text. "1a2b3.4567" becomes "123.4567",
    // which is then cut to six characters, "123.45".
    void pasteGoesThroughTheFilter() {
        auto editor = OpenBound('A');
        auto* an01 = Child<QLineEdit>(editor.get(), "An_01");
        an01->setFocus();
        an01->clear();
        QApplication::clipboard()->setText(QStringLiteral("1a2b3.4567"));
        QTest::keySequence(an01, QKeySequence::Paste);
        QCOMPARE(an01->text(), QStringLiteral("123.45"));
    }

    // MaxValue is raised so 12345.67 is in range. The program value is shown whole even though it
    // is longer than six characters. A key typed at the end is refused rather than cutting the
    // text, and Ok stores the value unchanged.
    void programValuesLongerThanSixCharactersAreNeverCut() {
        ParameterEntry& an01 = Entry('A', 1);
        an01.MaxValue = 100000;
        an01.ModeValues[0] = 12345.67f;
        auto editor = OpenBound('A');
        auto* f = Child<QLineEdit>(editor.get(), "An_01");
        QCOMPARE(f->text(), QStringLiteral("12345.67"));
        f->setFocus();
        f->end(false);
        QTest::keyClicks(f, "1");
        QCOMPARE(f->text(), QStringLiteral("12345.67"));
        editor->F3OKClick();
        QCOMPARE(an01.ModeValues[0], 12345.67f);
    }

    // Alt+O goes to the window while Bn-01 keeps the focus, so no leave-field clamp runs first.
    // Ok's own range check must then refuse 7000. Bn-01 keeps 10, and EditorValueChanged stays 0.
    void okByAcceleratorRefusesAValueOutsideItsLimits() {
        test::GuiTestUi ui;
        auto editor = OpenBound('B');
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        auto* bn01 = Child<QLineEdit>(editor.get(), "Bn_01");
        bn01->setFocus();
        bn01->selectAll();
        QTest::keyClicks(bn01, "7000");
        ui.Expect(RangeMessage(Entry('B', 1)));
        QTest::keyClick(editor->windowHandle(), Qt::Key_O, Qt::AltModifier); // &Ok, the field keeps the focus
        // The accelerator's click is animated, so the message is waited for, up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(ui.shown, QStringList{RangeMessage(Entry('B', 1))},
                                  10000); // animated click
        QVERIFY(editor->isVisible());
        QCOMPARE(Entry('B', 1).ModeValues[0], 10.0f);
        QCOMPARE(Info.EditorValueChanged, uint8_t(0));
    }

    // Sn-23 is inactive by default, so setting FirmwareSet turns it on. When 77 is refused, the
    // value stays 1 and the editor turns to the page holding the field. Then 7 is accepted and
    // stored.
    void sn23IsRangeCheckedWhenStored() {
        test::GuiTestUi ui;
        Entry('S', 23).FirmwareSet.set(); // make the row active for this test
        auto editor = OpenBound('S');
        auto* sn23 = Child<QLineEdit>(editor.get(), "SN_23");
        QVERIFY(sn23->isEnabled());
        sn23->setText("77");
        ui.Expect(RangeMessage(Entry('S', 23)));
        editor->F3OKClick();
        QVERIFY(ui.unexpected.isEmpty());
        QCOMPARE(Entry('S', 23).ModeValues[0], 1.0f);
        // Page index 6 is where SN_23 sits.
        QCOMPARE(editor->ParameterTabs()->currentIndex(), 6);
        sn23->setText("7");
        editor->F3OKClick();
        QCOMPARE(Entry('S', 23).ModeValues[0], 7.0f);
    }

    // With ConfirmProgramChange on, Ok asks first. Cancel keeps the window open and memory
    // unchanged. Yes stores 33, closes the window and sets both change flags.
    void okAsksFirstAndCancelKeepsWindowAndMemory() {
        test::GuiTestUi ui;
        Options.ConfirmProgramChange = 1;
        auto editor = OpenBound('A');
        Child<QLineEdit>(editor.get(), "An_03")->setText("33");
        ui.Expect(msg::kConfirmProgramChange, Answer::Cancel);
        editor->F3OKClick();
        QVERIFY(editor->isVisible());
        QCOMPARE(Entry('A', 3).ModeValues[0], 0.0f);
        ui.Expect(msg::kConfirmProgramChange, Answer::Yes);
        editor->F3OKClick();
        QVERIFY(!editor->isVisible());
        QCOMPARE(Entry('A', 3).ModeValues[0], 33.0f);
        QCOMPARE(Info.EditorValueChanged, uint8_t(1));
        QCOMPARE(Info.ParametersModified, uint8_t(1));
    }

    // The loop runs twice, once pressing Escape and once closing the window. Either way the dialog
    // ends Rejected and An-06 keeps 0.
    void escapeAndClosingDiscardLikeCancel() {
        for (bool useEscape : {true, false}) {
            auto editor = OpenBound('A');
            Child<QLineEdit>(editor.get(), "An_06")->setText("66");
            if (useEscape)
                QTest::keyClick(editor.get(), Qt::Key_Escape);
            else
                editor->close();
            QVERIFY(!editor->isVisible());
            QCOMPARE(editor->result(), int(QDialog::Rejected));
            QCOMPARE(Entry('A', 6).ModeValues[0], 0.0f);
        }
    }

    // The flags are cleared after opening, so only this Ok could set them. With nothing changed,
    // it leaves both at 0.
    void okWithoutChangeLeavesTheFlags() {
        auto editor = OpenBound('C');
        Info.EditorValueChanged = 0;
        Info.ParametersModified = 0;
        editor->F3OKClick();
        QCOMPARE(Info.EditorValueChanged, uint8_t(0));
        QCOMPARE(Info.ParametersModified, uint8_t(0));
    }

    // Sn-02 = 9 matches no item, so the warning is shown and index 0 is selected. Bn-10 = 3
    // selects the item whose code is 3. Choosing item 0 and pressing Ok stores that item's code.
    void listFieldsSelectTheValueAndWarnOnAnUnknownCode() {
        test::GuiTestUi ui;
        Entry('S', 2).ModeValues[0] = 9;
        Entry('B', 10).ModeValues[0] = 3;
        ui.Expect(QStringLiteral("PARAMETER SETTING DISABLED : Sn-2"));
        auto sn = OpenBound('S');
        QVERIFY(ui.unexpected.isEmpty());
        QCOMPARE(Child<QComboBox>(sn.get(), "Sn_02")->currentIndex(), 0);
        auto bn = OpenBound('B');
        auto* bn10 = Child<QComboBox>(bn.get(), "Bn_10");
        QCOMPARE(OptionCode(bn10->currentText()), 3);
        bn10->setCurrentIndex(0);
        bn->F3OKClick();
        QCOMPARE(Entry('B', 10).ModeValues[0], static_cast<float>(OptionCode(bn10->itemText(0))));
    }

    // Clearing OptionModes[k][0] for options 1 to OptionCount leaves no item available. The window
    // still opens: it warns with kNoItemInList and the row number, raises no fatal error, and
    // disables the list showing "-".
    void listWithoutAvailableItemsIsDisabledWithAWarning() {
        test::GuiTestUi ui;
        ParameterEntry& sn03 = Entry('S', 3);
        for (int k = 1; k <= sn03.OptionCount; ++k)
            sn03.OptionModes[k][0] = 0;
        ui.Expect(QLatin1String(msg::kNoItemInList) + QString::number(FindParameterRow('S', 3)));
        auto sn = OpenBound('S');
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(ui.fatal.isEmpty());
        auto* f = Child<QComboBox>(sn.get(), "Sn_03");
        QVERIFY(!f->isEnabled());
        QCOMPARE(f->currentText(), QStringLiteral("-"));
    }

    // set_fields on an editor that was never bound raises FatalError. The An and Sn windows report
    // different texts, and each is checked exactly.
    void unboundFieldEndsTheProgram() {
        test::GuiTestUi ui;
        auto editor = CreateGroupEditor('A', nullptr);
        QVERIFY_THROWS_EXCEPTION(FatalError, editor->set_fields(0));
        QCOMPARE(ui.fatal, QStringLiteral("LIST TAG NUMBER = 0"));
        auto sn = CreateGroupEditor('S', nullptr);
        QVERIFY_THROWS_EXCEPTION(FatalError, sn->set_fields(0));
        QCOMPARE(ui.fatal, QStringLiteral("TAG NUMBER = 0"));
    }

    // Kind is changed after binding, so set_fields meets a list field tied to a numeric entry. The
    // fatal text carries the row number twice.
    void listFieldBoundToANumericEntryEndsTheProgram() {
        test::GuiTestUi ui;
        auto sn = CreateGroupEditor('S', nullptr);
        BindGroupForm('S', 'n');
        Entry('S', 2).Kind = Numeric;
        const QString row = QString::number(FindParameterRow('S', 2));
        QVERIFY_THROWS_EXCEPTION(FatalError, sn->set_fields(0));
        QCOMPARE(ui.fatal, "Parameter not of List Type! = NO : " + row + " TAG NO : " + row);
    }

    // When Sn-02 is 2, Cn-02 to Cn-08 are disabled and both notes are visible, while Cn-01 stays
    // editable. Setting Sn-02 to 4 and reopening unlocks the rows and hides the notes.
    void vfPatternLockFollowsSn02() {
        Entry('S', 2).ModeValues[0] = 2;
        auto cn = OpenBound('C');
        for (const char* name : {"Cn_02", "Cn_03", "Cn_04", "Cn_05", "Cn_06", "Cn_07", "Cn_08"})
            QVERIFY2(!Child<QLineEdit>(cn.get(), name)->isEnabled(), name);
        QVERIFY(Child<QLineEdit>(cn.get(), "Cn_01")->isEnabled());
        QVERIFY(Child<QLabel>(cn.get(), "Note01")->isVisible());
        QCOMPARE(
            Child<QLabel>(cn.get(), "Note02")->text(),
            QStringLiteral("V/F Pattern can only be changed when Sn-02 is set to \"04 -  Custom Pattern\""));
        QVERIFY(Child<QLabel>(cn.get(), "Note02")->isVisible());
        cn.reset();
        Entry('S', 2).ModeValues[0] = 4;
        cn = OpenBound('C');
        for (const char* name : {"Cn_02", "Cn_08"})
            QVERIFY(Child<QLineEdit>(cn.get(), name)->isEnabled());
        QVERIFY(!Child<QLabel>(cn.get(), "Note01")->isVisible());
        QVERIFY(!Child<QLabel>(cn.get(), "Note02")->isVisible());
    }

    // The stub records what the model holds for An-04, and CommBusy, during the transmit call. The
    // shown 44.5 is in memory only for that call: afterwards memory is back to 0, the field still
    // shows 44.5, CommBusy is 0 and both buttons work again.
    void transmitGroupSendsShownValuesAndKeepsThemShown() {
        Link.IsOnline = 1;
        float sent = -1;
        int busy = -1;
        auto& s = EditorLink();
        s.CheckDriveMatchesProject = [](int) { return true; };
        s.TransmitParameterGroups = [&](char, char, int, bool, bool) {
            sent = Entry('A', 4).ModeValues[0];
            busy = Link.CommBusy;
            return true;
        };
        auto editor = OpenBound('A');
        auto* tr = Child<QPushButton>(editor.get(), "Transmit");
        QVERIFY(tr->isEnabled());
        auto* an04 = Child<QLineEdit>(editor.get(), "An_04");
        an04->setText("44.5");
        QTest::mouseClick(tr, Qt::LeftButton);
        QCOMPARE(sent, 44.5f);
        QCOMPARE(busy, 1);
        QCOMPARE(Entry('A', 4).ModeValues[0], 0.0f);
        QCOMPARE(an04->text(), QStringLiteral("44.5"));
        QVERIFY(tr->isEnabled() && Child<QPushButton>(editor.get(), "F3OK")->isEnabled());
        QCOMPARE(Link.CommBusy, uint8_t(0));
        editor->F3OKClick(); // a later Ok stores them
        QCOMPARE(Entry('A', 4).ModeValues[0], 44.5f);
    }

    // A row's transmit button passes that row's number, from FindParameterRow, to
    // TransmitSingleParameter. The button is enabled again afterwards.
    void singleTransmitButtonSendsItsRow() {
        Link.IsOnline = 1;
        int sentRow = 0;
        auto& s = EditorLink();
        s.CheckDriveMatchesProject = [](int) { return true; };
        s.TransmitSingleParameter = [&](int row, int) {
            sentRow = row;
            return true;
        };
        auto editor = OpenBound('C');
        QTest::mouseClick(Child<QPushButton>(editor.get(), "CN_24TR"), Qt::LeftButton);
        QCOMPARE(sentRow, FindParameterRow('C', 24));
        QVERIFY(Child<QPushButton>(editor.get(), "CN_24TR")->isEnabled());
    }

    // The help button's topic is caught by the GetHelp stub. The print check is skipped on a
    // machine with a printer, since the message only appears without one.
    void printWithoutPrinterSaysSoAndHelpOpensItsTopic() {
        test::GuiTestUi ui;
        QString topic;
        EditorLink().GetHelp = [&](const QString& t) { topic = t; };
        auto editor = OpenBound('B');
        QTest::mouseClick(Child<QPushButton>(editor.get(), "Help_Button_3"), Qt::LeftButton);
        QCOMPARE(topic, QStringLiteral("Drive_Parameters"));
        if (PrinterAvailable()) QSKIP("this machine has a printer");
        ui.Expect(msg::kPrinterUnavailable);
        QTest::mouseClick(Child<QPushButton>(editor.get(), "Print_Button"), Qt::LeftButton);
        QCOMPARE(ui.shown, QStringList{QString::fromLatin1(msg::kPrinterUnavailable)});
    }

    // OpenGroupEditor runs the window modally. The singleShot timer is queued first and fires
    // inside that modal loop, where the editor is the active modal widget. With highlight 9 the
    // window must open on page index 1 with Cn-09 marked. Storing Cn-09's minimum makes the call
    // return true, clear GroupCn and keep 9 in GroupCnHighlight.
    void openProtocolChoosesThePageAndReportsAStoredValue() {
        int page = -1;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<GroupEditor*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            page = editor->ParameterTabs()->currentIndex();
            QCOMPARE(editor->TitleLabel(9)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            editor->findChild<QLineEdit*>("Cn_09")->setText(
                QString::number(static_cast<double>(Entry('C', 9).MinValue), 'f', 1));
            editor->F3OKClick();
        });
        Info.EditorValueChanged = 1;
        const bool changed = OpenGroupEditor('C', nullptr, 9, true, 1);
        QCOMPARE(page, 1);
        QVERIFY(changed);
        QVERIFY(GroupCn == nullptr);
        QCOMPARE(Link.GroupCnHighlight, 9);

        // Closing the window stores nothing, so this call returns false.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!OpenGroupEditor('A', nullptr, -1, true));
    }

    // Runs the main form's GroupCnPClick command, whose shortcut is Ctrl+3, and checks that it
    // opens the bound Cn editor. The event log is cleared first, so its last line must come from
    // this command.
    void mainWindowCommandOpensTheBoundEditor() {
        test::TempSettings settings;
        TMainForm form;
        InstallGroupEditorCommands(form);
        EventLog::Instance().Clear();
        QString title;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<GroupEditor*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            QCOMPARE(editor->Letter(), 'C');
            title = editor->TitleLabel(9)->text();
            editor->ESCCANCELClick();
        });
        QAction* command = form.Action(QStringLiteral("GroupCnPClick"));
        QVERIFY(command->isEnabled());
        QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+3")));
        command->trigger();
        QCOMPARE(title, QStringLiteral("Cn-09 ") + Entry('C', 9).Name);
        QVERIFY(EventLog::Instance().Lines().last().endsWith(QStringLiteral("Parameter group Cn activated")));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, with init and cleanup
// around each one.
QTEST_MAIN(TestGroupEditor)
#include "tst_group_editor.moc"
