// The main window's online button follows the port: Accept in the communications setup opens it
// and shows "ONLINE", closing the port shows "OFFLINE".
#include "link/comm_messages.h"
#include "link/comm_port.h"
#include "link/comm_settings.h"
#include "link/comm_setup_hook.h"
#include "link/gui/link_windows.h"
#include "link/gui/serial_setup.h"
#include "link/link_port.h"
#include "model/state.h"
#include "model/ticks.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "ui_serial_setup.h"

#include <QToolButton>
#include <QtTest>

using namespace voradi;
using namespace voradi::test;

class TstOnlineButton : public QObject {
    Q_OBJECT

private slots:
    void buttonFollowsThePort() {
        SetGlobalDefaults();
        TempSettings settings;
        SimLink sim({1});
        // The port is closed before Comm is pointed at the simulated drive, so it is the window's
        // Accept that opens it and sets Link.IsOnline.
        CloseLinkPort();
        Comm.PortName = sim.Drive().SlavePath();
        Comm.EchoBack = 0;
        // Save_baud stores the settings that the window later shows and Accept takes, and
        // ProgramPort gives the transport the same settings.
        Save_baud();
        ProgramPort(SettingsFromComm());
        ScriptedUi ui;

        TMainForm mainForm;
        CreateSerialSetupWindow(&mainForm);
        QVERIFY(Serialsetup);
        auto* oln = mainForm.findChild<QToolButton*>(QStringLiteral("OLN"));
        QVERIFY(oln);

        // The main window's serial setup hook shows the window; the user accepts.
        QTimer user;
        // The hook does not return until the window is answered, so the answer comes from this
        // timer, which fires every 10 ms inside that wait and accepts once the window is visible.
        connect(&user, &QTimer::timeout, Serialsetup, [&] {
            if (!Serialsetup->isVisible()) return;
            user.stop();
            Serialsetup->OKBTNClick();
        });
        user.start(10);
        QVERIFY(Hooks().showSerialSetup);
        Hooks().showSerialSetup();
        QCOMPARE(Link.IsOnline, uint8_t{1});
        QCOMPARE(oln->text(), QString::fromLatin1(msg::kOnlineCaption));
        QCOMPARE(oln->toolTip(), QString::fromLatin1(msg::kOnlineHint));
        QVERIFY(oln->isChecked());

        QVERIFY(Hooks().closeCommPort);
        // Closing through the hook turns the button back to its offline text, hint and unchecked
        // state, and it shows no message box.
        Hooks().closeCommPort();
        QCOMPARE(oln->text(), QString::fromLatin1(msg::kOfflineCaption));
        QCOMPARE(oln->toolTip(), QString::fromLatin1(msg::kOfflineHint));
        QVERIFY(!oln->isChecked());
        QCOMPARE(ui.ShownTexts(), QStringList{});

        // After the link windows are destroyed, the Serialsetup pointer is null and no setup
        // window is left behind.
        DestroyLinkWindows();
        QVERIFY(!Serialsetup);
        QVERIFY(!CommSetupWindowExists());
    }
};

QTEST_MAIN(TstOnlineButton)
#include "tst_online_button.moc"
