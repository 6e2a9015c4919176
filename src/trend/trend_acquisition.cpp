/*
 * Runs live trend acquisition. StartTrendingCommand checks the mode and channel setup, clears the
 * chart, reads the base scaling registers and then enters RunLoop. RunLoop reads one channel per
 * pass, cycling through all six, plots each value and, while recording, appends a sample every
 * TrendSampleEvery full cycles. All state is shared through the global Trend, Channels, Link and
 * Comm records. The loop ends when TrendStopRequest is set, which StopTrendingCommand and
 * TrendWindowClosing do before calling Wake. The remaining functions are UI handlers that keep the
 * sample rate, trigger and elapsed-time fields consistent.
 */
#include "trend/trend_acquisition.h"

#include "link/register_access.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "monitor/line_sharing.h"
#include "trend/trend_file.h"
#include "trend/trend_line.h"
#include "trend/trend_messages.h"
#include "trend/trend_playback.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace voradi {
namespace {

constexpr std::array<const char*, 5> kSampleRateTexts = {"Ultra Fast", "Fast", "Medium", "Slow",
                                                         "Ultra Slow"};

void Inform(const char* text) {
    ShowMessage(BoxKind::Information, QLatin1String(text));
}

bool NetworkMode() {
    return Comm.ConnectionType >= 1;
}

// The scaling values of channel k (1..6) for its conversion.
void UseChannelScaling(int k) {
    // ReadChannel calls this before every conversion, so the shared single-signal fields hold
    // channel k's values while it is scaled.
    Trend.TrendFrequencyDivisor = static_cast<uint16_t>(Channels.ChannelFrequencyDivisor[k - 1]);
    Channels.SignalMaxFrequency = Channels.ChannelMaxFrequency[k - 1];
    Channels.SignalMaxVoltage = Channels.ChannelMaxVoltage[k - 1];
    Channels.SignalRatedCurrent = Channels.ChannelRatedCurrent[k - 1];
}

void LogStart() {
    // The log entry depends on the state: not recording logs one message, items 0..4 log the
    // preset's text, and any other item (such as 5) logs the custom value.
    if (Trend.TrendRecording == 0) return LogEvent(QLatin1String(msg::kLogStartNotRecording));
    if (Trend.SampleItem >= 0 && Trend.SampleItem < static_cast<int>(kSampleRateTexts.size()))
        return LogEvent(QLatin1String(msg::kLogStartRecording) +
                        QLatin1String(kSampleRateTexts[Trend.SampleItem]));
    LogEvent(QLatin1String(msg::kLogStartCustomRate) + QString::number(Trend.SampleDialogValue));
}

enum BaseValue { MaxFrequency, RatedCurrent, MaxVoltage };

struct BaseRegister {
    uint16_t reg;
    BaseValue value;
    float fallback;
};

// The registers are read in this order. When one fails, its fallback is stored, the registers
// before it keep their read values and the later ones are left untouched.
constexpr std::array<BaseRegister, 3> kBaseRegisters{{
    {RegMaxOutputFrequency, MaxFrequency, 60.0f},
    {RegMotorRatedCurrent, RatedCurrent, 100.0f},
    {RegMaxOutputVoltage, MaxVoltage, 460.0f},
}};

void SetBaseValue(BaseValue which, int channel, float value) {
    std::array<float, 6>& target = which == MaxFrequency   ? Channels.ChannelMaxFrequency
                                   : which == RatedCurrent ? Channels.ChannelRatedCurrent
                                                           : Channels.ChannelMaxVoltage;
    // Channel 0 fills all six slots; it is used when one station serves every channel.
    if (channel == 0)
        target.fill(value);
    else
        target[channel - 1] = value;
}

void StopStarting() {
    // The start is aborted: the stop is flagged, the trigger is disarmed, the view is told the
    // base values failed and a warning is shown.
    Trend.TrendStopRequest = 1;
    Trend.TrendKeypadRequest = 0; // RestoreStoppedControls
    Trend.TriggerArmed = 0;
    View().AcquisitionEnded(TrendEnd::BaseValuesFailed);
    ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendCommFailed));
}

// Reads the three base registers of station into channel (0 = all six). False after a failure
// (its fallback set, the later registers not read).
bool ReadBaseValues(int station, int channel) {
    for (const BaseRegister& base : kBaseRegisters) {
        uint16_t value = 0;
        // A station outside 1..247 is treated like a failed read.
        if (station < 1 || station > 247 || !PollerReadRegister(static_cast<uint8_t>(station), base.reg, value)) {
            SetBaseValue(base.value, channel, base.fallback);
            return false;
        }
        // Raw values are in tenths; for example, a raw 600 gives 60.0.
        SetBaseValue(base.value, channel, static_cast<float>(value / 10.0));
    }
    return true;
}

bool ReadAllBaseValues() {
    if (!NetworkMode()) {
        if (ReadBaseValues(Comm.StationAddress, 0)) return true;
        StopStarting();
        return false;
    }
    // In network mode each channel with a signal reads its own station. Channels without a signal
    // are skipped and keep their earlier base values.
    for (int k = 1; k <= kTrendChannels; ++k) {
        if (!ChannelHasSignal(k)) continue;
        if (!ReadBaseValues(ChannelStation(k), k)) {
            StopStarting();
            return false;
        }
        Channels.ChannelFrequencyDivisor[k - 1] = 100;
    }
    return true;
}

// One read of channel k's register, scaled; false when the read failed.
bool ReadChannel(int k, double& value) {
    const MonitorSignal* e = ChannelEntry(k);
    const int station = ChannelStation(k);
    if (!e || station < 1 || station > 247) return false;
    // TrendStation and TrendReading are left holding the last station and raw value read.
    Trend.TrendStation = static_cast<uint16_t>(station);
    UseChannelScaling(k);
    uint16_t raw = 0;
    if (!ReadRegisterQuiet(static_cast<uint8_t>(station), e->Register, raw)) return false;
    Trend.TrendReading = raw;
    value = ScaleTrendValue(ChannelTablePosition(k), raw);
    return true;
}

// The trigger test of one pass; false when the pass must not run.
bool TriggerMet() {
    const int k = Trend.TriggerChannel;
    const MonitorSignal* e = ChannelEntry(k);
    double v = 0;
    if (!e || !ReadChannel(k, v)) return false;
    // Kinds 20..35 are reduced to a terminal bit before the level comparison.
    if (e->Kind >= 20 && e->Kind <= 35) v = TerminalBit(*e, v);
    const bool met = Trend.TriggerFalling != 0 ? v <= Trend.TriggerLevel : v >= Trend.TriggerLevel;
    // A single-shot trigger disarms as soon as it is met, so later passes skip the trigger test.
    if (met && Trend.SingleShot) Trend.TriggerArmed = 0;
    return met;
}

void PlotChannel(int k, double value) {
    const MonitorSignal* e = ChannelEntry(k);
    PlotRange range;
    // Without an entry or a live range, the value is neither stored nor plotted, and
    // ChannelLastValue keeps its previous value for the sample.
    if (!e || !LiveRange(*e, range)) return;
    if (e->Kind >= 20 && e->Kind <= 30) value = TerminalBit(*e, value);
    Trend.ChannelLastValue[k - 1] = value;
    View().PlotLive(k, range.min, range.max, value);
}

// While the keypad holds the line, the loop waits for it (instead of spinning through passes).
void WaitForLine() {
    if (TrendLineMayRead() || Link.KeypadOpen == 0) return;
    // The predicate also returns on a stop or keypad request, so the wait never outlasts either
    // one.
    WaitUntil([] {
        return TrendLineMayRead() || Link.KeypadOpen == 0 || Trend.TrendStopRequest != 0 ||
               Trend.TrendKeypadRequest != 0;
    });
}

TrendEnd RunLoop() {
    // c runs 1..6 and wraps (0 only before the first pass). A pass whose read is deferred steps c
    // back by one, so the same channel comes again: c = 3 becomes 2, and the next pass is 3 again;
    // c = 1 becomes 6, and the next pass wraps to 1.
    int c = 0;
    do {
        TrendLinePass(Trend.TrendKeypadRequest);
        QCoreApplication::processEvents();
        WaitForLine();
        Trend.PassEnabled = 1;
        // A failed trigger test disables the whole pass, so no column is added, no channel is read
        // and the cycle is not counted.
        if (Trend.TriggerArmed != 0 && TrendLineMayRead() && !TriggerMet()) Trend.PassEnabled = 0;
        c = c == 6 ? 1 : c + 1;
        if (TrendLineMayRead()) {
            if (Trend.PassEnabled != 0 && (c == 1 || c == Trend.TriggerChannel)) {
                View().BeginUpdate();
                Trend.ChartColumn = View().AddTimeColumn(TrendNow());
            }
            // At kMaxChartColumns the chart is cleared on channel 1 and the cycle counter is
            // reset, so a partly counted sample interval starts over.
            if (Trend.ChartColumn >= kMaxChartColumns && c == 1) {
                View().ClearChart();
                Trend.ChartColumn = View().AddTimeColumn(TrendNow());
                Trend.TrendCycleCounter = 0;
            }
        }
        if (Trend.PassEnabled != 0) {
            if (!ChannelHasSignal(c)) {
                // Channels without a signal contribute 0 to the recorded sample.
                Trend.ChannelLastValue[c - 1] = 0;
            } else if (TrendLineMayRead()) {
                double value = 0;
                if (ReadChannel(c, value)) {
                    // A stop found after a successful read returns at once, without the
                    // TrendLineEnds call that the normal exit makes.
                    if (Trend.TrendStopRequest != 0) {
                        Trend.TrendKeypadRequest = 0;
                        Trend.TriggerArmed = 0;
                        View().AcquisitionEnded(TrendEnd::StoppedAfterRead);
                        return TrendEnd::StoppedAfterRead;
                    }
                    PlotChannel(c, value);
                }
            } else {
                c = c == 1 ? 6 : c - 1; // the same channel next time
            }
        }
        if (c == 6 && Trend.ChartColumn >= kMaxChartColumns) Trend.ChartColumn = 0;
        // With TrendSampleEvery = 5, every fifth enabled pass over channel 6 appends a sample. A
        // deferred read on channel 6 moves c back to 5, so that cycle is not counted.
        if (Trend.PassEnabled != 0 && Trend.TrendRecording != 0 && c == 6) {
            ++Trend.TrendCycleCounter;
            if (Trend.TrendCycleCounter >= Trend.TrendSampleEvery) {
                AppendTrendSample(Trend.ChannelLastValue);
                Trend.TrendCycleCounter = 0;
            }
        }
        // Each pass over channel 6 ends the chart update and hands the line over before the next
        // cycle.
        if (c == 6) {
            View().EndUpdate();
            TrendLineHandOver();
        }
    } while (Trend.TrendStopRequest == 0);

    TrendLineEnds(Trend.TrendKeypadRequest);
    Trend.TriggerArmed = 0;
    View().AcquisitionEnded(TrendEnd::Normal);
    return TrendEnd::Normal;
}

} // namespace

double TriggerLevelOf(const QString& text) {
    // Only the first 10 characters are parsed, and unparsable text gives a level of 0.0.
    const std::optional<double> value = ParseTypedNumber(text.left(10));
    return value ? *value : 0.0;
}

int ChannelStation(int channel) {
    // Outside network mode every channel uses the one configured station.
    if (!NetworkMode()) return Comm.StationAddress;
    if (channel < 1 || channel > kTrendChannels) return 0;
    const QString& node = Trend.Setup[channel - 1].NodeText; // "Node 005"
    if (!node.startsWith(QLatin1String("Node "))) return 0;
    bool ok = false;
    // "Node 005" yields mid(5, 3) = "005", giving station 5. It is kept only if it lies between 1
    // and the number of network nodes; otherwise the result is 0.
    const int station = node.mid(5, 3).toInt(&ok);
    return ok && station >= 1 && station <= static_cast<int>(Link.NetworkNodes.size()) ? station : 0;
}

TrendEnd StartTrendingCommand() {
    if (NetworkMode() && Link.IsOnline != 0 && Link.NetworkScanned == 0) {
        Inform(msg::kScanNetworkFirst);
        View().AcquisitionEnded(TrendEnd::Refused);
        return TrendEnd::Refused;
    }
    if (Trend.AutoPlayback != 0) HomeCommand();
    // TrendLineStarts and the counter reset happen before the playback-only check, so they also
    // run when the start is refused.
    TrendLineStarts();
    Trend.TrendCycleCounter = 0;
    if (Trend.TrendPlaybackOnly()) {
        Inform(msg::kPlaybackOnly);
        View().AcquisitionEnded(TrendEnd::Refused);
        return TrendEnd::Refused;
    }
    // The trigger item is clamped to 0..kTrendChannels, and 0 means no trigger channel.
    Trend.TriggerChannel = static_cast<uint16_t>(std::clamp(Trend.TriggerItem, 0, kTrendChannels));
    Trend.TriggerLevel = TriggerLevelOf(Trend.TriggerLevelText);
    Trend.TrendStopRequest = 0;
    for (int k = 0; k < kTrendChannels; ++k)
        Trend.ChannelSignalPos[k] = Trend.Setup[k].SignalItem + 1;

    Trend.TriggerArmed = 0;
    if (Trend.TriggerChannel > 0) {
        // A trigger on a channel without a signal is reported but leaves the trigger unarmed, and
        // acquisition still starts.
        if (!ChannelHasSignal(Trend.TriggerChannel))
            Inform(msg::kTriggerChannelOff);
        else
            Trend.TriggerArmed = 1;
    }
    Trend.ElapsedHours = Trend.ElapsedMinutes = Trend.ElapsedSeconds = 0;
    View().BeginUpdate();
    View().ClearChart();
    Trend.ChartColumn = 0;

    bool anySignal = false;
    for (int k = 1; k <= kTrendChannels; ++k)
        anySignal = anySignal || ChannelHasSignal(k);
    if (!anySignal) {
        View().EndUpdate();
        Inform(msg::kNoSignalsSelected);
        Trend.TrendStopRequest = 1;
        Trend.TriggerArmed = 0;
        View().AcquisitionEnded(TrendEnd::NoSignals);
        return TrendEnd::NoSignals;
    }
    View().AcquisitionStarted();
    const double now = TrendNow();
    // The time axis covers the span from now to now + TrendTimeSpan.
    Trend.ChartWindowMin = Trend.AxisMin = now;
    Trend.ChartWindowMax = Trend.AxisMax = now + Trend.TrendTimeSpan;
    View().SetTimeAxis(Trend.AxisMin, Trend.AxisMax);
    LogStart();

    // StopStarting has already reported the failure and ended the acquisition, so only the chart
    // update is closed here.
    if (!ReadAllBaseValues()) {
        View().EndUpdate();
        return TrendEnd::BaseValuesFailed;
    }
    // After the base reads, every channel's divisor is reset to 100.
    Trend.TrendFrequencyDivisor = 100;
    Channels.ChannelFrequencyDivisor.fill(100);
    Trend.PlaybackLoaded = 0;
    View().EndUpdate();
    TrendLinePrepared(); // an open keypad goes first
    return RunLoop();
}

void StopTrendingCommand() {
    Trend.TrendDemoRunning = 0;
    LogEvent(QLatin1String(msg::kLogStopTrend));
    TrendLineCleared(true);
    // This sets the flag that RunLoop and WaitForLine's predicate test, then calls Wake.
    Trend.TrendStopRequest = 1;
    Wake();
}

void TrendWindowClosing() {
    Trend.TrendStopRequest = 1;
    TrendLineCleared(true);
    Wake();
}

void SampleRateChanged(int item) {
    Trend.SampleItem = item;
    // Items 0..4 sample every 1, 5, 10, 15 or 20 cycles; item 2, for example, samples every 10th
    // cycle. Item 5 uses the stored custom rate, and anything else falls back to 10.
    static constexpr std::array<uint16_t, 5> kEvery = {1, 5, 10, 15, 20};
    if (item >= 0 && item < 5)
        Trend.TrendSampleEvery = kEvery[item];
    else if (item == 5)
        Trend.TrendSampleEvery = Link.TrendCustomSampleRate;
    else
        Trend.TrendSampleEvery = 10;
}

void CustomSampleRateAccepted(uint16_t n) {
    // A zero entry is stored as 1. The new rate takes effect at once only while the custom item is
    // selected.
    if (n == 0) n = 1;
    Trend.SampleDialogValue = n;
    Link.TrendCustomSampleRate = n;
    if (Trend.SampleItem == 5) Trend.TrendSampleEvery = n;
}

QString TriggerLevelEntered(const QString& text) {
    Trend.TriggerLevel = TriggerLevelOf(text);
    // The level is stored and shown with two decimals, so unparsable text becomes "0.00".
    Trend.TriggerLevelText = QString::number(Trend.TriggerLevel, 'f', 2);
    return Trend.TriggerLevelText;
}

void TriggerEdgeChanged(int item) {
    Trend.TriggerFalling = item == 1 ? 1 : 0;
}

void TriggerChannelChanged(int item) {
    Trend.TriggerItem = item;
    // Clearing the trigger while polling only disarms it and keeps TriggerChannel. Clearing it
    // while idle resets TriggerChannel.
    if (item == 0) {
        if (Link.TrendPolling != 0)
            Trend.TriggerArmed = 0;
        else
            Trend.TriggerChannel = 0;
        return;
    }
    // Choosing a channel with no signal (SignalItem <= 0) disarms the trigger; nothing here arms
    // it.
    if (item >= 1 && item <= kTrendChannels && Trend.Setup[item - 1].SignalItem <= 0) Trend.TriggerArmed = 0;
}

void ElapsedTimeTick() {
    if (Link.TrendPolling == 0) return;
    // Time counts only while polling. Seconds roll over at 60 into minutes, and minutes into
    // hours.
    if (++Trend.ElapsedSeconds >= 60) {
        Trend.ElapsedSeconds = 0;
        if (++Trend.ElapsedMinutes >= 60) {
            Trend.ElapsedMinutes = 0;
            ++Trend.ElapsedHours;
        }
    }
}

QString ElapsedTimeText() {
    // The text reads HH:MM.SS, so 1 h 2 min 5 s gives "01:02.05"; hours above 99 show more digits.
    auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(Trend.ElapsedHours) + QLatin1Char(':') + two(Trend.ElapsedMinutes) + QLatin1Char('.') +
           two(Trend.ElapsedSeconds);
}

} // namespace voradi
