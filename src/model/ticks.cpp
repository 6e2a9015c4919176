/*
 * Two free-running timers on the GUI thread turn ticks into flags in Link: the watchdog tick sets
 * Link.ReplyTimeout, the delay tick sets Link.DelayDone, and every tick emits Woken. WaitUntil
 * runs a nested event loop that re-tests its condition on each Woken, so DelayTicks and reply
 * waits block their caller without blocking events.
 */
#include "model/ticks.h"

#include "model/state.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace voradi {

LinkClock::LinkClock() {
    WatchdogTimer.setTimerType(Qt::PreciseTimer);
    WatchdogTimer.setInterval(10);
    connect(&WatchdogTimer, &QTimer::timeout, this, &LinkClock::WatchdogTimerTimer);
    DelayTimer.setTimerType(Qt::PreciseTimer);
    DelayTimer.setInterval(25);
    connect(&DelayTimer, &QTimer::timeout, this, &LinkClock::DelayTimerTimer);
    WatchdogTimer.start();
    DelayTimer.start();
}

LinkClock& LinkClock::Instance() {
    // Parented to the application so it goes with it; created on the GUI thread on first use.
    static LinkClock* clock = [] {
        auto* c = new LinkClock();
        c->setParent(QCoreApplication::instance());
        return c;
    }();
    return *clock;
}

void LinkClock::SetWatchdogInterval(int milliseconds) {
    WatchdogTimer.stop();
    WatchdogTimer.setInterval(milliseconds);
    WatchdogTimer.start();
}

void LinkClock::WatchdogTimerTimer() {
    if (Link.ReplyTimeout == 0) {
        ++Link.WatchdogTicks;
        if (Link.WatchdogTicks >= 10) {
            Link.ReplyTimeout = 1;
            Link.WatchdogTicks = 0;
        }
    }
    emit Woken();
}

void LinkClock::DelayTimerTimer() {
    if (Link.DelayDone == 0) {
        ++DelayCount;
        if (DelayCount >= Link.DelayTarget) {
            Link.DelayDone = 1;
            DelayCount = 0;
        }
    }
    emit Woken();
}

void Wake() { emit LinkClock::Instance().Woken(); }

void WaitUntil(const std::function<bool()>& done) {
    if (done())
        return;
    QEventLoop loop;
    // The loop is the connection's context and done is captured by reference, which holds because
    // the connection is cut before WaitUntil returns.
    auto connection = QObject::connect(&LinkClock::Instance(), &LinkClock::Woken, &loop, [&] {
        if (done())
            loop.quit();
    });
    loop.exec();
    QObject::disconnect(connection);
}

void ResetWatchdog() {
    Link.WatchdogTicks = 0;
    Link.ReplyTimeout = 0;
}

void DelayTicks(uint16_t n) {
    LinkClock::Instance(); // make sure the timer runs
    // The timer runs freely, so the first tick comes within 25 ms: n = 4 waits between 75 and 100
    // ms.
    Link.DelayDone = 1;
    Link.DelayTarget = n;
    Link.DelayDone = 0;
    WaitUntil([] { return Link.DelayDone == 1; });
}

} // namespace voradi
