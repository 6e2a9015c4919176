#include "trend/trend_line.h"

#include "model/state.h"
#include "trend/trend_view.h"

namespace voradi {

void TrendLineStarts() {
    if (Link.KeypadOpen != 0) View().CloseKeypad();
}

void TrendLinePrepared() {
    if (Link.KeypadOpen != 0) Link.LinkToken = 2;
}

void TrendLinePass(uint8_t& keypadRequest) {
    Link.TrendPolling = 1;
    if (keypadRequest != 0) {
        keypadRequest = 0;
        Link.LinkToken = 2;
        View().ShowKeypad();
    }
}

bool TrendLineMayRead() { return Link.LinkToken == 1; }

void TrendLineHandOver() {
    if (Link.KeypadOpen != 0) {
        if (Link.LinkToken <= 1) Link.LinkToken = 2;
    } else {
        Link.LinkToken = 1;
    }
}

void TrendLineEnds(uint8_t& keypadRequest) {
    keypadRequest = 0;
    if (Link.KeypadOpen != 0) Link.LinkToken = 2;
}

void TrendLineCleared(bool closeKeypad) {
    Link.TrendPolling = 0;
    if (closeKeypad && Link.KeypadOpen != 0) View().CloseKeypad();
}

} // namespace voradi
