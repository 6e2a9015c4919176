#include "trend/trend_line.h"

#include "model/state.h"
#include "monitor/line_sharing.h"
#include "trend/trend_view.h"

namespace voradi {
namespace {

void CloseKeypad() {
    KeypadWindowHooks& keypad = KeypadWindow();
    if (keypad.close)
        keypad.close();
    else
        KeypadClosing(); // no keypad window in this build: only its state
    if (keypad.stopTimer) keypad.stopTimer();
}

} // namespace

void TrendLineStarts() {
    if (Link.KeypadOpen != 0)
        CloseKeypad();
    else if (KeypadWindow().stopTimer)
        KeypadWindow().stopTimer();
}

void TrendLinePrepared() {
    PollingStarts(Poller::Trend);
}

void TrendLinePass(uint8_t& keypadRequest) {
    if (TrendPass(keypadRequest)) View().ShowKeypad();
}

bool TrendLineMayRead() {
    return PollerMayRead();
}

void TrendLineHandOver() {
    uint8_t noRequest = 0; // the trend loop takes its request at the start of a pass
    HandOverAfterStep(Poller::Trend, noRequest);
}

void TrendLineEnds(uint8_t& keypadRequest) {
    TrendAcquisitionEnds(keypadRequest);
}

void TrendLineCleared(bool closeKeypad) {
    if (TrendPollingCleared(closeKeypad)) CloseKeypad();
}

} // namespace voradi
