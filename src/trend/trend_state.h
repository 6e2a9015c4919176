// The trend recorder's own state: what the acquisition loop, the recording, the trend files and
// the playback share with the recorder window. One global, `Trend`; everything on the GUI thread.
//
// The window keeps its controls and `Setup` in step: the selected item of each channel's signal
// list, its node list text and the "Scaling" page. The logic reads `Setup` where it would read
// a control, and writes it where it would change one (a loaded file's signals and scaling).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace voradi {

inline constexpr int kTrendChannels = 6;
inline constexpr int32_t kMaxTrendSamples = 50000;
inline constexpr int32_t kMaxChartColumns = 50000;

// One channel's controls on the "Signals" and "Scaling" pages.
struct TrendChannelSetup {
    int SignalItem = 0;       // selected item of the signal list (0 = the no-signal row)
    QString NodeText;         // selected item of the node list ("Node 005", "No Network")
    bool ScaleActive = false; // the scaling check box
    QString MinText = QStringLiteral("0.00");
    QString MaxText = QStringLiteral("100.00");
    QString UnitText;
    bool Visible = false; // the show check box
};

struct TrendRecorderState {
    std::array<TrendChannelSetup, kTrendChannels> Setup{};
    // Numbers of the "Scaling" page in force (what the plot uses).
    std::array<double, kTrendChannels> CustomScaleMin{0, 0, 0, 0, 0, 0};
    std::array<double, kTrendChannels> CustomScaleMax{100, 100, 100, 100, 100, 100};

    // Sample rate and trigger controls.
    int SampleItem = 0;              // "Ultra Fast" .. "Custom"
    uint16_t SampleDialogValue = 10; // n of the "Sample Rate" dialog
    int TriggerItem = 0;             // "Auto", "Sig 1" .. "Sig 6"
    QString TriggerLevelText = QStringLiteral("0.00");
    bool SingleShot = false;

    // Acquisition.
    uint8_t TrendStopRequest = 0;
    uint8_t TrendKeypadRequest = 0;
    std::array<int32_t, kTrendChannels> ChannelSignalPos{}; // 1-based in TrendSignalList
    uint16_t TriggerChannel = 0;                            // 0 = Auto, 1..6
    double TriggerLevel = 0;
    uint8_t TriggerFalling = 0;
    uint8_t TriggerArmed = 0;
    uint8_t PassEnabled = 0;
    uint16_t TrendStation = 0;
    uint16_t TrendReading = 0;
    int32_t ChartColumn = 0;
    uint16_t TrendCycleCounter = 0;
    uint16_t TrendSampleEvery = 1;
    std::array<double, kTrendChannels> ChannelLastValue{};
    uint16_t ElapsedHours = 0;
    uint16_t ElapsedMinutes = 0;
    uint16_t ElapsedSeconds = 0;
    double ChartWindowMin = 0; // chart time (seconds, TrendNow())
    double ChartWindowMax = 0;
    uint16_t TrendFrequencyDivisor = 100;
    uint16_t TrendListFirmwareIndex = 9999;
    uint8_t TrendDemoRunning = 0;
    double TrendDemoValue = 0;    // the demonstration's triangle wave
    uint8_t TrendDemoFalling = 0; // 1 while the wave counts down
    bool RealValues = false; // "Show real values"

    // Recording.
    uint8_t TrendFileOpen = 0;
    int32_t TrendLinesWritten = 0;
    uint8_t TrendTempExists = 0;
    uint8_t TrendUnsavedData = 0;
    uint8_t TrendRecording = 0;
    std::array<uint16_t, kTrendChannels> TrendRecordedSignals{};
    uint8_t PrintPreviewOpen = 0;

    // Playback.
    uint8_t PlaybackLoaded = 0;
    uint8_t AutoPlayback = 0;
    int PlaybackSpeed = 10;                // 1..20
    double PlaybackEndTime = -1;           // date-time of the last point; negative before a load
    double TrendTimeSpan = 20.0;           // width of the visible window (seconds)
    double AxisMin = 0;                    // the chart's X axis in force
    double AxisMax = 0;
    int32_t TrendDataLineCount = 0;
    uint8_t MillisecondTimes = 0;
    uint8_t FileReadAborted = 0;
    bool TrendPlaybackOnly() const;
};

extern TrendRecorderState Trend;

// Start values again (tests, and the window's creation).
void ResetTrendState();

// The recording file: TempFolder + "/5146DIVOZ.TMP".
QString TrendTempFile();

} // namespace voradi
