// Writes a recording of 50000 samples x 6 channels the way the recorder does (one flushed line per
// sample), reads it back through the validating pass, and loads it for the chart (validation and
// plot data); prints the times and their ratio to a plain line-by-line read of the same file.
#include "model/data_model.h"
#include "model/state.h"
#include "model/text_file.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "trend/trend_file.h"
#include "trend/trend_playback.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace voradi;

namespace {

constexpr int kRounds = 5;

double Seconds(const std::chrono::steady_clock::time_point& from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Runs the callable kRounds times and returns the shortest run; the 1e9 start is beaten by any
// real round. Whatever the callable writes to captured variables is left as the last round set it.
template <typename F> double Best(F&& run) {
    double best = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        best = std::min(best, Seconds(t0));
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    (void)argc, (void)argv;
    test::EnsureApplication();
    InitializeDataModel();
    QTemporaryDir dir;
    Folders.TempFolder = dir.path();
    ResetTrendState();
    test::ScriptedUi ui;
    BuildTrendSignalList('U', QStringLiteral("01"));
    for (int k = 0; k < kTrendChannels; ++k)
        Trend.Setup[k].SignalItem = k + 1;
    const QString path = dir.filePath(QStringLiteral("bench.NVO"));

    // Each round rewrites the whole file (header, kMaxTrendSamples samples, close), so the reads
    // below all see the file from the last round.
    const double write = Best([&] {
        WriteTrendFileHeader(path);
        QTime time(10, 0);
        for (int i = 0; i < kMaxTrendSamples; ++i) {
            // The clock passed alongside advances 20 ms per sample; the last channel alternates
            // between 0 and 1.
            AppendTrendSample({i * 0.01, 50.0, 230.5, 12.25, 600.0, i % 2 * 1.0}, time);
            time = time.addMSecs(20);
        }
        CloseRecordingFile();
    });

    int lines = 0;
    const double plain = Best([&] {
        TextFileReader file(path);
        // Reset inside the round so lines holds one pass's count, not the sum of five.
        lines = 0;
        while (!file.AtEnd()) {
            file.ReadLine();
            ++lines;
        }
        file.Close();
    });

    int32_t count = 0;
    // Without a data pointer only the checking pass runs; count is what the exit status is checked
    // against.
    const double read = Best([&] { ValidateTrendFile(path, 0, count); });

    size_t points = 0;
    // The load round is validation with data capture, the channel positions set from the file, and
    // the plot data build.
    const double load = Best([&] {
        TrendFileData data;
        ValidateTrendFile(path, 0, count, &data);
        for (int k = 0; k < kTrendChannels; ++k)
            Trend.ChannelSignalPos[k] = data.signalItems[k] + 1;
        const TrendPlotData plot = BuildPlotData(data, QDate::currentDate(), false);
        points = plot.x.size();
    });

    TrendFileData loaded;
    // Validated once outside any timing, so plotOnly measures BuildPlotData alone.
    ValidateTrendFile(path, 0, count, &loaded);
    const double plotOnly =
        Best([&] { points = BuildPlotData(loaded, QDate::currentDate(), false).x.size(); });

    std::printf("trend file: %d samples x 6 channels, %d lines (best of %d)\n", count, lines, kRounds);
    std::printf("  write (flushed per sample) %8.3f s\n", write);
    std::printf("  plain line read            %8.3f s\n", plain);
    std::printf("  validating read            %8.3f s   %.2fx plain\n", read, read / plain);
    std::printf("  load for plot (%zu points) %8.3f s   %.2fx plain\n", points, load, load / plain);
    std::printf("    of which the plot data    %8.3f s\n", plotOnly);
    // Exit status 1 reports that the file held or plotted a number of samples other than
    // kMaxTrendSamples.
    return count == kMaxTrendSamples && points == static_cast<size_t>(kMaxTrendSamples) ? 0 : 1;
}
