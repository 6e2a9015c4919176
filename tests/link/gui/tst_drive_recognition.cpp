// The "Automatic drive recognition" window offscreen: filled and shown by the drive identity
// read on the simulated drive; its check box turns it off (program option L12).
#include "link/drive_services.h"
#include "link/gui/drive_recognition_window.h"
#include "link/register_map.h"
#include "model/builtin_lists.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "ui_drive_recognition.h"

#include <QtTest>

using namespace voradi;
using namespace voradi::test;

class TstDriveRecognition : public QObject {
    Q_OBJECT

private slots:
    void init() {
        SetGlobalDefaults();
        BuildFirmwareList();
        BuildDriveTypeList();
    }

    void identityReadShowsTheWindowUntilTheUserTurnsItOff() {
        TempSettings settings;
        SimLink sim({1});
        sim.Drive().SetRegister(1, RegInverterCapacity, 4);
        ScriptedUi ui;
        TWinV window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Automatic drive recognition"));
        QCOMPARE(window.DriveTypeLabel(), QStringLiteral("-"));
        Options.ShowScanInfo = 1;

        // The window is modal: the user answers it once it is up.
        QString shownType, shownFirmware;
        bool modal = false;
        QTimer user;
        connect(&user, &QTimer::timeout, &window, [&] {
            if (!window.isVisible()) return;
            user.stop();
            modal = window.isModal();
            shownType = window.DriveTypeLabel();
            shownFirmware = window.FirmwareLabel();
            if (auto* dontShow = window.findChild<QCheckBox*>(QStringLiteral("ShowDialog")))
                dontShow->setChecked(true);
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CloseB")), Qt::LeftButton);
            window.close(); // in case the button was not found
        });
        user.start(10);
        int32_t firmware = -5, driveType = -5;
        ReadDriveIdentity(firmware, driveType);
        QCOMPARE(firmware, 0);
        QCOMPARE(driveType, 4);
        QVERIFY(modal);
        QCOMPARE(shownType, DriveTypeText(4));
        // The recognition window names the built-in firmware with the firmware list's own text;
        // the overview and the comparison have a text of their own ("... 3.07 and up").
        QCOMPARE(shownFirmware, QStringLiteral("Standard software 4.0X and up"));
        QVERIFY(!window.isVisible());
        QCOMPARE(Options.ShowScanInfo, uint8_t{0});
        QCOMPARE(SettingsStore(QString::fromLatin1(kKeySetup)).ReadString(QStringLiteral("PRG/L12")),
                 QStringLiteral("0"));

        // Turned off: the next read fills the labels but shows nothing.
        sim.Drive().SetRegister(1, RegInverterCapacity, 17);
        ReadDriveIdentity(firmware, driveType);
        QCOMPARE(driveType, 0);
        QCOMPARE(window.DriveTypeLabel(), DriveTypeText(0));
        QVERIFY(!window.isVisible());
        QCOMPARE(ui.ShownTexts(), QStringList{});
    }

    void closingWithTheBoxClearStoresOne() {
        TempSettings settings;
        TWinV window;
        Options.ShowScanInfo = 0;
        window.show();
        window.CloseBClick();
        QVERIFY(!window.isVisible());
        QCOMPARE(Options.ShowScanInfo, uint8_t{1});
        QCOMPARE(SettingsStore(QString::fromLatin1(kKeySetup)).ReadString(QStringLiteral("PRG/L12")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(TstDriveRecognition)
#include "tst_drive_recognition.moc"
