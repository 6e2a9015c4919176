// Live acquisition: "Start Trending" runs one loop on the GUI thread until a stop request.
//
// Each pass reads at most one channel (channels 1 to 6 in turn) plus one register for an armed
// trigger, lets the message loop run, and hands the line to an open keypad after every cycle of
// six channels (trend_line.h). Values go to the chart through View().PlotLive; while recording,
// every n-th complete cycle stores a sample (AppendTrendSample). Buttons that run inside the
// loop's waits (Stop, Keypad, closing) act only through Trend's flags.
#pragma once

#include "trend/trend_view.h"

#include <QString>

#include <cstdint>

namespace voradi {

// "Start Trending": the start checks, the base values and the loop. Returns how it ended.
TrendEnd StartTrendingCommand();

// "Stop Trending".
void StopTrendingCommand();

// The window closes (close box, Exit, WM_CLOSE): the loop ends at its next check, TrendPolling
// is cleared and an open keypad is closed.
void TrendWindowClosing();

// "Sample Rate" box: TrendSampleEvery by item (1, 5, 10, 15, 20, custom; other items 10).
void SampleRateChanged(int item);
// "Custom sample rate" accepted with n (0 becomes 1).
void CustomSampleRateAccepted(uint16_t n);

// Trigger controls: the level box's number (Enter or leaving it); returns the box's new text.
QString TriggerLevelEntered(const QString& text);
void TriggerEdgeChanged(int item);
void TriggerChannelChanged(int item);

// The number in the first 10 characters of a level text; 0 when there is none.
double TriggerLevelOf(const QString& text);

// The station of channel k: the node list's number (network), else StationAddress; 0 when the
// node list holds no valid station.
int ChannelStation(int channel);

// The 1000 ms elapsed-time tick (counts only while TrendPolling) and its label ("01:05.09").
void ElapsedTimeTick();
QString ElapsedTimeText();

} // namespace voradi
