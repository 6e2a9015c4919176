// Shared set-up of the trend recorder tests: the built-in project, a private temporary folder for
// the recording, the signal lists built, and a view double that records what the chart and the
// window were told.
#pragma once

#include "model/event_log.h"
#include "model/state.h"
#include "monitor/line_sharing.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_view.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <functional>
#include <vector>

namespace voradi::test {

// One PlotLive call: the channel, the range it was drawn in, the value and the time column it
// belongs to.
struct LivePoint {
    int channel;
    double min, max, value;
    int column;
};

class RecordingView final : public TrendView {
public:
    int AddTimeColumn(double time) override {
        columnTimes.push_back(time);
        return TrendView::AddTimeColumn(time);
    }
    void ClearChart() override {
        ++clears;
        TrendView::ClearChart();
    }
    void PlotLive(int channel, double min, double max, double value) override {
        // Each point is tagged with columns_ - 1, the column index it is stored under.
        points.push_back({channel, min, max, value, columns_ - 1});
        // onPlot lets a test act in the middle of acquisition, for example to stop it after some
        // points.
        if (onPlot) onPlot();
    }
    void AcquisitionStarted() override { preparing = true; }
    // The loop ends its update after each cycle of six channels; the start ends one first.
    void EndUpdate() override {
        // The preparing flag swallows the EndUpdate that follows AcquisitionStarted, so cycles
        // counts only full six-channel cycles.
        if (preparing) {
            preparing = false;
            return;
        }
        ++cycles;
        if (onCycle) onCycle();
    }
    void SetTimeAxis(double min, double max) override {
        axisMin = min;
        axisMax = max;
    }
    void ShowPlayback(const TrendPlotData& data) override {
        playback = data;
        ++playbacks;
    }
    void AcquisitionEnded(TrendEnd why) override { ends.push_back(why); }
    void ShowSampleCount(int count) override { sampleCount = count; }
    void ShowKeypad() override {
        ++keypadShown;
        KeypadShown(); // the keypad's show handler
    }
    // The test sets source to decide what the source choice returns.
    int ChooseTrendSource() override { return source; }
    void SetCaption(const QString& text) override { caption = text; }

    std::vector<double> columnTimes;
    std::vector<LivePoint> points;
    std::vector<TrendEnd> ends;
    TrendPlotData playback;
    int playbacks = 0;
    int clears = 0;
    int cycles = 0;
    bool preparing = false;
    // -1 means the count was never shown.
    int sampleCount = -1;
    int keypadShown = 0;
    int source = 0;
    double axisMin = 0, axisMax = 0;
    QString caption;
    std::function<void()> onPlot;
    std::function<void()> onCycle;
};

// List items of the built-in signals (TrendSignalList order).
inline constexpr int kItemOutputFrequency = 2;
// Positions in the built list, each matching the names checked in test_trend_signals.cpp, such as
// Output Voltage and DC Bus Voltage.
inline constexpr int kItemOutputVoltage = 3;
inline constexpr int kItemOutputCurrent = 4;
inline constexpr int kItemDcBus = 5;
inline constexpr int kItemDI1 = 8;

class TrendTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        FreshProject();
        // Points the temporary folder at the private settings folder, so each test records into
        // its own folder.
        Folders.TempFolder = settings.Dir();
        ResetTrendState();
        ResetLineSharing();
        // Resets the keypad hooks so that no handler set by an earlier test is still in place.
        KeypadWindow() = KeypadWindowHooks{};
        EventLog::Instance().Clear();
        // The view is a fixture member; TearDown clears it so no pointer to it remains once the
        // fixture is destroyed.
        SetTrendView(&view);
        ASSERT_TRUE(BuildTrendSignalList('U', QStringLiteral("01")));
    }
    void TearDown() override { SetTrendView(nullptr); }

    static void WriteFile(const QString& path, const QStringList& lines) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& line : lines)
            f.write(line.toLatin1() + "\r\n");
    }
    static QStringList ReadLines(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // The final CRLF leaves an empty last piece, which is dropped so that the size equals the
        // number of lines.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    TempSettings settings;
    RecordingView view;
};

} // namespace voradi::test
