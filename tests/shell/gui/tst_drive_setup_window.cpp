// The drive setup selection window and the drive commands on the main window, offscreen.
#include "link/gui/transfer_progress_window.h"
#include "model/data_model.h"
#include "model/entry_rules.h"
#include "model/event_log.h"
#include "model/state.h"
#include "shell/drive_setup.h"
#include "shell/gui/drive_commands_binding.h"
#include "shell/gui/drive_setup_window.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/gui_test_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace voradi;

// Each private slot is one test. init and cleanup run around each of them.
class TstDriveSetupWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;

    // Finds the list position of a drive type code by linear search. It returns -1 when the code
    // is absent, so a QCOMPARE against it fails.
    static int PositionOf(int32_t code) {
        for (int p = 0; p < Model.DriveTypeCount; ++p)
            if (Model.DriveTypeList[static_cast<size_t>(p)]->DriveTypeCode == code) return p;
        return -1;
    }

private slots:
    // Every test gets its own temporary settings, a freshly initialized data model and empty shell
    // hooks.
    void init() {
        test::EnsureApplication();
        settings = std::make_unique<test::TempSettings>();
        InitializeDataModel();
        Hooks() = ShellHooks{};
    }
    // Dropping the settings object discards this test's settings store.
    void cleanup() { settings.reset(); }

    void listsShowTheProjectAndAcceptSwitchesIt() {
        test::GuiTestUi ui;
        // Constructing the window installs the drive selection hook checked next.
        TCTRLMETH window;
        QVERIFY(Hooks().showDriveSelection);
        auto* types = window.findChild<QComboBox*>(QStringLiteral("DriveType"));
        auto* firmware = window.findChild<QComboBox*>(QStringLiteral("FLASHNO"));
        QVERIFY(types && firmware);
        window.show();
        QCOMPARE(types->count(), Model.DriveTypeCount);
        QCOMPARE(firmware->count(), Model.FirmwareCount);
        // The list opens at the project's current drive type, code 4. The drop-down shows up to 12
        // rows.
        QCOMPARE(types->currentIndex(), PositionOf(4));
        QCOMPARE(types->maxVisibleItems(), 12);

        types->setCurrentIndex(PositionOf(40));
        // Changing the drive type and pressing OK asks this question. The scripted Yes lets the
        // change through, and any other text would land in unexpected.
        ui.Expect(
            QStringLiteral("DRIVE SETUP HAS BEEN CHANGED, PROGRAM WILL NOW CHANGE PARAMETERS TO DEFAULT "
                           "SETTINGS! PROCEED?"),
            Answer::Yes);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CtrlOK")), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(Project.DriveTypeCode, 40);
        // The flag is 0 after OK and 1 after Cancel.
        QCOMPARE(Project.DriveSetupCancelled, uint8_t{0});

        // Cancel puts the shown position back and changes nothing.
        window.show();
        QCOMPARE(types->currentIndex(), PositionOf(40));
        // Moves away from the saved type, then cancels, so the position must return to code 40 and
        // the project must stay unchanged.
        types->setCurrentIndex(0);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(types->currentIndex(), PositionOf(40));
        QCOMPARE(Project.DriveTypeCode, 40);
        QCOMPARE(Project.DriveSetupCancelled, uint8_t{1});
        QVERIFY(ui.unexpected.isEmpty());
    }

    void driveCommandsAreAvailableOnTheMainWindow() {
        test::GuiTestUi ui;
        TMainForm form;
        // Wires the four drive handlers below onto the form's actions and sets the recovery backup
        // hook.
        InstallDriveCommands(form);
        for (const char* handler : {"Readsettingsfromdrive1Click", "Writesettingstodrive1Click",
                                    "Programsettingstodrive1Click", "DriveSettings1Click"}) {
            QAction* action = form.Action(QLatin1String(handler));
            QVERIFY2(action && action->isEnabled(), handler);
        }
        QVERIFY(Hooks().saveRecoveryBackup);
        // Offline, reading from the drive only shows this message. An empty unexpected list proves
        // its exact text was shown and nothing else.
        Link.IsOnline = 0;
        ui.Expect(QStringLiteral(
                      "You are currently OFFLINE, please go ONLINE to read all parameters from the drive."),
                  Answer::Ok);
        form.Action(QStringLiteral("Readsettingsfromdrive1Click"))->trigger();
        QVERIFY(ui.unexpected.isEmpty());
    }

    // The whole road of "Read all parameters from drive" from the menu: the drive is identified,
    // the progress window runs from the first to the last entry, the values land in program
    // memory.
    void readAllFromTheMenuShowsTheProgressWindow() {
        test::GuiTestUi ui;
        TMainForm form;
        InstallDriveCommands(form);
        TransferProgressWindow progress;
        // One simulated drive at station 1, used for the rest of this test.
        test::SimLink link({1});
        Options.ShowScanInfo = 0;
        Link.IsOnline = 1;
        ParameterEntry* b1 = test::EntryByCode(QStringLiteral("Bn-01"));
        QVERIFY(b1);
        const float driveValue = b1->MaxValue;
        // The drive image loads for station 1 in VF mode. Bn-01's register is then overwritten
        // with its maximum, scaled into a register word.
        test::LoadDriveImage(link.Drive(), 1, VF);
        link.Drive().SetRegister(1, b1->Register, RegisterWord(driveValue, b1->Scale));
        EventLog::Instance().Clear();
        form.Action(QStringLiteral("Readsettingsfromdrive1Click"))->trigger();
        // The progress window was shown with this title, reached 100 and was hidden again when the
        // read ended.
        QCOMPARE(progress.Title(), QStringLiteral("Receiving Parameters from the DO5146"));
        QCOMPARE(progress.BarPosition(), 100);
        QVERIFY(!progress.isVisible());
        // The value read back lands in the VF slot of the entry.
        QCOMPARE(b1->ModeValues[VF], driveValue);
        QVERIFY(EventLog::Instance().Lines().last().endsWith(
            QStringLiteral("Read settings from drive, address: 1")));
        QVERIFY2(ui.unexpected.isEmpty(), qPrintable(ui.unexpected.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstDriveSetupWindow)
#include "tst_drive_setup_window.moc"
