// The link's clocks and the one way the program waits.
//
// LinkClock owns the two timers that every wait on the drive counts:
//  - WatchdogTimer (10 ms until the communications setup programs ResponseDelay): while
//    Link.ReplyTimeout is 0 each tick counts Link.WatchdogTicks up, and the tenth sets
//    ReplyTimeout := 1 (ResetWatchdog clears both).
//  - DelayTimer (25 ms): while Link.DelayDone is 0 each tick counts DelayCount up, and when it
//    reaches Link.DelayTarget sets DelayDone := 1 and restarts the count.
// The main window drives nothing itself: it only decides when the clock exists (created with
// the application, before any wait).
//
// WaitUntil() is the only waiting primitive: it runs a nested QEventLoop that ends when its
// condition holds. The condition is tested after every timer tick and after every Wake() (event
// sources such as the serial port's readyRead call Wake() after they change state). The thread
// sleeps in the event loop between events, so a wait never spins a core, and the windows stay
// responsive.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace voradi {

class LinkClock : public QObject {
    Q_OBJECT
public:
    // The application's clock; created on first use (needs a QCoreApplication).
    static LinkClock& Instance();

    // Programs the watchdog interval (disable, set, enable).
    void SetWatchdogInterval(int milliseconds);
    int WatchdogInterval() const { return WatchdogTimer.interval(); }

    // Tick handlers (public so tests can drive them by hand).
    void WatchdogTimerTimer();
    void DelayTimerTimer();

    uint16_t DelayCount = 0;

signals:
    // Emitted after every tick and every Wake(): waits re-test their condition.
    void Woken();

private:
    LinkClock();
    QTimer WatchdogTimer;
    QTimer DelayTimer;
};

// Re-tests the conditions of running waits (call after changing state a wait may wait for).
void Wake();

// Waits, processing events, until done() returns true. Returns at once when it already does.
void WaitUntil(const std::function<bool()>& done);

// WatchdogTicks := 0, ReplyTimeout := 0: a reply wait then ends at the tenth watchdog tick.
void ResetWatchdog();

// Waits for the n-th tick of the 25 ms delay timer (0 and 1 wait for the next tick).
void DelayTicks(uint16_t n);

} // namespace voradi
