// The trend recorder's chart with six channels of 50,000 points: the live path (one column of six
// values at a time, the update ended after every cycle as the acquisition does, replots capped by
// the window), the bulk load of a played-back file, and single replots of the whole chart with
// the full range and a 20 s window in view. Prints times; offscreen.
#include "model/data_model.h"
#include "model/state.h"
#include "support/test_env.h"
#include "trend/gui/trend_window.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace voradi;

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TempSettings settings;
    InitializeDataModel();
    Folders.TempFolder = settings.Dir();
    Link.TrendPlaybackOnly = 1;

    TOscilloscope w;
    w.resize(1000, 700);
    w.show();
    const int items[6] = {2, 3, 4, 5, 6, 8};
    for (int k = 1; k <= 6; ++k) {
        w.SignalList(k)->setCurrentIndex(items[k - 1]);
        Trend.ChannelSignalPos[k - 1] = items[k - 1] + 1;
    }
    int replots = 0;
    QObject::connect(w.Chart(), &QCustomPlot::afterReplot, [&replots] { ++replots; });

    const int kPoints = argc > 1 ? std::max(100, std::atoi(argv[1])) : 50000; // columns
    const double t0 = 36000;
    Trend.AxisMin = t0;
    Trend.AxisMax = t0 + 20;
    w.SetTimeAxis(Trend.AxisMin, Trend.AxisMax);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPoints; ++i) {
        w.BeginUpdate();
        w.AddTimeColumn(t0 + i * 0.01);
        for (int k = 1; k <= 6; ++k)
            w.PlotLive(k, 0, 100, 50 + 40 * std::sin(i / (200.0 * k)));
        w.EndUpdate();
        QApplication::processEvents();
    }
    const double liveMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("live: %d columns x 6 channels in %.0f ms (%.1f us per column), %d replots\n", kPoints,
                liveMs, liveMs * 1000.0 / kPoints, replots);

    auto replotOnce = [&w] {
        QElapsedTimer t;
        t.start();
        w.Chart()->replot(QCustomPlot::rpImmediateRefresh);
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    std::printf("replot, 20 s window in view: %.1f ms\n", replotOnce());
    w.SetTimeAxis(t0, t0 + kPoints * 0.01);
    std::printf("replot, all 300,000 points in view: %.1f ms\n", replotOnce());

    TrendPlotData plot;
    plot.x.resize(kPoints);
    for (auto& y : plot.y)
        y.resize(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        plot.x[i] = t0 + i * 0.05;
        for (int k = 0; k < 6; ++k)
            plot.y[k][i] = 50 + 40 * std::sin(i / (300.0 * (k + 1)));
    }
    plot.plotted.fill(true);
    Trend.PlaybackLoaded = 1;
    Trend.TrendDataLineCount = kPoints;
    timer.restart();
    w.ShowPlayback(plot);
    w.SetTimeAxis(t0, t0 + 20);
    w.Chart()->replot(QCustomPlot::rpImmediateRefresh);
    std::printf("playback: bulk load of %d x 6 points and first replot in %.1f ms\n", kPoints,
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
    w.hide();
    return 0;
}
