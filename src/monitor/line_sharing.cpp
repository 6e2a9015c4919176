#include "monitor/line_sharing.h"

#include "link/network_scan.h"
#include "link/register_access.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "monitor/keypad_messages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>
#include <vector>

namespace voradi {
namespace {

bool trendEndedByItself = false; // the trend loop ended and left TrendPolling set
bool tickInProgress = false;
std::vector<std::function<void()>> deferredWork;
bool deferredPosted = false;
QMetaObject::Connection lineWatch; // re-tests the line on every clock tick while work waits

// No request waits for its reply, no keypad tick and no network scan runs.
bool LineFree() {
    return !tickInProgress && !RequestInProgress() && !NetworkScanRunning();
}

void RunDeferredWork() {
    deferredPosted = false;
    auto work = std::move(deferredWork);
    deferredWork.clear();
    QObject::disconnect(lineWatch);
    for (auto& item : work)
        RunWhenLineFree(std::move(item));
}

// Deferred work runs from the event loop (never inside the handler that freed the line), once
// the line is free at the moment it is posted; it is tested again when it runs.
void ScheduleDeferredWork() {
    if (deferredWork.empty() || deferredPosted || !LineFree()) return;
    if (auto* app = QCoreApplication::instance()) {
        deferredPosted = true;
        QMetaObject::invokeMethod(app, [] { RunDeferredWork(); }, Qt::QueuedConnection);
    } else {
        RunDeferredWork();
    }
}

// The line's users that end without telling this unit (a poll's request, a scan) are seen by
// the link clock's ticks.
void WatchTheLine() {
    if (lineWatch) return;
    lineWatch = QObject::connect(&LinkClock::Instance(), &LinkClock::Woken, [] { ScheduleDeferredWork(); });
}

// Sets the poller's own flag; a trend run that starts again has not ended by itself.
void MarkPolling(Poller poller) {
    switch (poller) {
    case Poller::Status:
        Link.StatusPolling = 1;
        break;
    case Poller::Monitor:
        Link.MonitorPolling = 1;
        break;
    case Poller::Trend:
        Link.TrendPolling = 1;
        trendEndedByItself = false;
        break;
    }
}

const bool scanGateInstalled = [] {
    SetNetworkScanLineGate([](std::function<void()> work) { RunWhenLineFree(std::move(work)); });
    return true;
}();

} // namespace

void ResetLineSharing() {
    Link.LinkToken = 1;
    Link.KeypadOpen = 0;
    Link.StatusPolling = 0;
    Link.MonitorPolling = 0;
    Link.TrendPolling = 0;
    trendEndedByItself = false;
    tickInProgress = false;
    deferredWork.clear();
    deferredPosted = false;
    QObject::disconnect(lineWatch);
    (void)scanGateInstalled;
}

bool AnyPollingFlag() {
    return Link.StatusPolling != 0 || Link.MonitorPolling != 0 || Link.TrendPolling != 0;
}

bool PollerLoopActive() {
    return Link.StatusPolling != 0 || Link.MonitorPolling != 0 ||
           (Link.TrendPolling != 0 && !trendEndedByItself);
}

void StatusWindowShown() {
    Link.LinkToken = 1;
}

void PollingStartReads(Poller poller) {
    MarkPolling(poller);
    Link.LinkToken = 1;
}

void PollingStarts(Poller poller) {
    MarkPolling(poller);
    if (Link.KeypadOpen != 0) Link.LinkToken = 2;
}

bool PollerMayRead() {
    return Link.LinkToken == 1;
}

bool HandOverAfterStep(Poller poller, uint8_t& keypadRequest) {
    ScheduleDeferredWork(); // work waiting for the line runs before the poller's next step
    if (Link.KeypadOpen != 0) {
        if (Link.LinkToken <= 1) Link.LinkToken = 2;
        return false;
    }
    if (poller != Poller::Trend && keypadRequest != 0) {
        keypadRequest = 0;
        Link.LinkToken = 2;
        return true;
    }
    Link.LinkToken = 1;
    return false;
}

bool TrendPass(uint8_t& trendKeypadRequest) {
    Link.TrendPolling = 1;
    trendEndedByItself = false;
    if (trendKeypadRequest == 0) return false;
    trendKeypadRequest = 0;
    Link.LinkToken = 2;
    return true;
}

KeypadButtonAction KeypadButtonOfPoller(bool loopRunning, uint8_t& keypadRequest) {
    if (Link.KeypadOpen != 0) return KeypadButtonAction::BringToFront;
    if (loopRunning) {
        keypadRequest = 1;
        return KeypadButtonAction::Queued;
    }
    Link.LinkToken = 2;
    return KeypadButtonAction::ShowNow;
}

bool KeypadShown() {
    if (Link.KeypadOpen != 0) return false;
    Link.KeypadOpen = 1;
    return true;
}

void WaitForPollerHandOver() {
    WaitUntil([] { return Link.KeypadOpen == 0 || !PollerLoopActive() || Link.LinkToken == 2; });
}

KeypadTickGrant BeginKeypadTick(bool stopPending) {
    if (tickInProgress) return KeypadTickGrant::None; // never two ticks at once
    if (NetworkScanRunning()) return KeypadTickGrant::None; // the scan has the line
    if (Comm.ConnectionType != 0 && Link.IsOnline != 0 && Link.NetworkScanned == 0)
        return KeypadTickGrant::None;
    KeypadTickGrant grant = KeypadTickGrant::Alone;
    if (PollerLoopActive()) {
        if (Link.LinkToken == 2)
            grant = KeypadTickGrant::Shared;
        else if (!stopPending || RequestInProgress()) // a STOP goes between two poller steps
            return KeypadTickGrant::None;
    }
    tickInProgress = true;
    return grant;
}

void EndKeypadTick(KeypadTickGrant grant) {
    if (grant == KeypadTickGrant::None) return;
    tickInProgress = false;
    if (grant == KeypadTickGrant::Shared) Link.LinkToken = 1;
    ScheduleDeferredWork();
    Wake();
}

bool KeypadTickInProgress() {
    return tickInProgress;
}

void RunWhenLineFree(std::function<void()> work) {
    if (!work) return;
    if (!LineFree() || !deferredWork.empty()) { // in order behind work that already waits
        deferredWork.push_back(std::move(work));
        WatchTheLine();
        ScheduleDeferredWork();
        return;
    }
    work();
}

void KeypadClosing() {
    Link.KeypadOpen = 0;
    Link.LinkToken = 1;
    Wake();
}

bool PollingStops(Poller poller, uint8_t& keypadRequest, bool closeKeypad) {
    switch (poller) {
    case Poller::Status:
        Link.StatusPolling = 0;
        break;
    case Poller::Monitor:
        Link.MonitorPolling = 0;
        break;
    case Poller::Trend:
        Link.TrendPolling = 0;
        trendEndedByItself = false;
        break;
    }
    keypadRequest = 0;
    ScheduleDeferredWork();
    Wake();
    return closeKeypad && Link.KeypadOpen != 0;
}

void TrendAcquisitionEnds(uint8_t& trendKeypadRequest) {
    trendKeypadRequest = 0;
    if (Link.KeypadOpen != 0) Link.LinkToken = 2;
    if (Link.TrendPolling != 0) trendEndedByItself = true;
    Wake();
}

bool TrendPollingCleared(bool closeKeypad) {
    Link.TrendPolling = 0;
    trendEndedByItself = false;
    Wake();
    return closeKeypad && Link.KeypadOpen != 0;
}

bool PollerReadRegister(uint8_t station, uint16_t registerNumber, uint16_t& value) {
    if (Link.KeypadOpen == 0) return ReadRegister(station, registerNumber, value);
    if (ReadRegisterQuiet(station, registerNumber, value)) return true;
    LogEvent(QString::fromLatin1(msg::LogPollerReadFailed)
                 .arg(station)
                 .arg(QStringLiteral("%1").arg(registerNumber, 4, 16, QLatin1Char('0')).toUpper()));
    return false;
}

KeypadWindowHooks& KeypadWindow() {
    static KeypadWindowHooks hooks;
    return hooks;
}

} // namespace voradi
