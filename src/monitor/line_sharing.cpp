#include "monitor/line_sharing.h"

#include "model/state.h"
#include "model/ticks.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>
#include <vector>

namespace voradi {
namespace {

bool trendEndedByItself = false; // the trend loop ended and left TrendPolling set
bool tickInProgress = false;
std::vector<std::function<void()>> deferredWork;

void RunDeferredWork() {
    auto work = std::move(deferredWork);
    deferredWork.clear();
    for (auto& item : work)
        RunWhenLineFree(std::move(item));
}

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

void PollingStarts(Poller poller) {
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
    if (Link.KeypadOpen != 0) Link.LinkToken = 2;
}

bool PollerMayRead() {
    return Link.LinkToken == 1;
}

bool HandOverAfterStep(Poller poller, uint8_t& keypadRequest) {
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

KeypadTickGrant BeginKeypadTick() {
    if (tickInProgress) return KeypadTickGrant::None; // never two ticks at once
    if (Comm.ConnectionType != 0 && Link.IsOnline != 0 && Link.NetworkScanned == 0)
        return KeypadTickGrant::None;
    KeypadTickGrant grant = KeypadTickGrant::Alone;
    if (PollerLoopActive()) {
        if (Link.LinkToken != 2) return KeypadTickGrant::None;
        grant = KeypadTickGrant::Shared;
    }
    tickInProgress = true;
    return grant;
}

void EndKeypadTick(KeypadTickGrant grant) {
    if (grant == KeypadTickGrant::None) return;
    tickInProgress = false;
    if (grant == KeypadTickGrant::Shared) Link.LinkToken = 1;
    if (!deferredWork.empty()) {
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { RunDeferredWork(); }, Qt::QueuedConnection);
        else
            RunDeferredWork();
    }
    Wake();
}

bool KeypadTickInProgress() {
    return tickInProgress;
}

void RunWhenLineFree(std::function<void()> work) {
    if (!work) return;
    if (tickInProgress) {
        deferredWork.push_back(std::move(work));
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

KeypadWindowHooks& KeypadWindow() {
    static KeypadWindowHooks hooks;
    return hooks;
}

} // namespace voradi
