/*
 * Checks the tick-based timing in LinkClock. DelayTicks waits a number of 25 ms delay ticks in the
 * event loop, the watchdog sets Link.ReplyTimeout after its tenth tick, and the delay handler
 * counts only while Link.DelayDone is 0. The first two tests run in real time; the last calls the
 * tick handler directly.
 */
#include "model/state.h"
#include "model/ticks.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <ctime>

using namespace voradi;

namespace {
// Process CPU time, compared with wall time to tell sleeping from busy waiting.
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}
} // namespace

TEST(Ticks, DelayWaitsForTheNthTickWithoutSpinning) {
    test::EnsureApplication();
    SetGlobalDefaults();
    QElapsedTimer wall;
    const double cpu0 = ProcessCpuSeconds();
    wall.start();
    DelayTicks(20); // 20 x 25 ms
    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = ProcessCpuSeconds() - cpu0;
    // 20 ticks of 25 ms make 0.5 s; the bounds allow timer slack and a loaded machine.
    EXPECT_GE(elapsed, 0.45);
    EXPECT_LT(elapsed, 1.5);
    EXPECT_EQ(Link.DelayDone, 1);
    EXPECT_LT(cpu, elapsed * 0.2) << "the wait must sleep in the event loop";
}

TEST(Ticks, ReplyTimeoutAtTheTenthWatchdogTick) {
    test::EnsureApplication();
    SetGlobalDefaults();
    // At a 10 ms interval the tenth tick falls near 100 ms, so 80 ms allows early firing.
    LinkClock::Instance().SetWatchdogInterval(10);
    ResetWatchdog();
    QElapsedTimer wall;
    wall.start();
    WaitUntil([] { return Link.ReplyTimeout == 1; });
    EXPECT_GE(wall.elapsed(), 80);
    EXPECT_LT(wall.elapsed(), 500);
}

TEST(Ticks, DelayTimerCountsOnlyWhileAWaitRuns) {
    test::EnsureApplication();
    SetGlobalDefaults();
    LinkClock& clock = LinkClock::Instance();
    // Resetting the count makes the next ticks count from zero.
    clock.DelayCount = 0;
    clock.DelayTimerTimer(); // DelayDone = 1: nothing counted
    EXPECT_EQ(clock.DelayCount, 0);

    Link.DelayTarget = 3;
    Link.DelayDone = 0;
    clock.DelayTimerTimer();
    clock.DelayTimerTimer();
    EXPECT_EQ(Link.DelayDone, 0);
    clock.DelayTimerTimer(); // the third tick ends the delay and restarts the count
    EXPECT_EQ(Link.DelayDone, 1);
    EXPECT_EQ(clock.DelayCount, 0);

    Link.DelayTarget = 0; // 0 (like 1) ends at the next tick
    Link.DelayDone = 0;
    clock.DelayTimerTimer();
    EXPECT_EQ(Link.DelayDone, 1);
}
