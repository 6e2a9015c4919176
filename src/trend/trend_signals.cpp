/*
 * Builds the recorder's signal list from the model's SignalTable and turns the entries' raw
 * readings into real and chart values. BuildTrendSignalList stores 1-based table positions in
 * Model.TrendSignalList. TrendListEntry, ChannelTablePosition and ChannelEntry map list items and
 * channels back through that list, returning nullptr or 0 for anything out of range.
 * ScaleTrendValue converts raw 16-bit readings, and LiveRange, StoredRange and ChartValue supply
 * the ranges and percentages the chart plots.
 */
#include "trend/trend_signals.h"

#include "model/state.h"
#include "model/user_interface.h"
#include "trend/trend_line.h"
#include "trend/trend_messages.h"
#include "trend/trend_state.h"

#include <cmath>

namespace voradi {
namespace {

constexpr int kPercentBase = 100;

bool AdmittedDisplayType(int type) {
    // Types 1, 2, 5 and 31 are left out of the list even though StoredRange accepts them.
    return type == 0 || type == 3 || type == 4 || type == 6 || type == 7 || type == 8 ||
           (type >= 20 && type <= 30);
}

MonitorSignal* SignalAt(int position) {
    // Positions are bounded by both SignalCount and kMaxSignals.
    if (position < 1 || position > Model.SignalCount || position > kMaxSignals) return nullptr;
    return Model.SignalTable[position - 1].get();
}

} // namespace

bool BuildTrendSignalList(char groupLetter, const QString& subLetters) {
    TrendLineCleared(false);
    Model.TrendSignalCount = 0;
    const int mode = Project.ControlModeIndex;
    const int firmware = Project.FirmwareIndex;
    const int capacity = static_cast<int>(Model.TrendSignalList.size());
    // Stops when the list array is full; any further matching signals are left out without a
    // message.
    for (int i = 1; i <= Model.SignalCount && Model.TrendSignalCount < capacity; ++i) {
        const MonitorSignal* e = SignalAt(i);
        if (!e || e->GroupLetter != groupLetter) continue;
        if (!subLetters.contains(QLatin1Char(e->SubLetter))) continue;
        // A control mode outside 0..3 admits no signal at all.
        if (mode < 0 || mode > 3 || e->InMode[mode] == 0) continue;
        if (!AdmittedDisplayType(e->Kind)) continue;
        // A firmware index outside 0..255 admits no signal.
        if (firmware < 0 || firmware > 255 || !e->FirmwareSet.test(static_cast<size_t>(firmware))) continue;
        Model.TrendSignalList[Model.TrendSignalCount++] = static_cast<uint16_t>(i);
    }
    if (Model.TrendSignalCount == 0) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoTrendSignals));
        return false;
    }
    return true;
}

QStringList TrendSignalNames() {
    QStringList names;
    for (int i = 0; i < Model.TrendSignalCount; ++i) {
        const MonitorSignal* e = TrendListEntry(i);
        names << (e ? e->Name : QString());
    }
    return names;
}

MonitorSignal* TrendListEntry(int item) {
    if (item < 0 || item >= Model.TrendSignalCount) return nullptr;
    return SignalAt(Model.TrendSignalList[item]);
}

int ChannelTablePosition(int channel) {
    if (channel < 1 || channel > kTrendChannels) return 0;
    // A ChannelSignalPos of 0 gives item -1, which means no signal.
    const int item = Trend.ChannelSignalPos[channel - 1] - 1;
    if (item < 0 || item >= Model.TrendSignalCount) return 0;
    const int position = Model.TrendSignalList[item];
    const MonitorSignal* e = SignalAt(position);
    // A negative Scale marks the no-signal row, which gives 0.
    return e && e->Scale >= 0 ? position : 0;
}

MonitorSignal* ChannelEntry(int channel) {
    const int position = ChannelTablePosition(channel);
    return position > 0 ? SignalAt(position) : nullptr;
}

double ScaleTrendValue(int position, uint16_t raw) {
    MonitorSignal* e = SignalAt(position);
    if (!e) return 0;
    const double s = e->Scale;
    // EndProgram is called on a zero Scale before any division by it.
    if (s == 0) EndProgram(QLatin1String(msg::kTrendTableEntryError) + QString::number(position));
    // A reading counts as negative only when bit 15 is set and the entry allows negative values; m
    // is then its magnitude: raw 65526 gives m 10, so with Scale 10 the result is -1.0.
    const bool negative = raw >= 0x8000 && e->MinValue < 0;
    const double m = 65536.0 - raw;
    const int type = e->Kind;
    double value = 0;
    if (type == 4) {
        const int divisor = Trend.TrendFrequencyDivisor;
        if (negative) {
            // A zero divisor falls back to 10 for negative frequencies.
            value = m / (divisor != 0 ? divisor : 10); // a negative frequency shows as its magnitude
        } else if (divisor == 10 || divisor == 100) {
            value = raw / static_cast<double>(divisor);
        } else if (divisor == 30000) {
            // For example, raw 15000 with a maximum frequency of 60 gives 30.0.
            value = raw / 30000.0 * Channels.SignalMaxFrequency;
        } else {
            value = raw / 10.0;
        }
    } else if (negative) {
        value = -m / s;
    } else if (type == 7) {
        // raw × RatedCurrent / 8192: raw 4096 with a rated current of 10 gives 5.0.
        value = raw / (8192.0 / DriveRating.RatedCurrent);
    } else {
        value = raw / s;
    }
    const int mode =
        Project.ControlModeIndex >= 0 && Project.ControlModeIndex <= 3 ? Project.ControlModeIndex : 0;
    e->ModeValues[mode] = static_cast<float>(value);
    // The stored float is returned, so the result carries float precision.
    return e->ModeValues[mode];
}

double TerminalBit(const MonitorSignal& entry, double value) {
    const int bit = entry.Kind - 20;
    if (bit < 0 || bit > 15) return 0;
    // For example, Kind 22 with value 5 (binary 101) reads bit 2, which gives 1.
    const long long whole = std::llround(value);
    return static_cast<double>((whole >> bit) & 1);
}

bool LiveRange(const MonitorSignal& e, PlotRange& r) {
    const int type = e.Kind;
    // Unlike StoredRange, type 7 here is 0..50 and types 1, 2, 5 and 31 are refused.
    if (type == 0)
        r = {e.MinValue, e.MaxValue};
    else if (type == 3)
        r = {0, Channels.SignalRatedCurrent};
    else if (type == 4)
        r = {0, Channels.SignalMaxFrequency};
    else if (type == 6)
        r = {0, Channels.SignalMaxVoltage};
    else if (type == 7)
        r = {0, 50};
    else if (type == 8)
        r = {0, 100};
    else if (type >= 20 && type <= 30)
        r = {0, 1};
    else
        return false;
    return true;
}

bool StoredRange(const MonitorSignal& e, PlotRange& r) {
    const int type = e.Kind;
    if (type >= 0 && type <= 2)
        r = {e.MinValue, e.MaxValue};
    else if (type == 3)
        r = {0, Channels.SignalRatedCurrent};
    else if (type == 4)
        r = {0, Channels.SignalMaxFrequency};
    else if (type == 5)
        r = {0, e.MaxValue};
    else if (type == 6)
        r = {0, Channels.SignalMaxVoltage};
    else if (type == 7)
        r = {0, DriveRating.RatedCurrent};
    else if (type == 8)
        r = {0, 100};
    else if (type >= 20 && type <= 31)
        r = {0, 1};
    else
        return false;
    return true;
}

double ChartValue(int channel, double min, double max, double value, bool realValues) {
    if (realValues) return value;
    if (channel >= 1 && channel <= kTrendChannels && Trend.Setup[channel - 1].ScaleActive) {
        min = Trend.CustomScaleMin[channel - 1];
        max = Trend.CustomScaleMax[channel - 1];
    }
    if (-max == min) {
        // A symmetric range gives a rounded percentage of max: range -50..50 with value 25 gives
        // 50.
        if (max == 0) return 0;
        return std::nearbyint(kPercentBase * value / max * 100.0 / 100.0); // halves to even
    }
    if (max == min) return 0;
    // Otherwise min is not subtracted: range 10..60 with value 35 gives 100 × 35 / 50 = 70.
    return kPercentBase * value / (max - min) * 100.0 / 100.0;
}

int ValueDecimals(float scale) {
    // The bounds are strict: a Scale of exactly 10 gives one decimal, and exactly 100 gives two.
    if (scale > 1000) return 4;
    if (scale > 100) return 3;
    if (scale > 10) return 2;
    if (scale > 1) return 1;
    return 0;
}

} // namespace voradi
