/*
 * Loads a recorded trend file into the chart and moves the chart's time window through its
 * samples. PlaybackCommand picks the source, LoadFile validates it, AdoptTrendFileModel switches
 * the project to the file's firmware and drive type, and LoadTrendPlayback selects each channel's
 * signal and hands BuildPlotData's curves to the view. BuildPlotData sets ChartWindowMin/Max and
 * PlaybackEndTime, and the navigation commands and the automatic-playback tick use them as bounds
 * when they shift AxisMin/AxisMax. These commands act only once a load has set
 * Trend.PlaybackLoaded.
 */
#include "trend/trend_playback.h"

#include "model/data_model.h"
#include "model/event_log.h"
#include "model/flash_file.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "trend/trend_messages.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"

#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace voradi {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// One millionth of a day is 0.0864 s, the fixed spacing between consecutive samples whose times
// carry no milliseconds.
constexpr double kLineStep = 0.000001 * kSecondsPerDay; // samples without milliseconds
// 43,200,000 ms is the threshold that separates a midnight rollover from a clock correction in
// BuildPlotData.
constexpr int64_t kHalfDayMs = 12 * 3600 * 1000;

// Every window move goes through here, so Trend's stored axis and the view's axis stay equal.
void SetAxis(double min, double max) {
    Trend.AxisMin = min;
    Trend.AxisMax = max;
    View().SetTimeAxis(min, max);
}

void Shift(double seconds) {
    SetAxis(Trend.AxisMin + seconds, Trend.AxisMax + seconds);
}

bool MayGoForward() {
    // A negative end time means no last sample is known, so forward moves are not limited;
    // otherwise the window's right edge must not already be past the last sample.
    return Trend.PlaybackEndTime < 0 || Trend.AxisMax <= Trend.PlaybackEndTime;
}

void EndAutoPlayback() {
    Trend.AutoPlayback = 0;
    View().AutoPlaybackChanged();
}

double DaySeconds(const QDate& date) {
    // Seconds since the epoch of the date's midnight in UTC; a date one day after the epoch gives
    // 86400.0.
    return static_cast<double>(QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch()) / 1000.0;
}

void SelectSignalItems(int item) {
    // Callers pass 0, which puts every channel on the no-signal row.
    for (TrendChannelSetup& setup : Trend.Setup)
        setup.SignalItem = item;
    View().SetupChanged();
}

void Inform(const char* text) {
    ShowMessage(BoxKind::Information, QLatin1String(text));
}

QString ModificationDate(const QString& path) {
    // Same date rule as TrendFileDate, but formatted month/day/year for the window caption.
    const QDateTime modified = QFileInfo(path).lastModified();
    return (modified.isValid() ? modified.date() : QDate::currentDate())
        .toString(QStringLiteral("MM/dd/yyyy"));
}

// Every signal item of the file is in the project's list (now of the file's model); otherwise the
// signal-line error with OK and Cancel, and nothing loads.
bool SignalsFitTheList(const TrendFileData& data) {
    // The loop stops at the first item outside the list. The box's answer is not read, so OK and
    // Cancel both end the load with false. The loading window is closed before the box is shown.
    for (int item : data.signalItems) {
        if (item >= 0 && item < Model.TrendSignalCount) continue;
        View().CloseLoadWindow();
        ShowMessage(BoxKind::Confirmation,
                    QLatin1String(msg::kTrendSignalLineError) + QString::number(data.signalsLine).left(6) +
                        QLatin1String(msg::kTrendLineErrorEnd),
                    Buttons::OkCancel);
        return false;
    }
    return true;
}

// Validation, adoption and plotting of one file; the loading window is open on entry.
void LoadFile(const QString& path, const QString& captionName, const QString& logText, bool noDataOnFailure) {
    TrendFileData data;
    // ValidateTrendFile fills data and writes the file's line count into Trend.TrendDataLineCount,
    // which the check below reads.
    const bool valid = ValidateTrendFile(path, 0, Trend.TrendDataLineCount, &data);
    // A valid file without data lines always gets the no-data box. An invalid file gets it only
    // when noDataOnFailure is set: true for a file from disk, false for the temporary recording.
    if (!valid || Trend.TrendDataLineCount < 1) {
        View().CloseLoadWindow();
        if (valid || noDataOnFailure) Inform(msg::kFileContainsNoData);
        return;
    }
    View().SetCaption(QLatin1String(msg::kTrendCaption) + captionName + QStringLiteral(" : ") +
                      ModificationDate(path));
    // The signal check runs only after the adoption, because the adoption can rebuild the signal
    // list.
    if (AdoptTrendFileModel(data) && SignalsFitTheList(data)) {
        View().ShowLoadWindow();
        // The flag is raised before plotting and lowered again when LoadTrendPlayback fails, so
        // navigation stays off after a failed plot.
        Trend.PlaybackLoaded = 1;
        LogEvent(logText);
        if (!LoadTrendPlayback(data, TrendFileDate(path))) Trend.PlaybackLoaded = 0;
    }
    // Reached on every path past the validation, so the loading window never stays open.
    View().CloseLoadWindow();
}

} // namespace

// --- Navigation -------------------------------------------------------------------------------

void FastReverseCommand() {
    if (Trend.PlaybackLoaded != 0 && Trend.AxisMin > Trend.ChartWindowMin) Shift(-1.0);
}

void ReverseCommand() {
    if (Trend.PlaybackLoaded != 0 && Trend.AxisMin > Trend.ChartWindowMin) Shift(-0.1);
}

void ForwardCommand() {
    if (Trend.PlaybackLoaded != 0 && MayGoForward()) Shift(0.1);
}

void FastForwardCommand() {
    if (Trend.PlaybackLoaded != 0 && MayGoForward()) Shift(1.0);
}

void HomeCommand() {
    // While automatic playback runs, Home only stops it and leaves the window where it is; a
    // second Home returns the window to the first sample.
    if (Trend.AutoPlayback != 0) return EndAutoPlayback();
    if (Trend.PlaybackLoaded != 0) SetAxis(Trend.ChartWindowMin, Trend.ChartWindowMax);
}

void AutomaticPlaybackCommand() {
    if (Trend.PlaybackLoaded == 0) return;
    Trend.AutoPlayback = Trend.AutoPlayback != 0 ? 0 : 1;
    View().AutoPlaybackChanged();
}

int PlaybackBarChange(int position) {
    if (Trend.TrendDataLineCount <= 0 || Trend.PlaybackLoaded == 0) return 0;
    View().ShowSampleCount(position);
    // Positions map linearly from the first sample to the last. With window min 100, end 200, 50
    // lines and position 25, the window starts at 100 + 100 / 50 × 25 = 150 and spans
    // TrendTimeSpan.
    const double m = Trend.ChartWindowMin +
                     (Trend.PlaybackEndTime - Trend.ChartWindowMin) / Trend.TrendDataLineCount * position;
    SetAxis(m, m + Trend.TrendTimeSpan);
    return position;
}

int PlaybackTimerInterval() {
    const int speed = std::clamp(Trend.PlaybackSpeed, 1, 20);
    // The clamp keeps the interval between 500 ms (speed 1) and 25 ms (speed 20).
    return Trend.AutoPlayback != 0 ? 525 - 25 * speed : 250;
}

void AutoPlaybackTick() {
    if (Trend.AutoPlayback == 0) return;
    bool anyShown = false;
    // A channel counts only when it has a signal and its Visible flag is set.
    for (int k = 1; k <= kTrendChannels; ++k)
        anyShown = anyShown || (ChannelHasSignal(k) && Trend.Setup[k - 1].Visible);
    if (!anyShown) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoPlaybackSignals));
        return EndAutoPlayback();
    }
    // Once the right edge has passed a known last sample, HomeCommand ends automatic playback, and
    // the window stays at the end.
    if (Trend.PlaybackEndTime >= 0 && Trend.PlaybackEndTime < Trend.AxisMax) return HomeCommand();
    Shift(0.1);
}

// --- Loading ----------------------------------------------------------------------------------

QDate TrendFileDate(const QString& path) {
    const QDateTime modified = QFileInfo(path).lastModified();
    // Falls back to today when the file's modification time is invalid.
    return modified.isValid() ? modified.date() : QDate::currentDate();
}

bool AdoptTrendFileModel(const TrendFileData& data) {
    // The channel ranges are reset from the drive rating before the model check, so a file of the
    // current model also gets them; 60.0 is the fixed maximum frequency.
    Channels.SignalRatedCurrent = DriveRating.RatedCurrent;
    Channels.SignalMaxVoltage = DriveRating.RatedVoltage;
    Channels.SignalMaxFrequency = 60.0f;
    // Same flash number and drive type code: nothing else changes and no flash file is loaded.
    if (data.flashNumber == Project.FlashNumber && data.driveTypeCode == Project.DriveTypeCode) return true;

    int firmware = -1;
    // Null slots are skipped; if several entries match, the last one wins.
    for (int i = 0; i < Model.FirmwareCount; ++i)
        if (Model.FirmwareList[i] && Model.FirmwareList[i]->FlashNumber == data.flashNumber) firmware = i;
    int driveType = -1;
    for (int i = 0; i < Model.DriveTypeCount; ++i)
        if (Model.DriveTypeList[i] && Model.DriveTypeList[i]->DriveTypeCode == data.driveTypeCode)
            driveType = i;
    // Firmware is checked first, so an unknown firmware hides an unknown drive type.
    if (firmware < 0) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendFlashNotSupported));
        return false;
    }
    if (driveType < 0) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendInverterNotSupported));
        return false;
    }
    // Both the current and the selection indices are set before the model is rebuilt, and the
    // channel ranges are copied from DriveRating again after the rebuild.
    Project.FlashNumber = static_cast<uint16_t>(data.flashNumber);
    Project.FirmwareIndex = firmware;
    Project.DriveTypeIndex = driveType;
    Project.DriveTypeCode = data.driveTypeCode;
    Project.SelectionFirmwareIndex = firmware;
    Project.SelectionDriveTypeIndex = driveType;
    Trend.TrendListFirmwareIndex = static_cast<uint16_t>(firmware);
    RebuildDataModel(true);
    Channels.SignalRatedCurrent = DriveRating.RatedCurrent;
    Channels.SignalMaxVoltage = DriveRating.RatedVoltage;
    Channels.SignalMaxFrequency = 60.0f;
    // Channels move to item 0 only when a list could be built.
    if (BuildTrendSignalList('U', QStringLiteral("01"))) SelectSignalItems(0);
    if (!FirmwareNeedsFlashFile()) return true;
    // When the flash file fails, the model is rebuilt again and false is returned, so nothing is
    // plotted, yet the project stays switched to the file's model.
    const bool loaded = LoadFlashFile(FlashFileName(Project.FlashNumber), 1);
    if (!loaded) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendFlashNotActivated));
        RebuildDataModel(true);
    }
    // The list is rebuilt after the flash step whether or not the flash file loaded.
    BuildTrendSignalList('U', QStringLiteral("01"));
    SelectSignalItems(0);
    return loaded;
}

TrendPlotData BuildPlotData(const TrendFileData& data, const QDate& dateBase, bool realValues) {
    TrendPlotData plot;
    const size_t n = data.values.size();
    // With no samples, the chart window and PlaybackEndTime keep their previous values.
    if (n == 0) return plot;
    const double base = DaySeconds(dateBase);
    plot.x.resize(n);
    if (data.millisecondTimes) {
        // Each sample at its own time. A time more than 12 hours earlier than the one before
        // means the next day. A smaller step back is the clock being corrected (or summer time
        // ending): the samples after it follow on from the one before, by the size of the step,
        // so the chart runs forward without a day-long gap.
        int64_t dayOffset = 0, correction = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && data.timeMs[i] < data.timeMs[i - 1]) {
                const int64_t back = data.timeMs[i - 1] - data.timeMs[i];
                // For example, 23:59:59.500 followed by 00:00:00.200 steps back almost 86,400 s
                // and adds a day; a step back of 3,600,000 ms only adds to correction.
                if (back > kHalfDayMs)
                    dayOffset += 86400000;
                else
                    correction += back;
            }
            plot.x[i] = static_cast<double>(data.timeMs[i] + dayOffset + correction) / 1000.0;
        }
        // After one midnight crossing, dayOffset is 86,400,000, so every sample moves back by
        // 86,400 s: the samples before midnight land on the day before dateBase.
        const double shift = base - static_cast<double>(dayOffset) / 1000.0; // last sample on dateBase
        for (double& x : plot.x)
            x += shift;
    } else {
        // The start time comes from the first sample only when its timeChars is 8; otherwise the
        // samples start at dateBase's midnight.
        const double first = base + (data.timeChars[0] == 8 ? data.timeMs[0] / 1000.0 : 0.0);
        for (size_t i = 0; i < n; ++i)
            plot.x[i] = first + static_cast<double>(i) * kLineStep;
    }
    // The chart window starts at the first sample and spans TrendTimeSpan; PlaybackEndTime is the
    // last sample.
    Trend.ChartWindowMin = plot.x.front();
    Trend.ChartWindowMax = plot.x.front() + Trend.TrendTimeSpan;
    Trend.PlaybackEndTime = plot.x.back();

    for (int k = 1; k <= kTrendChannels; ++k) {
        // Items of 0 or below draw no curve, and that channel's plotted flag keeps its default.
        if (data.signalItems[k - 1] <= 0) continue;
        const MonitorSignal* e = ChannelEntry(k);
        PlotRange range;
        if (!e || !StoredRange(*e, range)) continue;
        // Kinds 20..31 are terminal signals: each value is rounded to a whole number before
        // ChartValue turns it into a chart value.
        const bool terminal = e->Kind >= 20 && e->Kind <= 31;
        std::vector<double>& y = plot.y[k - 1];
        y.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const double value = terminal ? std::nearbyint(data.values[i][k - 1]) : data.values[i][k - 1];
            y[i] = ChartValue(k, range.min, range.max, value, realValues);
        }
        plot.plotted[k - 1] = true;
        plot.rangeMax[k - 1] =
            !realValues && Trend.Setup[k - 1].ScaleActive ? Trend.CustomScaleMax[k - 1] : range.max;
    }
    return plot;
}

bool LoadTrendPlayback(const TrendFileData& data, const QDate& dateBase) {
    // The file's signals, each checked against the list of the project (now the file's model).
    if (!SignalsFitTheList(data)) return false;
    for (int k = 0; k < kTrendChannels; ++k) {
        Trend.Setup[k].SignalItem = data.signalItems[k];
        Trend.Setup[k].Visible = data.signalItems[k] != 0;
        // ChannelSignalPos holds item + 1, and ChannelTablePosition subtracts the 1 again.
        Trend.ChannelSignalPos[k] = data.signalItems[k] + 1;
    }
    View().SetupChanged();
    // The count is shown before it is capped at kMaxTrendSamples.
    View().ShowSampleCount(Trend.TrendDataLineCount);
    Trend.TrendDataLineCount = std::min(Trend.TrendDataLineCount, kMaxTrendSamples);
    Trend.ChartColumn = 0;
    View().ClearChart();
    // A zero count ends here, after the chart was cleared and the setup above applied.
    if (Trend.TrendDataLineCount == 0) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kDataFileNoInformation));
        return false;
    }
    bool anySignal = false;
    for (int item : data.signalItems)
        anySignal = anySignal || item != 0;
    if (anySignal) {
        const TrendPlotData plot = BuildPlotData(data, dateBase, Trend.RealValues);
        View().LoadProgress(100);
        View().ShowPlayback(plot);
        // ChartColumn becomes the index of the last sample.
        Trend.ChartColumn = static_cast<int32_t>(plot.x.size()) - 1;
    }
    // Runs even when no channel had a signal, using the window left by the last BuildPlotData.
    SetAxis(Trend.ChartWindowMin, Trend.ChartWindowMax);
    return true;
}

void PlaybackCommand() {
    if (Trend.TrendDemoRunning != 0) Trend.TrendDemoRunning = 0;
    // Called before AutoPlayback is cleared: a running automatic playback is ended with a view
    // notice; otherwise the window returns to the start.
    HomeCommand();
    Trend.MillisecondTimes = 0;
    Trend.AutoPlayback = 0;
    View().PlaybackBusy(true);
    // Answer 1 plays back TrendTempFile, answer 2 a file the user picks; any other answer loads
    // nothing.
    switch (View().ChooseTrendSource()) {
    case 1: {
        const QString temp = TrendTempFile();
        if (!QFileInfo(temp).isFile()) {
            Inform(msg::kDataFileMissing);
            break;
        }
        // The running recording is closed and switched off before its temporary file is read.
        if (Trend.TrendRecording != 0) CloseRecordingFile();
        Trend.TrendRecording = 0;
        View().RecordingChanged();
        Trend.TrendStopRequest = 0;
        View().ShowLoadWindow();
        LoadFile(temp, QLatin1String(msg::kTrendTempFileName), QLatin1String(msg::kLogLoadTempPlayback),
                 false);
        break;
    }
    case 2: {
        if (Trend.TrendRecording != 0) {
            // The file's drive model could change the signal lists under the running recording.
            Inform(msg::kRecorderOnNoOpen);
            break;
        }
        const QString path = Ui().ChooseOpenFile(QLatin1String(msg::kTrendOpenTitle),
                                                 QLatin1String(msg::kTrendFilter), QStringLiteral("*.NVO"));
        // An empty path means the dialog was cancelled.
        if (path.isEmpty()) {
            View().CloseLoadWindow();
            break;
        }
        Trend.TrendStopRequest = 0;
        View().ShowLoadWindow();
        LoadFile(path, QFileInfo(path).fileName(), QLatin1String(msg::kLogLoadPlayback) + path, true);
        break;
    }
    default:
        break;
    }
    // Both calls run on every path, including a cancelled choice.
    View().PlaybackBusy(false);
    View().RecordingChanged();
}

} // namespace voradi
