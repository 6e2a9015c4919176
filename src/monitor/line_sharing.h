// Serial-line sharing between the keypad and the polling windows (status window, monitor panel,
// trend recorder).
//
// Everything runs on the GUI thread, and every register access waits for its reply in a nested
// event loop, so a keypad tick could start in the middle of a poller's request. While the keypad
// is open beside a polling window the two therefore take turns through Link.LinkToken: one poller
// step (one status register, one monitor window or PID step, one cycle of six trend channels),
// then one keypad tick. This unit is the one place that changes the sharing state:
//
//   Link.LinkToken      1 = a poller may take its next read, 2 = the keypad may run one tick
//   Link.KeypadOpen     1 while the keypad is shown online
//   Link.StatusPolling, Link.MonitorPolling, Link.TrendPolling   the pollers' loop flags
//   each window's own keypad request byte (StatusKeypadRequest, MonitorKeypadRequest,
//   TrendKeypadRequest), passed in by reference
//
// How each window uses it (one call per transition):
//
//   status window shown                 StatusWindowShown()
//   a polling loop starts               PollingStarts(poller)
//   before a poller's read              if (!PollerMayRead()) { step back; skip the read }
//   after a poller's step               if (HandOverAfterStep(poller, request)) show the keypad
//                                       (status, monitor: every step; trend: after channel 6)
//   every trend pass                    if (TrendPass(request)) show the keypad
//   Keypad button of a polling window   switch (KeypadButtonOfPoller(running, request)) ...
//   keypad shown (FormShow)             if (KeypadShown()) WaitForPollerHandOver();
//   keypad tick                         grant = BeginKeypadTick(); if (grant != None) { tick;
//                                       EndKeypadTick(grant); }
//   keypad closing                      KeypadClosing()
//   status/monitor polling stops        if (PollingStops(poller, request, closeKeypad)) close it
//   trend acquisition loop ends         TrendAcquisitionEnds(request)
//   TrendPolling cleared                if (TrendPollingCleared(closeKeypad)) close the keypad
//   a Start pressed in a polling window RunWhenLineFree([] { start the loop; })
//
// Two rules go beyond the plain token protocol:
//  - A trend acquisition that ends by itself (full or failing recording) leaves TrendPolling
//    set. The keypad then keeps ticking on its own instead of waiting for "Stop Trending"; a new
//    start of the trend loop (PollingStarts(Trend)) or closing the keypad ends that.
//  - A Start pressed while a keypad tick waits for a reply would start a polling loop nested
//    inside the tick. RunWhenLineFree defers it until the tick has returned. The same holds for
//    a network scan started while any request waits: its probes would be refused. No keypad
//    tick runs while a scan runs.
//  - A pending STOP does not wait for the token: the keypad's tick takes the line whenever no
//    request waits for its reply (between two poller steps), so a polling loop held up by a box
//    never holds the STOP back. The token is left as it is.
//  - The monitor panel's start reads hold the line for the panel (PollingStartReads): the keypad
//    gets its first turn only when the loop begins.
//
// The keypad window's own operations that pollers need (show beside a window, close, bring to
// front, stop its timer) are reached through KeypadWindow(); the keypad fills these hooks when
// it is created, and empty hooks do nothing.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace voradi {

enum class Poller { Status, Monitor, Trend };

// Start values: LinkToken 1, KeypadOpen and the three polling flags 0, no tick running.
void ResetLineSharing();

// True while any of StatusPolling, MonitorPolling, TrendPolling is set.
bool AnyPollingFlag();

// True while a polling loop that needs the token runs: status or monitor polling, or trend
// polling whose acquisition has not ended by itself.
bool PollerLoopActive();

// The status window is shown: LinkToken := 1.
void StatusWindowShown();

// A poller reads what its loop needs before the loop begins (the monitor panel's base values):
// its flag := 1 and LinkToken := 1, so an open keypad waits until the loop hands the line over
// (PollingStarts when the loop begins). Work that RunWhenLineFree keeps waits meanwhile too.
void PollingStartReads(Poller poller);

// A polling loop starts: its flag := 1; when the keypad is open, LinkToken := 2 (the keypad goes
// first). A trend start also ends the "ended by itself" state of an earlier acquisition.
void PollingStarts(Poller poller);

// One poller step reads the drive only when this is true (LinkToken = 1).
bool PollerMayRead();

// The hand-over after a poller step. Keypad open: LinkToken := 2 when it is 1 or less. Not
// open: the status window and the monitor panel take their pending keypad request (request := 0,
// LinkToken := 2, result true: the caller shows the keypad non-modally), else LinkToken := 1;
// the trend loop sets LinkToken := 1. Returns true only when the keypad must be shown.
bool HandOverAfterStep(Poller poller, uint8_t& keypadRequest);

// Every pass of the trend loop (before its read): TrendPolling := 1; a set request is taken
// (request := 0, LinkToken := 2) and true is returned: the caller shows the keypad non-modally.
bool TrendPass(uint8_t& trendKeypadRequest);

enum class KeypadButtonAction {
    BringToFront, // the keypad is open: bring it to front
    Queued,       // the window's loop runs: the request is set, the loop shows the keypad
    ShowNow,      // LinkToken := 2 done: show the keypad non-modally now
};
// The Keypad button of a polling window whose loop runs (loopRunning) or not.
KeypadButtonAction KeypadButtonOfPoller(bool loopRunning, uint8_t& keypadRequest);

// The keypad is shown. When KeypadOpen was 0: KeypadOpen := 1 and true (the caller then waits
// for the hand-over); when it was already 1: false.
bool KeypadShown();

// Processes messages while a polling loop runs and LinkToken is not 2 (the poller hands the line
// over after its current step). Ends at once when the keypad was closed meanwhile.
void WaitForPollerHandOver();

enum class KeypadTickGrant {
    None,   // no tick now
    Alone,  // no poller runs: tick without the token
    Shared, // the poller handed the line over: tick, then give it back (EndKeypadTick)
};
// Whether a keypad tick may run now: nothing in network mode while online and not scanned;
// nothing while a polling loop runs and LinkToken is not 2, unless a STOP is pending
// (stopPending) and no request waits for its reply: then the tick runs without the token (a
// polling window held up by a box does not hold the STOP back). Any grant but None marks a tick
// in progress until EndKeypadTick.
KeypadTickGrant BeginKeypadTick(bool stopPending = false);
// The tick is over: after a Shared tick LinkToken := 1. Runs the work that RunWhenLineFree
// deferred meanwhile (posted, so it runs after the tick's handler has returned).
void EndKeypadTick(KeypadTickGrant grant);
bool KeypadTickInProgress();

// Runs work now when the line is free: no request waits for its reply (a poll, a keypad tick's
// request, any other), no keypad tick and no network scan runs. Else the work runs from the event
// loop right after the line is free again (after the tick, or before the poller's next step),
// in the order it came. Every scan of the network goes through here (link/network_scan.h).
void RunWhenLineFree(std::function<void()> work);

// The keypad closes (close box, Exit, or closed by a poller): KeypadOpen := 0, LinkToken := 1.
// The caller stops the keypad's timer.
void KeypadClosing();

// Status or monitor polling stops (Stop, the end of the loop, closing the window): its flag := 0,
// its keypad request := 0. Returns true when the caller must close the keypad and stop its timer
// (closeKeypad is asked for and the keypad is open).
bool PollingStops(Poller poller, uint8_t& keypadRequest, bool closeKeypad);

// The trend acquisition loop ends (Stop, a full or failing recording, closing the window):
// TrendKeypadRequest := 0; LinkToken := 2 when the keypad is open; TrendPolling stays 1, and the
// keypad ticks on its own from then on.
void TrendAcquisitionEnds(uint8_t& trendKeypadRequest);

// "Stop Trending", Exit, closing the trend recorder or a rebuild of its signal lists:
// TrendPolling := 0. Returns true when the caller must close the keypad and stop its timer
// (closeKeypad: the first three; the keypad is open).
bool TrendPollingCleared(bool closeKeypad);

// The reads of the polling windows (their steps and their start reads). While the keypad is open
// the communication error dialog would hold every request of the keypad, and a STOP waiting to be
// sent with them, until the user answers it: the read is then a quiet one (five tries, no dialog),
// a failure is logged here and the caller reports it as its own (its failure box comes after the
// read, when the line is free again). Without the keypad: ReadRegister with its dialog.
bool PollerReadRegister(uint8_t station, uint16_t registerNumber, uint16_t& value);

// The keypad window as the pollers see it; filled by the keypad window when it is created.
struct KeypadWindowHooks {
    std::function<void(QWidget* beside)> showBeside; // non-modal, parented to the poller's window
    std::function<void()> close;
    std::function<void()> bringToFront;
    std::function<void()> stopTimer; // the keypad's Timer1 off
};
KeypadWindowHooks& KeypadWindow();

} // namespace voradi
