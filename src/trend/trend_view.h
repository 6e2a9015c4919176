// The trend recorder window as its logic sees it.
//
// The acquisition loop, the recorder commands and the playback reach the chart and the window's
// controls only through the TrendView installed with SetTrendView(); the window implements it,
// tests install a recording double. Every method has a harmless default, so logic runs headless.
//
// Times on the chart's X axis are seconds since 1970-01-01T00:00:00 local wall-clock time, as a
// double (TrendNow()).
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace voradi {

// Why an acquisition ended: the window puts its controls back accordingly.
enum class TrendEnd {
    Refused,          // a start check failed before anything changed
    NoSignals,        // "No signal(s) selected!"
    BaseValuesFailed, // the start's base-value read failed (stopped state)
    StoppedAfterRead, // the stop request came while a read waited
    Normal,           // the loop ended (Stop, full or failing recording, closing)
};

// One loaded trend file, ready for the chart: one X value per point, and per channel its chart
// values (percent or real) or nothing when the channel is not plotted.
struct TrendPlotData {
    std::vector<double> x;
    std::array<std::vector<double>, 6> y{};
    std::array<bool, 6> plotted{};
    std::array<double, 6> rangeMax{}; // the max of each channel's range (range labels)
};

class TrendView {
public:
    virtual ~TrendView() = default;

    // --- Chart ---
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {} // ends the update and repaints
    virtual void ClearChart() { columns_ = 0; }
    // Adds a time column stamped with time; returns its index.
    virtual int AddTimeColumn(double time) {
        (void)time;
        return columns_++;
    }
    // One live value of channel (1..6) in the newest column, with its range (Plot_array).
    virtual void PlotLive(int channel, double min, double max, double value) {
        (void)channel, (void)min, (void)max, (void)value;
    }
    virtual void SetTimeAxis(double min, double max) { (void)min, (void)max; }
    // A loaded file, in bulk (the chart suspends its updates while it takes it).
    virtual void ShowPlayback(const TrendPlotData& data) { (void)data; }

    // --- Controls ---
    virtual void AcquisitionStarted() {} // channels shown/hidden by ChannelHasSignal
    virtual void AcquisitionEnded(TrendEnd why) { (void)why; }
    virtual void RecordingChanged() {} // "Recorder On"/"Recorder Off" follow Trend.TrendRecording
    virtual void ShowSampleCount(int count) { (void)count; } // POSREADOUT
    virtual void SetupChanged() {} // the lists and the "Scaling" page follow Trend.Setup
    virtual void SetCaption(const QString& caption) { (void)caption; }
    virtual void AutoPlaybackChanged() {}                // controls follow Trend.AutoPlayback
    virtual void PlaybackBusy(bool busy) { (void)busy; } // controls off while a file loads

    // --- Keypad beside the recorder (non-modal; KeypadWindow().showBeside) ---
    virtual void ShowKeypad() {}

    // --- Loading window ---
    virtual void ShowLoadWindow() {}
    virtual void LoadProgress(int percent) { (void)percent; }
    virtual void CloseLoadWindow() {}
    // "Trend File": 1 last recording, 2 a file from disk, 0 cancel.
    virtual int ChooseTrendSource() { return 0; }

protected:
    int columns_ = 0;
};

TrendView& View();
void SetTrendView(TrendView* view); // not owned; nullptr restores the default

// The current wall-clock time on the chart's scale.
double TrendNow();

} // namespace voradi
