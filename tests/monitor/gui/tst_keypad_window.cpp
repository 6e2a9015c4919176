// The keypad window: opening from the main window and beside a polling window, the safety
// warning, the reference edit's keys, and the window following the keypad's state.
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/gui/keypad_warning.h"
#include "monitor/gui/keypad_widgets.h"
#include "monitor/gui/keypad_window.h"
#include "monitor/keypad.h"
#include "monitor/keypad_messages.h"
#include "monitor/line_sharing.h"
#include "shell/gui/gui_user_interface.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "support/gui_test_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace voradi;

namespace {

// The DRIVE-mode writes the drive has received.
struct SimDriveWrites {
    test::SimDrive& drive;
    int DriveMode() const {
        int n = 0;
        for (const test::SimRequest& r : drive.Requests())
            n += r.function == 6 && r.reg == RegCommand && r.value == CommandDriveMode;
        return n;
    }
};

// The visible message boxes showing text (the program's line breaks as shown).
QList<QMessageBox*> BoxesShowing(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text) boxes << box;
    return boxes;
}
QMessageBox* OpenBox(const QString& text) {
    const QList<QMessageBox*> boxes = BoxesShowing(text);
    return boxes.isEmpty() ? nullptr : boxes.first();
}
int OpenBoxes(const QString& text) {
    return static_cast<int>(BoxesShowing(text).size());
}

} // namespace

class TstKeypadWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;

    // Closes the next `count` modal windows that open, one after the other (the warning, then the
    // keypad); records their names. The warning's box is ticked as asked before its Close.
    QStringList closedModals;
    void CloseNextModal(bool tickWarningBox = false, int count = 1, QWidget* last = nullptr) {
        QTimer::singleShot(50, this, [this, tickWarningBox, count, last] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last || !modal->isVisible()) return CloseNextModal(tickWarningBox, count, last);
            closedModals << modal->objectName();
            if (auto* warning = qobject_cast<TWarning*>(modal)) {
                warning->ShowDialog->setChecked(tickWarningBox);
                warning->CloseB->click();
            } else {
                modal->close();
            }
            if (count > 1) CloseNextModal(tickWarningBox, count - 1, modal);
        });
    }

private slots:
    void initTestCase() { InitializeDataModel(); }

    void init() {
        settings = std::make_unique<test::TempSettings>();
        Hooks() = ShellHooks{};
        ResetLineSharing();
        Link.IsOnline = 0;
        Link.OfflineDemo = 0;
        Link.CommBusy = 0;
        Options.KeypadWarning = 1;
        closedModals.clear();
    }

    void cleanup() {
        KeypadWindow() = KeypadWindowHooks{};
        ResetLineSharing();
        Link.IsOnline = 0;
        settings.reset();
    }

    void mainWindowCommandOpensTheKeypadOfflineWithoutWarning() {
        test::GuiTestUi ui;
        TMainForm main;
        TOPERATOR* keypad = InstallKeypadWindow(main);
        QAction* command = main.Action(QStringLiteral("KeypadClick"));
        QVERIFY(command->isEnabled());
        Keypad::Instance().SetTimerDrivesTicks(false);
        CloseNextModal();
        command->trigger();
        QCOMPARE(closedModals, QStringList{"OPERATOR"});
        QCOMPARE(Link.OfflineDemo, uint8_t(1));
        QCOMPARE(keypad->windowTitle(), QString::fromLatin1(msg::KeypadCaptionOffline));
        QVERIFY(!keypad->On1->isEnabled());
        QVERIFY(ui.unexpected.isEmpty());
    }

    void warningComesFirstOnlineAlsoBesideAPoller() {
        test::GuiTestUi ui;
        TMainForm main;
        TOPERATOR* keypad = InstallKeypadWindow(main);
        Keypad::Instance().SetTimerDrivesTicks(false);
        Link.IsOnline = 1; // no port: the keypad's reads fail quietly, it never ticks here
        QDialog poller(&main);
        poller.setObjectName(QStringLiteral("StatFault"));
        poller.show();
        CloseNextModal(false); // Close, the warning stays on
        KeypadWindow().showBeside(&poller);
        QCOMPARE(closedModals, QStringList{"Warning"});
        QCOMPARE(Options.KeypadWarning, uint8_t(1));
        QCOMPARE(SettingsStore(QLatin1String(kKeySetup)).ReadBool(QStringLiteral("PRG/L28"), false), true);
        QVERIFY(keypad->isVisible());
        QCOMPARE(keypad->parentWidget(), static_cast<QWidget*>(&poller));
        QCOMPARE(Link.KeypadOpen, uint8_t(1));
        // Shown again while open: no second warning.
        KeypadWindow().showBeside(&poller);
        QCOMPARE(closedModals.size(), 1);
        KeypadWindow().close();
        // From the main window online: the warning again; ticking its box turns it off.
        CloseNextModal(true, 2);
        main.Action(QStringLiteral("KeypadClick"))->trigger();
        QCOMPARE(closedModals, (QStringList{"Warning", "Warning", "OPERATOR"}));
        QCOMPARE(Options.KeypadWarning, uint8_t(0));
        QCOMPARE(SettingsStore(QLatin1String(kKeySetup)).ReadBool(QStringLiteral("PRG/L28"), true), false);
        QCOMPARE(Link.OfflineDemo, uint8_t(0));
        QVERIFY(!keypad->isVisible());
        QCOMPARE(Link.KeypadOpen, uint8_t(0));
        QCOMPARE(Link.LinkToken, 1);
        QVERIFY(ui.unexpected.isEmpty());
    }

    void keypadSurvivesThePollerItWasShownBeside() {
        test::GuiTestUi ui;
        TMainForm main;
        QPointer<TOPERATOR> keypad = InstallKeypadWindow(main);
        Keypad::Instance().SetTimerDrivesTicks(false);
        Options.KeypadWarning = 0;
        auto* poller = new QDialog(&main);
        poller->show();
        KeypadWindow().showBeside(poller);
        QVERIFY(keypad->isVisible());
        delete poller; // the status window is freed after each use
        QVERIFY(!keypad.isNull());
        QVERIFY(!keypad->isVisible());
        QCOMPARE(keypad->parentWidget(), static_cast<QWidget*>(&main));
        QCOMPARE(Link.KeypadOpen, uint8_t(0));
    }

    // A drive runs under the keypad's serial control: every way of closing the keypad asks
    // first, and Cancel keeps it open; the main window's end gives the drive its setting back.
    void closingWhileTheDriveRunsUnderSerialControlAsksFirst() {
        test::GuiTestUi ui;
        test::SimLink link({1});
        constexpr uint16_t local = 0x0007;
        link.Drive().SetRegister(1, RegCommSelection, local);
        Link.IsOnline = 1;
        Options.KeypadWarning = 0;
        TMainForm main;
        QPointer<TOPERATOR> keypad = InstallKeypadWindow(main);
        Keypad& logic = Keypad::Instance();
        logic.SetTimerDrivesTicks(false);
        QDialog poller(&main);
        poller.show();
        KeypadWindow().showBeside(&poller);
        logic.Timer1Timer();
        logic.SerialOnClick();
        logic.Timer1Timer();
        logic.Timer1Timer();
        logic.RunKey();
        logic.Timer1Timer();
        logic.Timer1Timer();
        QCOMPARE(logic.DriveRunning, uint8_t(1));
        const QString asked = QString::fromLatin1(msg::CloseWhileRunning).arg(1);

        ui.Expect(asked, Answer::Cancel);
        keypad->close();
        QVERIFY(keypad->isVisible());
        QCOMPARE(Link.KeypadOpen, uint8_t(1));
        QVERIFY(logic.Timer1Enabled());

        // The polling window goes away: asked again; the kept keypad moves to the main window.
        ui.Expect(asked, Answer::Cancel);
        poller.hide();
        QVERIFY(keypad->isVisible());
        QCOMPARE(keypad->parentWidget(), static_cast<QWidget*>(&main));
        QCOMPARE(link.Drive().Register(1, RegCommSelection), uint16_t(local & ~0x0003));

        // The main window's end: after "End?" the running drive is asked about first.
        ui.Expect(QString::fromLatin1(msg::kEndProgram), Answer::Ok);
        ui.Expect(asked, Answer::Yes);
        ui.Expect(QString::fromLatin1(msg::kSaveOnEnd), Answer::No);
        QVERIFY(ConfirmCloseMainWindow());
        QVERIFY(!keypad->isVisible());
        QCOMPARE(link.Drive().Register(1, RegCommSelection), local);
        QVERIFY(!StatusRunning(link.Drive().Register(1, RegStatus)));
        QCOMPARE(Link.KeypadOpen, uint8_t(0));
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(ui.script.empty());
    }

    // Every try of the DRIVE-mode write before a STOP loses its reply: the program's own box about
    // DRIVE mode opens without being modal, and while it stays open the keypad's timer goes on
    // sending the STOP until the drive has it.
    void theDriveModeBoxLetsTheStopThrough() {
        GuiUserInterface gui;
        SetUserInterface(&gui);
        test::SimLink link({1});
        SimDriveWrites writes{link.Drive()};
        link.Drive().SetRegister(1, RegCommSelection, 0x0004); // run/stop and reference serial
        Link.IsOnline = 1;
        Options.KeypadWarning = 0;
        Options.ConfirmStop = 0;
        TMainForm main;
        TOPERATOR* keypad = InstallKeypadWindow(main);
        Keypad& logic = Keypad::Instance();
        logic.SetTimerDrivesTicks(false);
        QDialog poller(&main);
        poller.show();
        KeypadWindow().showBeside(&poller);
        logic.Timer1Timer();
        logic.RunKey();
        logic.Timer1Timer();
        logic.Timer1Timer();
        QVERIFY(StatusRunning(link.Drive().Register(1, RegStatus)));

        link.Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, true);
        logic.SetTimerDrivesTicks(true);
        QTest::mousePress(keypad->STOP1, Qt::LeftButton);
        QTest::mouseRelease(keypad->STOP1, Qt::LeftButton);
        QPointer<QMessageBox> box;
        QTRY_VERIFY_WITH_TIMEOUT((box = OpenBox(QString::fromLatin1(msg::DriveModeNeeded))) != nullptr, 20000);
        QVERIFY(!box->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const int tried = writes.DriveMode();
        QTRY_VERIFY_WITH_TIMEOUT(writes.DriveMode() >= tried + 10, 20000); // the ticks go on
        link.Drive().SetWriteUnanswered(1, RegCommand, CommandDriveMode, false);
        QTRY_VERIFY_WITH_TIMEOUT(!StatusRunning(link.Drive().Register(1, RegStatus)), 20000);
        QVERIFY(box && box->isVisible()); // nobody has pressed OK
        gui.Notice(BoxKind::Plain, QString::fromLatin1(msg::DriveModeNeeded)); // one at a time
        QCOMPARE(OpenBoxes(QString::fromLatin1(msg::DriveModeNeeded)), 1);

        logic.SetTimerDrivesTicks(false);
        box->close();
        KeypadWindow().close();
        QVERIFY(!keypad->isVisible());
        SetUserInterface(nullptr);
    }

    void closingTheWarningOtherwiseTurnsItOffForThisRunOnly() {
        TWarning warning;
        warning.show();
        warning.ShowDialog->setChecked(true);
        warning.close();
        QCOMPARE(Options.KeypadWarning, uint8_t(0));
        QCOMPARE(SettingsStore(QLatin1String(kKeySetup)).ReadBool(QStringLiteral("PRG/L28"), true), true);
    }

    void referenceEditTakesOnlyDigitsAndPoint() {
        test::GuiTestUi ui;
        Keypad logic;
        logic.SetTimerDrivesTicks(false);
        TOPERATOR window(logic);
        Link.OfflineDemo = 1;
        logic.FormShow();
        window.show();
        window.REF1->setFocus();
        window.REF1->clear();
        QTest::keyClicks(window.REF1, QStringLiteral("1a2.-5"));
        QCOMPARE(window.REF1->text(), QStringLiteral("12.5"));
        QCOMPARE(logic.ReferenceText(), QStringLiteral("12.5"));
        QTest::keyClick(window.REF1, Qt::Key_Backspace);
        QTest::keyClicks(window.REF1, QStringLiteral("."));
        QCOMPARE(window.REF1->text(), QStringLiteral("12.."));
        QTest::keyClick(window.REF1, Qt::Key_Return); // refused: the last valid text comes back
        QCOMPARE(window.REF1->text(), QStringLiteral("0.00"));
        QCOMPARE(ui.beeps, 1);
        QVERIFY(ui.unexpected.isEmpty());
    }

    void windowFollowsTheKeypad() {
        test::GuiTestUi ui;
        Keypad logic;
        logic.SetTimerDrivesTicks(false);
        TOPERATOR window(logic);
        Link.OfflineDemo = 1;
        logic.FormShow();
        window.Render();
        QCOMPARE(window.Monitor[0]->count(), 8);
        QCOMPARE(window.Monitor[2]->currentIndex(), 3);
        QVERIFY(window.Monitor[0]->isEnabled());
        QCOMPARE(window.MaxFreqLabel->text(), QStringLiteral("60.0"));
        QVERIFY(!window.FAULTDISPLAY->isVisibleTo(&window));
        // The main monitor's keys step the first list.
        window.Monitor[0]->setCurrentIndex(7);
        window.UPKEY1->click();
        QCOMPARE(window.Monitor[0]->currentIndex(), 1);
        // Keys offline answer with their texts.
        ui.Expect(QString::fromLatin1(msg::RunOnlyOnline));
        QTest::mousePress(window.RUN1, Qt::LeftButton);
        QTest::mouseRelease(window.RUN1, Qt::LeftButton);
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(ui.script.empty());
    }
};

QTEST_MAIN(TstKeypadWindow)
#include "tst_keypad_window.moc"
