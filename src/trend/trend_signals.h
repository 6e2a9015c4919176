// The trend recorder's signal list and its conversion of raw register readings.
//
// TrendSignalList (Model) holds the 1-based SignalTable positions that every channel's signal
// list offers; item i of a list shows the entry at TrendSignalList[i]. Item 0 is the built-in
// no-signal row ("NOT USED", negative Scale).
#pragma once

#include "model/parameter_entry.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace voradi {

// Lists every signal of group letter whose SubLetter is in subLetters, present in the control
// mode in force, of a display type the recorder converts (0, 3, 4, 6, 7, 8, 20..30) and allowed
// by the firmware in force. Clears TrendPolling. No signal: "No Trend Recorder signals
// Available!" and false. The recorder calls it with 'U' and "01".
bool BuildTrendSignalList(char groupLetter, const QString& subLetters);

// The names the six signal lists show, in list order.
QStringList TrendSignalNames();

// The SignalTable entry of list item `item` (0-based), or nullptr when the item is not in the
// list or names no entry.
MonitorSignal* TrendListEntry(int item);

// The entry of channel k (1..6) by Trend.ChannelSignalPos, or nullptr when the channel has no
// signal (no-signal row, or a position outside the list).
MonitorSignal* ChannelEntry(int channel);
inline bool ChannelHasSignal(int channel) {
    return ChannelEntry(channel) != nullptr;
}

// The 1-based SignalTable position of the entry of channel k (0 without a signal).
int ChannelTablePosition(int channel);

// Converts the raw register value of the signal at SignalTable position (1-based) into its real
// value, stores it (as a 32-bit float) as the entry's last reading and returns it. Uses
// Trend.TrendFrequencyDivisor, Channels.SignalMaxFrequency and DriveRating.RatedCurrent. A zero
// Scale is a broken table: "Parameter table entry error!, NO. " + position, program ends.
double ScaleTrendValue(int position, uint16_t raw);

// Bit (DisplayType - 20) of value taken to the nearest integer: the state of a terminal signal.
double TerminalBit(const MonitorSignal& entry, double value);

struct PlotRange {
    double min = 0;
    double max = 0;
};

// The plotting range of a live reading by the entry's DisplayType (acquisition): 0 (Min, Max),
// 3 (0, SignalRatedCurrent), 4 (0, SignalMaxFrequency), 6 (0, SignalMaxVoltage), 7 (0, 50),
// 8 (0, 100), 20..30 (0, 1). False for a type the recorder does not plot.
bool LiveRange(const MonitorSignal& entry, PlotRange& range);

// The range of a stored sample (playback): 0..2 (Min, Max), 3 (0, SignalRatedCurrent),
// 4 (0, SignalMaxFrequency), 5 (0, Max), 6 (0, SignalMaxVoltage), 7 (0, RatedCurrent),
// 8 (0, 100), 20..31 (0, 1). False for other types (nothing is plotted).
bool StoredRange(const MonitorSignal& entry, PlotRange& range);

// The chart value of a reading in percent mode: the channel's custom range replaces min and max
// when its scaling box is ticked; then the percentage of the range (an integer for a range
// symmetric around 0; the minimum is not subtracted). realValues: the value unchanged.
double ChartValue(int channel, double min, double max, double value, bool realValues);

// Decimals of a signal's value labels by its Scale.
int ValueDecimals(float scale);

} // namespace voradi
