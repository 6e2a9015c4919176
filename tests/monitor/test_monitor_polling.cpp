// The monitor panel's Start and polling loop against the simulated drive: what is read, what a
// dropped reply or Stop in the middle of a read does, the PID step, the refusals of Start, and
// the turns with an open keypad.
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/state.h"
#include "monitor/line_sharing.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_panel.h"
#include "monitor/monitor_values.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace voradi;
using namespace voradi::test;

namespace {

// The panel's window as the tests see it: selections in, shown values out.
class FakeView : public MonitorPanelView {
public:
    std::array<int, 4> signal{0, 0, 0, 0}; // item indexes; 0 = "NOT USED"
    std::array<int, 5> station{1, 1, 1, 1, 1};
    bool pidSwitch = false;
    std::array<int, 3> knobs{10, 10, 0};
    std::vector<std::pair<int, QString>> updates; // window, value text
    std::vector<QStringList> pidPoints;
    bool polling = false;
    bool pidSwitchEnabled = false;
    int keypadShows = 0;
    std::function<void()> onUpdate; // runs after every meter update (tests stop the loop here)

    int SignalItemIndex(int window) const override { return signal[window - 1]; }
    int NodeStation(int position) const override { return station[position - 1]; }
    bool PidSwitchOn() const override { return pidSwitch; }
    int PidKnobPosition(int knob) const override { return knobs[knob]; }
    void SetPollingControls(bool p) override { polling = p; }
    void UpdateMeters(int window) override {
        updates.emplace_back(window, Mon.MonitorValueText);
        if (onUpdate) onUpdate();
    }
    void SetPidSwitchEnabled(bool enabled) override { pidSwitchEnabled = enabled; }
    void AddPidPoint(const QString& sp, const QString& out, const QString& fb) override {
        pidPoints.push_back({sp, out, fb});
        if (onUpdate) onUpdate();
    }
    void ShowKeypad() override { ++keypadShows; }
};

class MonitorPollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        InitializeDataModel();
        ResetMonitorGlobals();
        ResetLineSharing();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        Link.IsOnline = 1;
        QStringList names;
        ASSERT_TRUE(BuildMonitorSignalList(names));
        for (int i = 0; i < names.size(); ++i) index[names[i]] = i;
        for (uint8_t s : {1, 2}) {
            Drive().SetRegister(s, RegMaxOutputFrequency, 600);
            Drive().SetRegister(s, RegMaxOutputVoltage, 4600);
            Drive().SetRegister(s, RegMotorRatedCurrent, 80);
            Drive().SetRegister(s, RegAuxInputSelection, 0);
        }
        panel = std::make_unique<MonitorPanel>(view);
    }
    void TearDown() override {
        panel.reset();
        link.reset();
        ResetLineSharing();
    }
    SimDrive& Drive() { return link->Drive(); }
    int Item(const char* name) { return index.value(QLatin1String(name), -1); }
    // Stops the loop once count meter updates (or PID points) were shown.
    void StopAfter(size_t count) {
        view.onUpdate = [this, count] {
            if (view.updates.size() + view.pidPoints.size() >= count) panel->StopButton();
        };
    }
    int ReadsOf(uint8_t station, uint16_t reg) const {
        int n = 0;
        for (const SimRequest& r : link->Drive().Requests())
            if (r.function == 3 && r.station == station && r.reg == reg) ++n;
        return n;
    }

    std::unique_ptr<SimLink> link;
    FakeView view;
    std::unique_ptr<MonitorPanel> panel;
    QHash<QString, int> index;
};

} // namespace

TEST_F(MonitorPollingTest, PollsTheSelectedWindowsAndSkipsNotUsed) {
    view.signal = {Item("Output Frequency"), 0, Item("Output Current"), 0};
    Drive().SetRegister(1, RegMonOutputFrequency, 5000);
    Drive().SetRegister(1, 0x0027, 123);
    ScriptedUi ui;
    StopAfter(6);
    panel->Start();
    EXPECT_FALSE(panel->LoopRunning());
    EXPECT_FALSE(view.polling);
    EXPECT_EQ(Link.MonitorPolling, 0);
    ASSERT_GE(view.updates.size(), 6u);
    for (const auto& [window, text] : view.updates) {
        ASSERT_TRUE(window == 1 || window == 3) << window;
        EXPECT_EQ(text, window == 1 ? QStringLiteral("50.00") : QStringLiteral("12.3"));
    }
    // The base values of every channel come from the drive at Start.
    EXPECT_FLOAT_EQ(Channels.ChannelMaxFrequency[0], 60.0f);
    EXPECT_FLOAT_EQ(Channels.ChannelMaxVoltage[3], 460.0f);
    EXPECT_FLOAT_EQ(Channels.ChannelRatedCurrent[5], 8.0f);
    EXPECT_EQ(Channels.ChannelFrequencyDivisor[2], 100);
    // Only the two selected registers are read in the loop ("NOT USED" costs no read).
    for (const SimRequest& r : Drive().Requests()) {
        if (r.function != 3) continue;
        EXPECT_TRUE(r.reg == RegMonOutputFrequency || r.reg == 0x0027 || r.reg == RegAuxInputSelection ||
                    r.reg == RegMaxOutputFrequency || r.reg == RegMaxOutputVoltage || r.reg == RegMotorRatedCurrent)
            << r.reg;
    }
}

TEST_F(MonitorPollingTest, ADroppedReplyKeepsTheDisplayAndPollingGoesOn) {
    view.signal = {Item("Output Frequency"), 0, 0, 0};
    Drive().SetRegister(1, RegMonOutputFrequency, 1000);
    ScriptedUi ui;
    // The first loop read goes unanswered (and its quiet retries do too).
    view.onUpdate = [this] {
        if (view.updates.size() == 1) {
            Drive().DropReplies(5);
            Drive().SetRegister(1, RegMonOutputFrequency, 2000);
        }
        if (view.updates.size() >= 3) panel->StopButton();
    };
    panel->Start();
    ASSERT_EQ(view.updates.size(), 3u);
    EXPECT_EQ(view.updates[0].second, QStringLiteral("10.00"));
    EXPECT_EQ(view.updates[1].second, QStringLiteral("20.00"));
    EXPECT_EQ(Drive().PendingFaults(), 0);
    EXPECT_TRUE(ui.Shown().empty()); // quiet: no dialog
}

TEST_F(MonitorPollingTest, StopDuringAReadEndsTheLoopAfterTheRead) {
    view.signal = {Item("Output Frequency"), 0, 0, 0};
    Drive().SetRegister(1, RegMonOutputFrequency, 1234);
    ScriptedUi ui;
    view.onUpdate = [this] {
        if (view.updates.size() != 1) return;
        // The next read's reply comes late; Stop is pressed while it is awaited.
        Drive().InjectFaults({{FaultKind::Late, 40}});
        QTimer::singleShot(10, [this] { panel->StopButton(); });
    };
    const int before = Drive().RequestCount();
    panel->Start();
    EXPECT_GT(Drive().RequestCount(), before);
    EXPECT_EQ(Drive().PendingFaults(), 0); // the late read was sent
    EXPECT_FALSE(panel->LoopRunning());
    EXPECT_FALSE(view.polling); // Start enabled again
    EXPECT_EQ(Link.MonitorPolling, 0);
    EXPECT_LE(view.updates.size(), 2u);
}

TEST_F(MonitorPollingTest, StartRefusals) {
    ScriptedUi ui;
    // Every window on "NOT USED" and no PID control: nothing to poll.
    ui.Expect(QLatin1String(msg::MonSelectSignals));
    panel->Start();
    EXPECT_FALSE(view.polling);
    EXPECT_EQ(Link.MonitorPolling, 0);
    ui.VerifyAllShown();

    // Network mode without a scanned network.
    Comm.ConnectionType = 1;
    ui.Expect(QLatin1String(msg::MonScanNetworkFirst));
    panel->Start();
    EXPECT_EQ(Link.MonitorPolling, 0);
    ui.VerifyAllShown();

    // The maximum frequency does not answer and the user aborts: the fallback and the start failure.
    Comm.ConnectionType = 0;
    view.signal[0] = Item("Output Frequency");
    Drive().InjectFaults({{FaultKind::Late, 0}, {FaultKind::Drop, 0}, {FaultKind::Drop, 0}, {FaultKind::Drop, 0},
                          {FaultKind::Drop, 0}, {FaultKind::Drop, 0}});
    ui.ExpectCommError(CommErrorChoice::Abort);
    ui.Expect(QLatin1String(msg::MonStartFailed));
    panel->Start();
    ui.VerifyAllShown();
    EXPECT_FLOAT_EQ(Channels.ChannelMaxFrequency[5], 60.0f);
    EXPECT_EQ(Link.MonitorPolling, 0);
    EXPECT_FALSE(view.polling);
    EXPECT_TRUE(view.updates.empty());

    // Sn-19 does not answer: the PID tuner is off, the window still polls, without a dialog.
    Drive().DropReplies(5);
    StopAfter(1);
    panel->Start();
    EXPECT_EQ(Mon.PidActive, 0);
    EXPECT_FALSE(view.pidSwitchEnabled);
    EXPECT_EQ(view.updates.size(), 1u);
}

TEST_F(MonitorPollingTest, PidTunerOnlyForTheReferenceInputInBothModes) {
    ScriptedUi ui;
    // Single drive, Sn-19 = 9: polling runs for the PID tuner alone.
    Drive().SetRegister(1, RegAuxInputSelection, 9);
    Drive().SetRegister(1, RegMonFrequencyReference, 3000);
    Drive().SetRegister(1, RegMonOutputFrequency, 1500);
    Drive().SetRegister(1, RegMonAnalogVin, 1023);
    Drive().SetRegister(1, RegPidProportionalGain, 25);
    view.pidSwitch = true;
    StopAfter(2);
    panel->Start();
    EXPECT_EQ(Mon.PidActive, 1);
    EXPECT_TRUE(view.pidSwitchEnabled);
    EXPECT_EQ(Mon.PidGainRaw, 25);
    ASSERT_GE(view.pidPoints.size(), 2u);
    EXPECT_EQ(view.pidPoints[0], QStringList({QStringLiteral("50.0"), QStringLiteral("25.0"), QStringLiteral("100.0")}));

    // A maximum frequency of 0: set-point and output 0.0 %.
    Drive().SetRegister(1, RegMaxOutputFrequency, 0);
    view.pidPoints.clear();
    StopAfter(1);
    panel->Start();
    ASSERT_FALSE(view.pidPoints.empty());
    EXPECT_EQ(view.pidPoints[0][0], QStringLiteral("0.0"));
    EXPECT_EQ(view.pidPoints[0][1], QStringLiteral("0.0"));
    Drive().SetRegister(1, RegMaxOutputFrequency, 600);

    // Any other value turns the tuner off, in single-drive and in network mode alike.
    for (uint16_t mode : {0, 1, 8, 10}) {
        SCOPED_TRACE(mode);
        Drive().SetRegister(1, RegAuxInputSelection, mode);
        ui.Expect(QLatin1String(msg::MonSelectSignals));
        panel->Start();
        EXPECT_EQ(Mon.PidActive, 0);
        EXPECT_FALSE(view.pidSwitchEnabled);
        ui.VerifyAllShown();
    }
    Comm.ConnectionType = 1;
    Link.NetworkScanned = 1;
    Drive().SetRegister(2, RegAuxInputSelection, 9);
    view.station = {1, 1, 1, 1, 2};
    view.pidPoints.clear();
    StopAfter(1);
    panel->Start();
    EXPECT_EQ(Mon.PidActive, 1);
    EXPECT_FALSE(view.pidPoints.empty());
    EXPECT_GT(ReadsOf(2, RegMonFrequencyReference), 0); // the PID node's station
}

TEST_F(MonitorPollingTest, SetButtonsWriteOneKnobPerPidStep) {
    ScriptedUi ui;
    Drive().SetRegister(1, RegAuxInputSelection, 9);
    view.pidSwitch = true;
    view.knobs = {42, 300, 1000};
    view.onUpdate = [this] {
        if (view.pidPoints.size() == 1) {
            panel->RequestPidWrite(0);
            panel->RequestPidWrite(1);
            panel->RequestPidWrite(2);
        }
        if (view.pidPoints.size() >= 4) panel->StopButton();
    };
    panel->Start();
    QStringList writes;
    for (const SimRequest& r : Drive().Requests())
        if (r.function == 6) writes << QStringLiteral("%1=%2").arg(r.reg, 0, 16).arg(r.value);
    EXPECT_EQ(writes, QStringList({QStringLiteral("50d=42"), QStringLiteral("50e=300"), QStringLiteral("50f=1000")}));
    EXPECT_EQ(Mon.PidWriteRequests, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(MonitorPollingTest, NetworkWindowsReadTheirOwnNodes) {
    ScriptedUi ui;
    Comm.ConnectionType = 1;
    Link.NetworkScanned = 1;
    Drive().SetRegister(2, RegMaxOutputFrequency, 500);
    Drive().SetRegister(1, RegMonOutputFrequency, 1111);
    Drive().SetRegister(2, RegMonOutputFrequency, 2222);
    view.signal = {Item("Output Frequency"), Item("Output Frequency"), 0, 0};
    view.station = {1, 2, 1, 1, 1};
    StopAfter(4);
    panel->Start();
    EXPECT_FLOAT_EQ(Channels.ChannelMaxFrequency[0], 60.0f);
    EXPECT_FLOAT_EQ(Channels.ChannelMaxFrequency[1], 50.0f);
    for (const auto& [window, text] : view.updates)
        EXPECT_EQ(text, window == 1 ? QStringLiteral("11.11") : QStringLiteral("22.22"));
}

TEST_F(MonitorPollingTest, OpenKeypadGetsOneTickAfterEveryStep) {
    ScriptedUi ui;
    view.signal = {Item("Output Frequency"), Item("Output Current"), 0, 0};
    ASSERT_TRUE(KeypadShown()); // the keypad is open beside the panel
    int ticks = 0;
    int readsAtTick = -1;
    bool alternated = true;
    QTimer keypadTimer;
    keypadTimer.setInterval(5);
    QObject::connect(&keypadTimer, &QTimer::timeout, [&] {
        const KeypadTickGrant grant = BeginKeypadTick();
        if (grant == KeypadTickGrant::None) return;
        const int reads = static_cast<int>(view.updates.size());
        if (readsAtTick >= 0 && reads - readsAtTick > 1) alternated = false; // at most one read per turn
        readsAtTick = reads;
        ++ticks;
        EndKeypadTick(grant);
    });
    keypadTimer.start();
    StopAfter(8);
    panel->Start();
    keypadTimer.stop();
    EXPECT_GE(ticks, 6);
    EXPECT_TRUE(alternated);
    EXPECT_GT(panel->IdleWaits(), 0); // while the keypad had the line the loop slept
    KeypadClosing();
}

TEST_F(MonitorPollingTest, KeypadButtonWhilePollingOpensItAtTheNextHandOver) {
    ScriptedUi ui;
    view.signal = {Item("Output Frequency"), 0, 0, 0};
    view.onUpdate = [this] {
        if (view.updates.size() == 1) {
            EXPECT_EQ(KeypadButtonOfPoller(true, Mon.MonitorKeypadRequest), KeypadButtonAction::Queued);
        }
        if (view.updates.size() >= 2) panel->StopButton();
    };
    panel->Start();
    EXPECT_EQ(view.keypadShows, 1);
    EXPECT_EQ(Mon.MonitorKeypadRequest, 0);
}
