// Live acquisition against the simulated drive: the start checks, channels, trigger, decimation,
// stopping, and the turns with the keypad.
#include "trend_test_util.h"

#include "link/register_access.h"
#include "link/register_map.h"
#include "model/ticks.h"
#include "support/sim_link.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_file.h"
#include "trend/trend_messages.h"
#include "trend/trend_recorder.h"

#include <QTimer>

#include <memory>

using namespace voradi;
using namespace voradi::test;

namespace {

// Addresses of the live output frequency and output current; the tests count function-3 requests
// to them to see which channels were polled in each pass.
constexpr uint16_t kRegOutputFrequency = 0x0024;
constexpr uint16_t kRegOutputCurrent = 0x0027;

class TrendAcquisitionTest : public TrendTest {
protected:
    // With IgnoreCommErrors at 0, a failed read reaches the scripted UI as a comm-error choice,
    // which AFailedBaseValueReadStopsTheStart answers with Abort.
    void SetUp() override {
        TrendTest::SetUp();
        Options.IgnoreCommErrors = 0;
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        for (uint8_t station : {1, 2}) {
            // Both stations get the same base values; the tests read them back divided by ten: 600
            // gives 60.0 Hz, 160 gives 16.0 A and 4600 gives 460.0 V.
            Drive().SetRegister(station, RegMaxOutputFrequency, 600);
            Drive().SetRegister(station, RegMotorRatedCurrent, 160);
            Drive().SetRegister(station, RegMaxOutputVoltage, 4600);
            // Read back as 30.0 Hz; the current's 55 reads back as 5.5.
            Drive().SetRegister(station, kRegOutputFrequency, 3000);
            Drive().SetRegister(station, kRegOutputCurrent, 55);
        }
        // Request counts and the RegistersRead order then start from zero in every test.
        Drive().ClearRequests();
    }
    void TearDown() override {
        link.reset();
        TrendTest::TearDown();
    }
    SimDrive& Drive() { return link->Drive(); }

    // Stops the loop once `cycles` cycles of six channels have ended.
    void StopAfterCycles(int cycles) {
        // The loop runs the hook after each full cycle, and the stop request ends it once
        // view.cycles reaches the count, so a run of N cycles polls each active channel N times.
        view.onCycle = [this, cycles] {
            if (view.cycles >= cycles) Trend.TrendStopRequest = 1;
        };
    }
    // Only function-3 requests are kept, in the order they were sent, so tests can check both the
    // order and the count of register reads.
    std::vector<uint16_t> RegistersRead() const {
        std::vector<uint16_t> regs;
        for (const SimRequest& r : link->Drive().Requests())
            if (r.function == 3) regs.push_back(r.reg);
        return regs;
    }
    int Reads(uint16_t reg) const {
        int n = 0;
        for (uint16_t r : RegistersRead())
            n += r == reg ? 1 : 0;
        return n;
    }

    std::unique_ptr<SimLink> link;
};

} // namespace

// The signal sits in Setup[2], so it is channel 3 in the points and in the S3 field of the file.
TEST_F(TrendAcquisitionTest, OneActiveChannelIsReadOncePerCycleAndRecorded) {
    ScriptedUi ui;
    Trend.Setup[2].SignalItem = kItemOutputFrequency;
    RecorderOnCommand();
    ASSERT_EQ(Trend.TrendRecording, 1);
    StopAfterCycles(4);
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::Normal);

    const std::vector<uint16_t> regs = RegistersRead();
    ASSERT_GE(regs.size(), 3u);
    EXPECT_EQ(regs[0], RegMaxOutputFrequency); // base values first
    EXPECT_EQ(regs[1], RegMotorRatedCurrent);
    EXPECT_EQ(regs[2], RegMaxOutputVoltage);
    // Inactive channels send nothing: three base-value reads plus one read per cycle make the
    // seven requests checked next.
    EXPECT_EQ(Reads(kRegOutputFrequency), 4);
    EXPECT_EQ(regs.size(), 3u + 4u);
    // The base values fill every channel's entry, not only the active channel's.
    EXPECT_EQ(Channels.ChannelMaxFrequency[5], 60.0f);
    EXPECT_EQ(Channels.ChannelRatedCurrent[0], 16.0f);
    EXPECT_EQ(Channels.ChannelMaxVoltage[0], 460.0f);

    ASSERT_EQ(view.points.size(), 4u);
    EXPECT_EQ(view.points[0].channel, 3);
    EXPECT_DOUBLE_EQ(view.points[0].value, 30.0);
    EXPECT_DOUBLE_EQ(view.points[0].max, 60.0);
    EXPECT_EQ(view.columnTimes.size(), 4u); // one column per cycle, at channel 1
    EXPECT_EQ(view.ends.back(), TrendEnd::Normal);
    EXPECT_EQ(Link.TrendPolling, 1); // until Stop
    EXPECT_EQ(LogTexts().contains(QStringLiteral("Start Trend Recorder: Recording ON, Rate:Ultra Fast")),
              true);

    // Turning the recorder off closes the temporary file: 42 header lines, then one sample line
    // per cycle at the Ultra Fast rate.
    RecorderOffCommand();
    const QStringList lines = ReadLines(TrendTempFile());
    ASSERT_EQ(lines.size(), 42 + 4);
    EXPECT_TRUE(lines[42].startsWith(QStringLiteral("S1=    0.00;S2=    0.00;S3=   30.00;S4=    0.00;")));
}

TEST_F(TrendAcquisitionTest, TheSampleRateStoresOneSampleEveryNCycles) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputCurrent;
    // At one sample every 5 cycles, 12 cycles store samples at cycles 5 and 10, so two lines are
    // written.
    SampleRateChanged(1); // "Fast": 5
    RecorderOnCommand();
    StopAfterCycles(12);
    StartTrendingCommand();
    EXPECT_EQ(Trend.TrendLinesWritten, 2);
    // The last value is the current register's 55 divided by ten.
    EXPECT_DOUBLE_EQ(Trend.ChannelLastValue[0], 5.5);

    SampleRateChanged(5);
    // A custom rate of 0 is stored as 1, one sample per cycle.
    CustomSampleRateAccepted(0);
    EXPECT_EQ(Trend.TrendSampleEvery, 1);
    SampleRateChanged(9);
    EXPECT_EQ(Trend.TrendSampleEvery, 10);
}

TEST_F(TrendAcquisitionTest, TheTriggerGatesColumnsAndSamples) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputCurrent;
    Trend.Setup[1].SignalItem = kItemOutputFrequency;
    // Trigger item 2 is channel 2, the output frequency, and its 30.0 lies below the 30.5 level.
    Trend.TriggerItem = 2;
    Trend.TriggerLevelText = QStringLiteral("30.5");
    RecorderOnCommand();

    // Below the level: every pass reads only the trigger.
    StopAfterCycles(3);
    StartTrendingCommand();
    // Three cycles of six passes each read the trigger register once per pass: 3 × 6 = 18, and the
    // current channel is never read.
    EXPECT_EQ(Reads(kRegOutputFrequency), 18);
    EXPECT_EQ(Reads(kRegOutputCurrent), 0);
    EXPECT_TRUE(view.columnTimes.empty());
    EXPECT_TRUE(view.points.empty());
    EXPECT_EQ(Trend.TrendLinesWritten, 0);

    // Falling edge: the condition holds, every pass runs.
    Drive().ClearRequests();
    view = RecordingView{};
    TriggerEdgeChanged(1);
    StopAfterCycles(2);
    StartTrendingCommand();
    // With the condition met, each of the two cycles starts a column at channel 1 and another at
    // the trigger channel, which gives 4.
    EXPECT_EQ(view.columnTimes.size(), 4u); // at channel 1 and at the trigger channel 2
    EXPECT_EQ(view.points.size(), 4u);
    EXPECT_EQ(Trend.TrendLinesWritten, 2);

    // Single shot: armed until the first pass that meets the level.
    Drive().ClearRequests();
    view = RecordingView{};
    Trend.SingleShot = true;
    StopAfterCycles(2);
    StartTrendingCommand();
    // One trigger read meets the level and the trigger fires, then channel 2's own read runs in
    // each of the two cycles: 1 + 2.
    EXPECT_EQ(Reads(kRegOutputFrequency), 1 + 2);
    EXPECT_EQ(Trend.TriggerArmed, 0);
}

TEST_F(TrendAcquisitionTest, StartChecks) {
    ScriptedUi ui;
    // Network not scanned.
    Comm.ConnectionType = 1;
    Link.IsOnline = 1;
    ui.Expect(QLatin1String(msg::kScanNetworkFirst));
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::Refused);
    Comm.ConnectionType = 0;

    Link.TrendPlaybackOnly = 1;
    ui.Expect(QLatin1String(msg::kPlaybackOnly));
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::Refused);
    Link.TrendPlaybackOnly = 0;

    ui.Expect(QLatin1String(msg::kNoSignalsSelected));
    // The empty-setup refusal comes before any base-value read, so the drive sees no request.
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::NoSignals);
    EXPECT_EQ(Drive().RequestCount(), 0);

    // A trigger channel without signal: the start runs untriggered.
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    // Trigger item 3 names channel 3, whose Setup[2] has no signal; the message is shown and the
    // start goes on.
    Trend.TriggerItem = 3;
    ui.Expect(QLatin1String(msg::kTriggerChannelOff));
    StopAfterCycles(1);
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::Normal);
    EXPECT_EQ(view.points.size(), 1u);
}

TEST_F(TrendAcquisitionTest, AFailedBaseValueReadStopsTheStart) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    // No simulated station answers at address 9, so the first base-value read fails.
    Comm.StationAddress = 9; // absent
    ui.ExpectCommError(CommErrorChoice::Abort);
    ui.Expect(QLatin1String(msg::kTrendCommFailed));
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::BaseValuesFailed);
    // The failed start still leaves the maximum frequency at 60.0.
    EXPECT_EQ(Channels.ChannelMaxFrequency[3], 60.0f);
    EXPECT_EQ(Trend.TrendStopRequest, 1);
    EXPECT_EQ(Trend.TriggerArmed, 0);
    // Base values are read frequency, then rated current, then voltage, so a failure on the first
    // read ends the sequence.
    EXPECT_EQ(Reads(RegMotorRatedCurrent), 0); // the registers after the failing one are not read
    EXPECT_FALSE(PollerLoopActive());          // a keypad would tick on its own
}

TEST_F(TrendAcquisitionTest, NetworkChannelsReadTheirOwnStation) {
    ScriptedUi ui;
    Comm.ConnectionType = 1;
    Link.IsOnline = 1;
    // Once the network is scanned, each channel reads from the station named in its NodeText.
    Link.NetworkScanned = 1;
    Drive().SetRegister(2, RegMaxOutputFrequency, 500);
    for (int k : {0, 1}) {
        Trend.Setup[k].SignalItem = kItemOutputFrequency;
        Trend.Setup[k].NodeText = QStringLiteral("Node 00%1").arg(k + 1);
    }
    StopAfterCycles(1);
    StartTrendingCommand();
    EXPECT_EQ(Channels.ChannelMaxFrequency[0], 60.0f);
    EXPECT_EQ(Channels.ChannelMaxFrequency[1], 50.0f);
    int fromTwo = 0;
    for (const SimRequest& r : Drive().Requests())
        fromTwo += r.station == 2 ? 1 : 0;
    // Station 2 serves channel 2's three base-value reads and its single read in the one cycle.
    EXPECT_EQ(fromTwo, 3 + 1);
    ASSERT_EQ(view.points.size(), 2u);
    EXPECT_DOUBLE_EQ(view.points[1].max, 50.0); // channel 2's own maximum frequency

    // A node list without a station: nothing is read.
    Drive().ClearRequests();
    // A node text without a station number fails the start with the comm-failed message and no
    // comm-error prompt, and no request is sent to station 0.
    Trend.Setup[1].NodeText = QStringLiteral("No Network");
    ui.Expect(QLatin1String(msg::kTrendCommFailed));
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::BaseValuesFailed);
    for (const SimRequest& r : Drive().Requests())
        EXPECT_NE(r.station, 0);
}

TEST_F(TrendAcquisitionTest, StopWhileAReadWaitsEndsWithoutPlottingIt) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    bool stopped = false;
    // The first value plotted: the next read answers late, and Stop comes while it waits.
    view.onPlot = [&] {
        // Once the first point is plotted, the next reply is made late so that a request is still
        // waiting when the clock wakes.
        if (view.points.size() == 1) Drive().InjectFaults({{FaultKind::Late, 40}});
    };
    // Stop is issued only once, from the clock's wake signal, and only while that second read is
    // in flight.
    auto connection = QObject::connect(&LinkClock::Instance(), &LinkClock::Woken, [&] {
        if (!stopped && view.points.size() == 1 && RequestInProgress()) {
            stopped = true;
            StopTrendingCommand();
        }
    });
    EXPECT_EQ(StartTrendingCommand(), TrendEnd::StoppedAfterRead);
    QObject::disconnect(connection);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(view.points.size(), 1u);
    // The late read is sent and counted, but the stop keeps its value off the chart.
    EXPECT_EQ(Reads(kRegOutputFrequency), 2);
    EXPECT_EQ(Link.TrendPolling, 0);
    EXPECT_TRUE(LogTexts().contains(QLatin1String(msg::kLogStopTrend)));
}

TEST_F(TrendAcquisitionTest, TheKeypadTicksOnceAfterEachCycle) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    Trend.Setup[5].SignalItem = kItemOutputCurrent;
    QString events; // 'C' a cycle of six channels, 'K' a keypad tick
    int ticks = 0;
    int readsDuringTicks = 0;
    QTimer keypad;
    keypad.setInterval(5);
    // The tick runs on its own 5 ms timer; readsDuringTicks counts every request beyond the tick's
    // own one, so any trend read slipped into a tick shows as non-zero.
    QObject::connect(&keypad, &QTimer::timeout, [&] {
        if (Link.KeypadOpen == 0) return; // the keypad's timer runs while it is shown
        const KeypadTickGrant grant = BeginKeypadTick();
        if (grant == KeypadTickGrant::None) return;
        const int before = Drive().RequestCount();
        uint16_t value = 0;
        ReadRegisterQuiet(1, kRegOutputCurrent, value); // the tick's own request
        readsDuringTicks += Drive().RequestCount() - before - 1;
        events += QLatin1Char('K');
        EndKeypadTick(grant);
        // The fourth tick stops the run, so the event string after the first K has four K and
        // three C.
        if (++ticks == 4) StopTrendingCommand();
    });
    keypad.start();
    // A keypad open before the start is closed first.
    int closed = 0;
    // The close hook counts closes and passes them on to KeypadClosing, so Link.KeypadOpen falls
    // back to 0.
    KeypadWindow().close = [&] {
        ++closed;
        KeypadClosing();
    };
    KeypadShown();
    view.onCycle = [&] {
        events += QLatin1Char('C');
        // A keypad request during the run shows the keypad once, which is why keypadShown is 1 at
        // the end.
        if (view.cycles == 1) Trend.TrendKeypadRequest = 1; // Keypad pressed while running
    };
    StartTrendingCommand();
    keypad.stop();
    EXPECT_EQ(view.keypadShown, 1);
    EXPECT_EQ(closed, 2); // at the start, and by Stop
    EXPECT_EQ(readsDuringTicks, 0);
    // The keypad comes in after the first cycle; then the two take turns.
    const qsizetype first = events.indexOf(QLatin1Char('K'));
    ASSERT_GE(first, 1);
    // Strict alternation: the loop waits for the tick to end before the next cycle, and each tick
    // waits for the cycle to end.
    EXPECT_EQ(events.mid(first), QStringLiteral("KCKCKCK")) << events.toStdString();
    EXPECT_EQ(Link.KeypadOpen, 0); // Stop closed it
}

TEST_F(TrendAcquisitionTest, ElapsedTimeCountsWhilePolling) {
    // Ticks while not polling leave the elapsed time at zero.
    for (int i = 0; i < 3909; ++i)
        ElapsedTimeTick();
    EXPECT_EQ(ElapsedTimeText(), QStringLiteral("00:00.00"));
    Link.TrendPolling = 1;
    for (int i = 0; i < 3909; ++i)
        ElapsedTimeTick();
    // 3909 ticks = 65 × 60 + 9: 1 minute, 5 seconds and a last field of 09.
    EXPECT_EQ(ElapsedTimeText(), QStringLiteral("01:05.09"));
    // Entered levels are shown with two decimals, and text that is not a number counts as level 0.
    EXPECT_EQ(TriggerLevelEntered(QStringLiteral("12.345")), QStringLiteral("12.35"));
    EXPECT_EQ(TriggerLevelOf(QStringLiteral("abc")), 0.0);
}
