// The line-sharing token between the keypad and the polling windows, on a fake poller and keypad
// that step by hand (no drive): who reads when, hand-overs, requests, stops and the trend ends.
#include "model/state.h"
#include "model/ticks.h"
#include "monitor/line_sharing.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <string>

using namespace voradi;
using namespace voradi::test;

namespace {

// A poller loop and a keypad timer reduced to their line-sharing calls. Each Round() is one
// pass of the poller followed by one timer event of the keypad; the trace records who read.
struct Bench {
    Poller poller = Poller::Status;
    uint8_t request = 0;
    bool loopRunning = false;
    std::string trace;
    int keypadShows = 0;

    void Start() {
        loopRunning = true;
        PollingStarts(poller);
    }
    void PollerPass() {
        if (!loopRunning) return;
        if (poller == Poller::Trend) {
            if (TrendPass(request)) ShowKeypad();
        }
        if (PollerMayRead()) trace += 'P';
        if (HandOverAfterStep(poller, request)) ShowKeypad();
    }
    void KeypadTimer() {
        if (Link.KeypadOpen == 0) return;
        KeypadTickGrant grant = BeginKeypadTick();
        if (grant == KeypadTickGrant::None) return;
        trace += 'K';
        EndKeypadTick(grant);
    }
    void Round() {
        PollerPass();
        KeypadTimer();
    }
    void ShowKeypad() {
        ++keypadShows;
        KeypadShown(); // the wait is not needed: the hand-over has just happened
    }
};

class LineSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        ResetLineSharing();
    }
    void TearDown() override { ResetLineSharing(); }
};

} // namespace

TEST_F(LineSharingTest, StartValues) {
    Link.LinkToken = 2;
    Link.KeypadOpen = Link.StatusPolling = Link.MonitorPolling = Link.TrendPolling = 1;
    ResetLineSharing();
    EXPECT_EQ(Link.LinkToken, 1);
    EXPECT_EQ(Link.KeypadOpen, 0);
    EXPECT_FALSE(AnyPollingFlag());
    EXPECT_TRUE(PollerMayRead());
}

TEST_F(LineSharingTest, KeypadAloneTicksWithoutToken) {
    Bench b;
    KeypadShown();
    for (int i = 0; i < 3; ++i) b.Round();
    EXPECT_EQ(b.trace, "KKK");
    EXPECT_EQ(Link.LinkToken, 1);
}

TEST_F(LineSharingTest, PollerAndOpenKeypadAlternateStartingWithThePoller) {
    for (Poller p : {Poller::Status, Poller::Monitor, Poller::Trend}) {
        SCOPED_TRACE(static_cast<int>(p));
        ResetLineSharing();
        Bench b;
        b.poller = p;
        b.Start();
        // The keypad is opened beside the running poller: it waits for the poller's step.
        ASSERT_TRUE(KeypadShown());
        EXPECT_EQ(BeginKeypadTick(), KeypadTickGrant::None);
        for (int i = 0; i < 4; ++i) b.Round();
        EXPECT_EQ(b.trace, "PKPKPKPK");
    }
}

TEST_F(LineSharingTest, PollerStartedBesideOpenKeypadLetsTheKeypadGoFirst) {
    Bench b;
    KeypadShown();
    b.Start();
    EXPECT_EQ(Link.LinkToken, 2);
    EXPECT_FALSE(PollerMayRead());
    b.KeypadTimer();
    for (int i = 0; i < 2; ++i) b.Round();
    EXPECT_EQ(b.trace, "KPKPK");
}

TEST_F(LineSharingTest, KeypadButtonOfRunningPollerQueuesUntilTheNextStep) {
    for (Poller p : {Poller::Status, Poller::Monitor, Poller::Trend}) {
        SCOPED_TRACE(static_cast<int>(p));
        ResetLineSharing();
        Bench b;
        b.poller = p;
        b.Start();
        b.Round();
        EXPECT_EQ(KeypadButtonOfPoller(true, b.request), KeypadButtonAction::Queued);
        EXPECT_EQ(b.request, 1);
        EXPECT_EQ(b.keypadShows, 0);
        b.Round(); // the trend pass takes the request before its read, the others after
        EXPECT_EQ(b.keypadShows, 1);
        EXPECT_EQ(b.request, 0);
        EXPECT_EQ(Link.KeypadOpen, 1);
        b.Round();
        b.Round();
        EXPECT_EQ(b.trace, p == Poller::Trend ? "PKPKPK" : "PPKPKPK");
        EXPECT_EQ(KeypadButtonOfPoller(true, b.request), KeypadButtonAction::BringToFront);
        EXPECT_EQ(b.request, 0);
    }
}

TEST_F(LineSharingTest, KeypadButtonOfIdlePollerHandsTheLineOver) {
    uint8_t request = 0;
    EXPECT_EQ(KeypadButtonOfPoller(false, request), KeypadButtonAction::ShowNow);
    EXPECT_EQ(request, 0);
    EXPECT_EQ(Link.LinkToken, 2);
    EXPECT_TRUE(KeypadShown());
    EXPECT_FALSE(KeypadShown()); // already open: nothing more
}

TEST_F(LineSharingTest, StoppingPollersAndTheKeypad) {
    // Monitor Stop closes the keypad; the status window's Stop leaves it ticking alone.
    Bench monitor;
    monitor.poller = Poller::Monitor;
    monitor.Start();
    KeypadShown();
    monitor.Round();
    monitor.request = 1;
    EXPECT_TRUE(PollingStops(Poller::Monitor, monitor.request, true));
    EXPECT_EQ(monitor.request, 0);
    EXPECT_EQ(Link.MonitorPolling, 0);
    KeypadClosing();
    EXPECT_EQ(Link.KeypadOpen, 0);
    EXPECT_EQ(Link.LinkToken, 1);

    Bench status;
    status.Start();
    KeypadShown();
    status.Round();
    EXPECT_FALSE(PollingStops(Poller::Status, status.request, false));
    status.loopRunning = false;
    status.trace.clear();
    for (int i = 0; i < 3; ++i) status.Round();
    EXPECT_EQ(status.trace, "KKK");
    EXPECT_EQ(Link.LinkToken, 1);
}

TEST_F(LineSharingTest, TrendStoppedByTheUserClosesTheKeypad) {
    Bench b;
    b.poller = Poller::Trend;
    b.Start();
    KeypadShown();
    b.Round();
    // "Stop Trending": the flag first, then the loop ends.
    EXPECT_TRUE(TrendPollingCleared(true));
    b.loopRunning = false;
    TrendAcquisitionEnds(b.request);
    KeypadClosing();
    EXPECT_EQ(Link.TrendPolling, 0);
    EXPECT_EQ(Link.LinkToken, 1);
    // A rebuild of the signal lists clears the flag and leaves the keypad alone.
    KeypadShown();
    Link.TrendPolling = 1;
    EXPECT_FALSE(TrendPollingCleared(false));
    EXPECT_EQ(Link.TrendPolling, 0);
}

TEST_F(LineSharingTest, TrendEndingByItselfLetsTheKeypadTickOn) {
    Bench b;
    b.poller = Poller::Trend;
    b.Start();
    KeypadShown();
    b.Round();
    b.PollerPass(); // the last cycle: the recording is full
    b.loopRunning = false;
    b.request = 1;
    TrendAcquisitionEnds(b.request);
    EXPECT_EQ(b.request, 0);
    EXPECT_EQ(Link.TrendPolling, 1);
    EXPECT_EQ(Link.LinkToken, 2);
    for (int i = 0; i < 3; ++i) b.KeypadTimer();
    EXPECT_EQ(b.trace, "PKPKKK");
    // A new start of the trend loop shares the line again.
    b.loopRunning = true;
    b.trace.clear();
    KeypadClosing(); // the trend recorder closes the keypad before it starts
    b.Start();
    KeypadShown();
    for (int i = 0; i < 2; ++i) b.Round();
    EXPECT_EQ(b.trace, "PKPK");
}

TEST_F(LineSharingTest, UnscannedNetworkStopsTheTick) {
    KeypadShown();
    Comm.ConnectionType = 1;
    Link.IsOnline = 1;
    EXPECT_EQ(BeginKeypadTick(), KeypadTickGrant::None);
    Link.NetworkScanned = 1;
    KeypadTickGrant grant = BeginKeypadTick();
    EXPECT_EQ(grant, KeypadTickGrant::Alone);
    EXPECT_EQ(BeginKeypadTick(), KeypadTickGrant::None); // never two ticks at once
    EndKeypadTick(grant);
}

TEST_F(LineSharingTest, KeypadShowWaitsForTheHandOverOfARunningPoller) {
    Bench b;
    b.Start();
    b.Round();
    // The poller's next pass comes from a timer, as its loop would run inside the wait.
    QTimer pass;
    pass.setInterval(5);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        b.PollerPass();
        Wake();
    });
    pass.start();
    ASSERT_TRUE(KeypadShown());
    WaitForPollerHandOver();
    pass.stop();
    EXPECT_EQ(Link.LinkToken, 2);
    EXPECT_EQ(b.trace, "PP");
    b.KeypadTimer();
    EXPECT_EQ(b.trace, "PPK");
}

TEST_F(LineSharingTest, KeypadShowDoesNotWaitWhenClosedOrNoPollerRuns) {
    KeypadShown();
    WaitForPollerHandOver(); // no poller: returns at once
    Link.StatusPolling = 1;
    QTimer::singleShot(5, [] { KeypadClosing(); });
    WaitForPollerHandOver(); // ends when the keypad is closed meanwhile
    EXPECT_EQ(Link.KeypadOpen, 0);
}

TEST_F(LineSharingTest, StartPressedDuringAKeypadTickRunsAfterIt) {
    KeypadShown();
    std::string order;
    KeypadTickGrant grant = BeginKeypadTick();
    ASSERT_EQ(grant, KeypadTickGrant::Alone);
    RunWhenLineFree([&] { order += "start"; });
    EXPECT_EQ(order, "");
    order += "tick;";
    EndKeypadTick(grant);
    EXPECT_EQ(order, "tick;"); // posted, not run inside the tick's handler
    WaitUntil([&] { return order.size() > 5; });
    EXPECT_EQ(order, "tick;start");
    RunWhenLineFree([&] { order += ";now"; });
    EXPECT_EQ(order, "tick;start;now");
}
