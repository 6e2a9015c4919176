// Playback: loading a recording into the chart, the drive model of the file, and the navigation.
#include "trend_test_util.h"

#include "model/builtin_lists.h"
#include "trend/trend_file.h"
#include "trend/trend_messages.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"

#include <QFileInfo>
#include <QTimeZone>

using namespace voradi;
using namespace voradi::test;

namespace {

// Open drives PlaybackCommand through the scripted UI, so each test sets only the file contents
// and the messages it expects.
class TrendPlaybackTest : public TrendTest {
protected:
    QString Path() const { return settings.Path(QStringLiteral("P.NVO")); }

    // A file of model `model` whose channel 1 shows Output Frequency, with samples every 100 ms.
    static QStringList FileWith(int samples, const QString& model = QStringLiteral("2005"),
                                const QString& flash = QStringLiteral("0"), QTime start = QTime(10, 0)) {
        // These are the same sections as the file tests use, but without [FILE INFO].
        QStringList lines = {QStringLiteral("[DRIVE TYPE]"),
                             model,
                             QStringLiteral("[FLASH NO.]"),
                             flash,
                             QStringLiteral("[TREND RECORDER SIGNALS 5146DA]"),
                             QStringLiteral("S1= 2;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;"),
                             QStringLiteral("[TREND RECORDER DATA]")};
        for (int i = 0; i < samples; ++i)
            lines << FormatTrendSample({i % 60 * 1.0, 0, 0, 0, 0, 0}, start.addMSecs(100 * i));
        return lines;
    }
    static double Seconds(const QDate& date, const QTime& time) {
        // The plot's x values are compared with seconds since the epoch for the date and time,
        // both taken as UTC.
        return static_cast<double>(QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch()) / 1000.0;
    }
    // "Open" of a file from disk; then the messages expected.
    void Open(const QString& path, const QStringList& messages = {}) {
        // In these tests, source 2 loads a file picked in the open dialog, and source 1 loads the
        // recorder's own last recording.
        view.source = 2;
        ui.ExpectOpenFile(path);
        for (const QString& m : messages)
            ui.Expect(m);
        PlaybackCommand();
    }
    // The ui lives as long as the test, so the expectations set in Open add to the ones set in the
    // test body.
    ScriptedUi ui;
};

} // namespace

TEST_F(TrendPlaybackTest, SixtyThousandSamplesPlotTheFirstFiftyThousand) {
    WriteFile(Path(), FileWith(60000));
    Open(Path());
    EXPECT_EQ(Trend.PlaybackLoaded, 1);
    // Only the first kMaxTrendSamples lines of the 60000 are taken.
    EXPECT_EQ(Trend.TrendDataLineCount, kMaxTrendSamples);
    ASSERT_EQ(view.playbacks, 1);
    ASSERT_EQ(view.playback.x.size(), static_cast<size_t>(kMaxTrendSamples));
    EXPECT_TRUE(view.playback.plotted[0]);
    EXPECT_FALSE(view.playback.plotted[1]);
    // Output Frequency in percent of 0..60 Hz.
    EXPECT_NEAR(view.playback.y[0][30], 50.0, 1e-9);
    EXPECT_EQ(Trend.Setup[0].SignalItem, kItemOutputFrequency);
    EXPECT_TRUE(Trend.Setup[0].Visible);
    EXPECT_FALSE(Trend.Setup[1].Visible);
    const QDate date = TrendFileDate(Path());
    EXPECT_DOUBLE_EQ(Trend.ChartWindowMin, Seconds(date, QTime(10, 0)));
    // The end time is the last plotted sample, index 49999, which lies 4999.9 s after 10:00.
    EXPECT_DOUBLE_EQ(Trend.PlaybackEndTime, Seconds(date, QTime(10, 0).addMSecs(100 * 49999)));
    EXPECT_DOUBLE_EQ(view.axisMin, Trend.ChartWindowMin);
    EXPECT_TRUE(
        view.caption.startsWith(QStringLiteral("Trend Recorder RORA DO5146 Link Software : P.NVO : ")));
    EXPECT_EQ(LogTexts().last(), QLatin1String(msg::kLogLoadPlayback) + Path());
}

TEST_F(TrendPlaybackTest, ARecordingThatCrossesMidnightPlotsInOrder) {
    TrendFileData data;
    data.millisecondTimes = true;
    data.signalItems = {kItemOutputFrequency, 0, 0, 0, 0, 0};
    // Two samples fall before midnight and two after, 100 ms apart throughout.
    for (int ms : {86399800, 86399900, 0, 100}) {
        data.values.push_back({1, 0, 0, 0, 0, 0});
        data.timeMs.push_back(ms);
        data.timeChars.push_back(12);
    }
    Trend.ChannelSignalPos[0] = kItemOutputFrequency + 1;
    const QDate saved(2026, 12, 13);
    // The samples after the wrap take the saved date, and the ones before it fall on the previous
    // day, 12 Dec.
    const TrendPlotData plot = BuildPlotData(data, saved, false);
    ASSERT_EQ(plot.x.size(), 4u);
    for (size_t i = 1; i < plot.x.size(); ++i)
        EXPECT_NEAR(plot.x[i] - plot.x[i - 1], 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(plot.x.back(), Seconds(saved, QTime(0, 0, 0, 100)));
    EXPECT_DOUBLE_EQ(plot.x.front(), Seconds(QDate(2026, 12, 12), QTime(23, 59, 59, 800)));
}

TEST_F(TrendPlaybackTest, OnlyAStepBackOfMoreThanTwelveHoursStartsANewDay) {
    struct Case {
        const char* what;
        std::vector<int> times; // ms of the day
        double span;            // seconds from the first to the last point
        bool newDay;            // else the later samples follow on from the one before the step
    };
    const int h = 3600000;
    // In "clock corrected by 80 ms", the sample after the step back is placed at the time of the
    // sample before it, and the next follows 0.1 s on. That gives 0, 0.1, 0.1, 0.2.
    const Case cases[] = {
        {"clock corrected by 80 ms", {10 * h, 10 * h + 100, 10 * h + 20, 10 * h + 120}, 0.2, false},
        {"summer time ends", {2 * h + 3599900, 2 * h, 2 * h + 100}, 0.1, false},
        {"a step back of 12 hours", {13 * h, 1 * h, 1 * h + 100}, 0.1, false},
        {"past midnight", {23 * h + 3599900, 0, 100}, 0.2, true},
        {"a step back of more than 12 hours", {13 * h, 1 * h - 1, 1 * h + 99}, 12 * 3600.0 + 0.099, true},
    };
    Trend.ChannelSignalPos[0] = kItemOutputFrequency + 1;
    for (const Case& c : cases) {
        TrendFileData data;
        data.millisecondTimes = true;
        data.signalItems = {kItemOutputFrequency, 0, 0, 0, 0, 0};
        for (int ms : c.times) {
            data.values.push_back({1, 0, 0, 0, 0, 0});
            data.timeMs.push_back(ms);
            data.timeChars.push_back(12);
        }
        const QDate saved(2026, 12, 13);
        const TrendPlotData plot = BuildPlotData(data, saved, false);
        ASSERT_EQ(plot.x.size(), c.times.size()) << c.what;
        for (size_t i = 1; i < plot.x.size(); ++i)
            EXPECT_GE(plot.x[i], plot.x[i - 1]) << c.what; // the chart runs forward
        EXPECT_NEAR(plot.x.back() - plot.x.front(), c.span, 1e-6) << c.what;
        if (c.newDay) // the last sample on the file's date, at its own time
            EXPECT_DOUBLE_EQ(plot.x.back(), Seconds(saved, QTime(0, 0).addMSecs(c.times.back()))) << c.what;
        else
            EXPECT_DOUBLE_EQ(plot.x.front(), Seconds(saved, QTime(0, 0).addMSecs(c.times.front()))) << c.what;
        // Automatic playback can reach the end: no day-long gap.
        EXPECT_DOUBLE_EQ(Trend.PlaybackEndTime, plot.x.back()) << c.what;
    }
}

TEST_F(TrendPlaybackTest, SamplesWithoutMillisecondsLieApartByTheirCount) {
    QStringList lines = FileWith(0);
    for (int i = 0; i < 3; ++i)
        lines << QStringLiteral(
                     "S1=    1.00;S2=    0.00;S3=    0.00;S4=    0.00;S5=    0.00;S6=    0.00;TM=11:00:%1;")
                     .arg(i * 20, 2, 10, QLatin1Char('0'));
    WriteFile(Path(), lines);
    Open(Path());
    ASSERT_EQ(view.playback.x.size(), 3u);
    const QDate date = TrendFileDate(Path());
    EXPECT_DOUBLE_EQ(view.playback.x[0], Seconds(date, QTime(11, 0)));
    // The times say 20 s apart, but the expected spacing is a fixed 0.0864 s per sample counted
    // from the first sample's time.
    EXPECT_NEAR(view.playback.x[2] - view.playback.x[0], 2 * 0.0864, 1e-6);
}

TEST_F(TrendPlaybackTest, NavigationStaysWithinTheRecording) {
    WriteFile(Path(), FileWith(1000)); // 100 s of samples, a 20 s window
    Open(Path());
    const double start = Trend.ChartWindowMin;
    FastReverseCommand();
    ReverseCommand();
    EXPECT_DOUBLE_EQ(Trend.AxisMin, start); // nothing before the first point
    FastForwardCommand();
    ForwardCommand();
    // Fast Forward followed by Forward adds 1.1 s, and one Reverse then takes back 0.1 s.
    EXPECT_NEAR(Trend.AxisMin, start + 1.1, 1e-6);
    ReverseCommand();
    EXPECT_NEAR(Trend.AxisMin, start + 1.0, 1e-6);
    HomeCommand();
    EXPECT_DOUBLE_EQ(Trend.AxisMin, start);

    // The bar at its end: the window's end lies past the last point, and Forward does nothing.
    EXPECT_EQ(PlaybackBarChange(1000), 1000);
    EXPECT_EQ(view.sampleCount, 1000);
    const double end = Trend.AxisMin;
    EXPECT_NEAR(end, Trend.PlaybackEndTime, 1e-6);
    ForwardCommand();
    FastForwardCommand();
    EXPECT_DOUBLE_EQ(Trend.AxisMin, end);
}

TEST_F(TrendPlaybackTest, AutomaticPlaybackRunsToTheEndAndNeedsAShownSignal) {
    WriteFile(Path(), FileWith(300)); // 30 s
    Open(Path());
    AutomaticPlaybackCommand();
    EXPECT_EQ(Trend.AutoPlayback, 1);
    Trend.PlaybackSpeed = 20;
    // At speed 20 the timer fires every 25 ms. After playback stops, the interval is back to 250.
    EXPECT_EQ(PlaybackTimerInterval(), 25);
    int ticks = 0;
    // The cap of 1000 ticks ends the loop even if playback never stops.
    while (Trend.AutoPlayback != 0 && ticks < 1000) {
        AutoPlaybackTick();
        ++ticks;
    }
    EXPECT_EQ(Trend.AutoPlayback, 0);
    EXPECT_GT(Trend.AxisMax, Trend.PlaybackEndTime);
    EXPECT_EQ(PlaybackTimerInterval(), 250);

    AutomaticPlaybackCommand();
    // Hiding the only plotted channel makes the next tick show kNoPlaybackSignals and end the
    // automatic playback.
    Trend.Setup[0].Visible = false;
    ui.Expect(QLatin1String(msg::kNoPlaybackSignals));
    AutoPlaybackTick();
    EXPECT_EQ(Trend.AutoPlayback, 0);
}

TEST_F(TrendPlaybackTest, AFileOfAnotherModelSwitchesTheProject) {
    WriteFile(Path(), FileWith(10, QStringLiteral("4005")));
    Open(Path());
    // The file's model "4005" switches the project to drive type code 36.
    EXPECT_EQ(Project.DriveTypeCode, 36);
    EXPECT_EQ(Trend.PlaybackLoaded, 1);
    EXPECT_EQ(Trend.Setup[0].SignalItem, kItemOutputFrequency);

    // The same model again: the parameter table is not rebuilt.
    Model.ParameterTable[0]->ModeValues[0] = 12.5f;
    Open(Path());
    EXPECT_EQ(Model.ParameterTable[0]->ModeValues[0], 12.5f);

    // A firmware the program does not know: refused, the project stays.
    WriteFile(Path(), FileWith(10, QStringLiteral("2005"), QStringLiteral("999")));
    Trend.PlaybackLoaded = 0;
    Open(Path(), {QLatin1String(msg::kTrendFlashNotSupported)});
    EXPECT_EQ(Project.DriveTypeCode, 36);
    EXPECT_EQ(Trend.PlaybackLoaded, 0);
}

TEST_F(TrendPlaybackTest, ASignalOutsideTheProjectsListIsRefused) {
    QStringList lines = FileWith(5);
    lines[5] = QStringLiteral("S1=18;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;");
    WriteFile(Path(), lines);
    // Taking item 18 out of the current control mode ends the rebuilt list at 17, so the file's
    // S1=18 falls outside it.
    Model.SignalTable[18]->InMode[Project.ControlModeIndex] = 0; // the list ends at item 17 now
    ASSERT_TRUE(BuildTrendSignalList('U', QStringLiteral("01")));
    Open(Path(), {QLatin1String(msg::kTrendSignalLineError) + QStringLiteral("6!")});
    EXPECT_EQ(Trend.PlaybackLoaded, 0);
    EXPECT_EQ(view.playbacks, 0);
    // The signal-line box of the reader (OK and Cancel), and no log line for a file not loaded.
    EXPECT_EQ(ui.Shown().back().buttons, Buttons::OkCancel);
    for (const QString& line : LogTexts())
        EXPECT_FALSE(line.contains(QLatin1String(msg::kLogLoadPlayback))) << line.toStdString();
}

TEST_F(TrendPlaybackTest, EmptyFilesAndMissingRecordings) {
    // A file with headers and no samples shows kFileContainsNoData and plots nothing.
    WriteFile(Path(), FileWith(0));
    Open(Path(), {QLatin1String(msg::kFileContainsNoData)});
    EXPECT_EQ(view.playbacks, 0);

    // With no recording made, asking for the last recording shows kDataFileMissing.
    view.source = 1;
    ui.Expect(QLatin1String(msg::kDataFileMissing));
    PlaybackCommand();
}

TEST_F(TrendPlaybackTest, TheLastRecordingWhileRecordingStopsTheRecorder) {
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    RecorderOnCommand();
    ASSERT_EQ(Trend.TrendRecording, 1);
    for (int i = 0; i < 5; ++i)
        AppendTrendSample({1, 0, 0, 0, 0, 0});

    // A file from disk is refused while the recorder writes.
    view.source = 2;
    ui.Expect(QLatin1String(msg::kRecorderOnNoOpen));
    PlaybackCommand();
    EXPECT_EQ(Trend.TrendRecording, 1);

    view.source = 1;
    // Loading the last recording ends the recording, closes its file and plots the five samples
    // written so far.
    PlaybackCommand();
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendFileOpen, 0);
    EXPECT_EQ(Trend.PlaybackLoaded, 1);
    EXPECT_EQ(view.playback.x.size(), 5u);
    EXPECT_TRUE(view.caption.contains(QStringLiteral(": 5146DIVOZ.TMP : ")));
    EXPECT_EQ(LogTexts().last(), QLatin1String(msg::kLogLoadTempPlayback));
}
