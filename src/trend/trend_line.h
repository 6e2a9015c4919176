// The trend recorder's side of the serial-line sharing with the keypad (monitor/line_sharing.h):
// while the keypad is open beside the recorder, one cycle of six channels and one keypad tick
// take turns (Link.LinkToken). Each transition of the acquisition is one call here. The keypad is
// shown through View().ShowKeypad() (the window shows it beside itself) and closed through the
// keypad's own hooks (KeypadWindow()).
#pragma once

#include <cstdint>

namespace voradi {

// A start of acquisition: the keypad is closed when open (its timer stopped) and TrendPolling
// will be set by the first pass.
void TrendLineStarts();

// The loop's first pass after its preparation: LinkToken := 2 when the keypad is open, so it
// ticks first.
void TrendLinePrepared();

// Every pass: TrendPolling := 1; a pending keypad request is taken (request := 0,
// LinkToken := 2) and the keypad is shown.
void TrendLinePass(uint8_t& keypadRequest);

// A channel read or trigger read may go to the drive (LinkToken = 1).
bool TrendLineMayRead();

// After channel 6 of a cycle: keypad open: LinkToken := 2 when 1 or less; else LinkToken := 1.
void TrendLineHandOver();

// The loop ended (Stop, a full or failing recording, closing): request := 0, LinkToken := 2 when
// the keypad is open. TrendPolling stays set.
void TrendLineEnds(uint8_t& keypadRequest);

// "Stop Trending", Exit, closing (closeKeypad true) or a rebuild of the signal lists (false):
// TrendPolling := 0; the keypad is closed when asked for and open.
void TrendLineCleared(bool closeKeypad);

} // namespace voradi
