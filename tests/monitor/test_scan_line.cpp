// A network scan pressed while another window uses the line, against the simulated drive serving
// stations 1 and 2: pressed inside a keypad tick's request or a monitor panel's read, it waits
// until that request has ended and then runs whole (both stations found, the success logged once,
// no request of anybody refused). The monitor panel's start reads run without a keypad tick
// inside them.
#include "link/link_messages.h"
#include "link/network_scan.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "monitor/keypad.h"
#include "monitor/line_sharing.h"
#include "monitor/monitor_panel.h"
#include "monitor/monitor_values.h"
#include "shell/shell_hooks.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace voradi;
using namespace voradi::test;

namespace {

class PanelView : public MonitorPanelView {
public:
    int SignalItemIndex(int window) const override { return window == 1 ? signal : 0; }
    int NodeStation(int position) const override { return position == 1 ? 2 : 1; }
    bool PidSwitchOn() const override { return false; }
    int PidKnobPosition(int) const override { return 0; }
    void UpdateMeters(int) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    int signal = 0;
    int updates = 0;
    std::function<void()> onUpdate;
};

class ScanLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        InitializeDataModel();
        ResetMonitorGlobals();
        ResetLineSharing();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        Link.IsOnline = 1;
        Comm.ConnectionType = 1; // RS-485 network
        Comm.StationAddress = 1;
        Options.MaxScanNodes = 3;
        // The last scan found station 1 only; the new one must find both.
        Link.NetworkScanned = 1;
        Link.NetworkNodes[0].Present = 1;
        for (uint8_t s : {1, 2}) {
            Drive().SetRegister(s, RegMaxOutputFrequency, 600);
            Drive().SetRegister(s, RegMaxOutputVoltage, 4600);
            Drive().SetRegister(s, RegMotorRatedCurrent, 80);
        }
        // The program's scan hook, without the scan window.
        Hooks().scanNetwork = [this] {
            RunScanWhenLineFree([this] {
                ++scans;
                RunNetworkScan({});
            });
        };
        QStringList names;
        ASSERT_TRUE(BuildMonitorSignalList(names));
        signalItem = static_cast<int>(names.indexOf(QStringLiteral("Output Frequency")));
        ASSERT_GE(signalItem, 0);
        refusedBefore = RefusedNestedRequests();
        EventLog::Instance().Clear();
    }
    void TearDown() override {
        Hooks().scanNetwork = nullptr;
        link.reset();
        ResetLineSharing();
    }
    SimDrive& Drive() { return link->Drive(); }

    // Calls press once, from inside the wait of a request that the given test accepts.
    void PressDuring(const std::function<bool()>& when, const std::function<void()>& press) {
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [this, when, press] {
            if (pressed || !when()) return;
            pressed = true;
            press();
        });
        watch.start();
    }
    // Waits (in the event loop) until done or a few seconds have passed.
    static bool WaitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        WaitUntil([&] { return done() || clock.elapsed() > 8000; });
        return done();
    }
    void ExpectOneWholeScan() {
        EXPECT_EQ(scans, 1);
        EXPECT_EQ(PresentStations(), (QList<int>{1, 2}));
        EXPECT_EQ(LogTexts().count(QLatin1String(msg::ScanSuccessful)), 1);
        EXPECT_FALSE(LogTexts().contains(QLatin1String(msg::ScanLineBusyLog)));
        EXPECT_EQ(RefusedNestedRequests(), refusedBefore) << "a request was refused";
    }

    std::unique_ptr<SimLink> link;
    QTimer watch;
    bool pressed = false;
    int scans = 0;
    int refusedBefore = 0;
    int signalItem = -1;
};

} // namespace

TEST_F(ScanLineTest, ScanPressedInsideAKeypadTickRunsWholeAfterTheTick) {
    ScriptedUi ui;
    Drive().SetRegisterLateness(RegStatus, 30); // the tick's status read waits a while
    Keypad keypad;
    keypad.SetTimerDrivesTicks(true);
    bool commLost = false;
    QObject::connect(&keypad, &Keypad::Changed, [&] { commLost = commLost || keypad.Display().commLost; });
    keypad.FormShow();
    bool scanWhileTicking = false;
    PressDuring([] { return KeypadTickInProgress() && RequestInProgress(); },
                [&] {
                    keypad.ScanNetworkClick();
                    scanWhileTicking = NetworkScanRunning();
                });
    ASSERT_TRUE(WaitFor([&] { return scans == 1 && !NetworkScanRunning(); }));
    EXPECT_FALSE(scanWhileTicking); // not run inside the tick's wait
    // The keypad goes on ticking after the scan, and never saw a refused or lost request.
    const int requestsAfterScan = Drive().RequestCount();
    EXPECT_TRUE(WaitFor([&] { return Drive().RequestCount() > requestsAfterScan + 3; }));
    keypad.FormCloseQuery();
    keypad.FormClose();
    ExpectOneWholeScan();
    EXPECT_FALSE(commLost);
}

TEST_F(ScanLineTest, ScanPressedDuringAMonitorReadRunsBetweenTwoStepsAndPollingGoesOn) {
    ScriptedUi ui;
    Drive().SetReplyLateness(15);
    PanelView view;
    view.signal = signalItem; // window 1, read from station 2
    MonitorPanel panel(view);
    int updatesAtScan = -1;
    view.onUpdate = [&] {
        if (scans == 1 && updatesAtScan < 0) updatesAtScan = view.updates;
        if (updatesAtScan >= 0 && view.updates >= updatesAtScan + 3) panel.StopButton();
    };
    // As a window that does not wait itself: the scan hook waits for the line.
    PressDuring([&] { return panel.LoopRunning() && RequestInProgress(); },
                [] { Hooks().scanNetwork(); });
    QTimer guard; // a loop that never gets the scan must not hang the test
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { panel.StopButton(); });
    guard.start(10000);
    panel.Start();
    guard.stop();
    ASSERT_TRUE(pressed);
    ExpectOneWholeScan();
    EXPECT_GE(view.updates, updatesAtScan + 3); // polling went on after the scan
}

TEST_F(ScanLineTest, KeypadNeverTicksInsideTheMonitorStartReads) {
    ScriptedUi ui;
    Drive().SetReplyLateness(20); // start reads long enough for several keypad timer periods
    Keypad keypad;
    keypad.SetTimerDrivesTicks(true);
    bool commLost = false;
    QObject::connect(&keypad, &Keypad::Changed, [&] { commLost = commLost || keypad.Display().commLost; });
    keypad.FormShow();
    ASSERT_EQ(Link.KeypadOpen, 1);
    ASSERT_TRUE(WaitFor([&] { return Drive().RequestCount() > 2; })); // the keypad ticks alone
    PanelView view;
    view.signal = signalItem;
    MonitorPanel panel(view);
    view.onUpdate = [&] {
        if (view.updates >= 3) panel.StopButton();
    };
    RunWhenLineFree([&] { panel.Start(); }); // as the Start button does
    ASSERT_TRUE(WaitFor([&] { return view.updates >= 3 && !panel.LoopRunning(); }));
    keypad.FormCloseQuery();
    keypad.FormClose();
    EXPECT_EQ(RefusedNestedRequests(), refusedBefore) << "a request was refused";
    EXPECT_FALSE(commLost);
}
