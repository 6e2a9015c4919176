// The monitor panel polling four meters against the simulated drive at the pace of a 19200-baud
// line: requests per second against the panel's pace (one register read per pass, back to back,
// so the wire time of one request and its reply sets the pace), the GUI thread's CPU share, and
// the strip charts: the CPU share of polling into four strip charts that already hold a
// 30-minute run's points (old points dropped), with the resident set size at start and end.
#include "bench_measure.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/state.h"
#include "monitor/gui/instruments.h"
#include "monitor/gui/monitor_window.h"
#include "monitor/line_sharing.h"
#include "monitor/monitor_settings.h"
#include "monitor/monitor_values.h"
#include "support/scripted_ui.h"
#include "support/sim_drive.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace voradi;

using namespace voradi::bench;

namespace {

int kSeconds = 30;
constexpr int kBaud = 19200;

struct Run {
    double wall = 0, cpu = 0;
    int requests = 0;
};

// Polls for seconds with the panel's own loop; Stop is pressed by a timer.
Run Poll(TMoni& moni, test::SimDrive& drive, int seconds) {
    drive.ClearRequests();
    QTimer::singleShot(seconds * 1000, &moni, [&moni] { moni.STOPBClick(); });
    const double w0 = Now(CLOCK_MONOTONIC);
    const double c0 = Now(CLOCK_THREAD_CPUTIME_ID);
    moni.Panel().Start();
    Run r;
    r.wall = Now(CLOCK_MONOTONIC) - w0;
    r.cpu = Now(CLOCK_THREAD_CPUTIME_ID) - c0;
    r.requests = drive.RequestCount();
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::EnsureApplication();
    SetGlobalDefaults();
    InitializeDataModel();
    ResetLineSharing();
    ResetMonitorGlobals();
    ResetMonitorSettings();
    test::ScriptedUi ui;
    ui.AllowAnyMessage();
    // Settings of its own: the meter kinds measured are the ones set below, never what an earlier
    // run (or the user) left in the settings file.
    test::TempSettings settings;
    test::SimLink link({1}, kBaud);
    test::SimDrive& drive = link.Drive();
    drive.SetWireBaud(kBaud);
    drive.SetRegister(1, RegMaxOutputFrequency, 600);
    drive.SetRegister(1, RegMaxOutputVoltage, 4600);
    drive.SetRegister(1, RegMotorRatedCurrent, 80);
    drive.SetRegister(1, RegMonOutputFrequency, 4321);
    drive.SetRegister(1, RegMonFrequencyReference, 5000);
    drive.SetRegister(1, 0x0027, 123);
    drive.SetRegister(1, 0x0031, 650);
    Link.IsOnline = 1;
    Link.OfflineDemo = 0;

    TMoni moni;
    moni.FormShow();
    if (!qEnvironmentVariableIsSet("BENCH_HIDDEN")) moni.show();
    if (qEnvironmentVariableIsSet("BENCH_SECONDS")) kSeconds = qEnvironmentVariableIntValue("BENCH_SECONDS");
    // Four windows on four signals, angular gauges first.
    const int items[4] = {1, 2, 4, 5};
    Mon.ShowMeterDialog = 0;
    for (int n = 1; n <= 4; ++n) {
        moni.Window(n).MonSig->setCurrentIndex(items[n - 1]);
        MeterSetup.MeterTypes[n] = MeterAngular;
        moni.MonitorSetup(n);
    }
    Mon.ShowMeterDialog = 1;

    // The panel's pace is one register read per pass, back to back: the link's own rate of
    // back-to-back reads on this line (request, the drive's answer at wire speed, reply).
    const double wire = test::SimDrive::CharacterSeconds(kBaud) * 15;
    drive.ClearRequests();
    const double p0 = Now(CLOCK_MONOTONIC);
    const double pc0 = Now(CLOCK_THREAD_CPUTIME_ID);
    int reads = 0;
    while (Now(CLOCK_MONOTONIC) - p0 < 5) {
        uint16_t v = 0;
        ReadRegisterQuiet2(1, RegMonOutputFrequency, v);
        ++reads;
    }
    const double linkWall = Now(CLOCK_MONOTONIC) - p0;
    const double pace = reads / linkWall;
    std::printf("link alone: %.2f back-to-back reads per second (wire-time floor %.2f), CPU share %.2f %%\n",
                pace, 1.0 / wire, (Now(CLOCK_THREAD_CPUTIME_ID) - pc0) / linkWall * 100);

    const long rssStart = ResidentKiB();
    const Run gauges = Poll(moni, drive, kSeconds);
    std::printf("monitor panel polling four angular gauges for %.1f s at %d baud wire time\n", gauges.wall,
                kBaud);
    std::printf("  requests per second  %.2f measured, %.2f at the panel's pace (%+.1f %%)\n",
                gauges.requests / gauges.wall, pace, (gauges.requests / gauges.wall / pace - 1) * 100);
    std::printf("  GUI thread CPU share %.2f %%\n", gauges.cpu / gauges.wall * 100);

    // Strip charts over 10 minutes holding a 30-minute run's points at the measured rate per window.
    for (int n = 1; n <= 4; ++n) {
        MeterSetup.MeterTypes[n] = MeterChart;
        MeterSetup.MeterTimeSpans[n] = 15; // "10 min"
    }
    Mon.ShowMeterDialog = 0;
    for (int n = 1; n <= 4; ++n)
        moni.MonitorSetup(n);
    Mon.ShowMeterDialog = 1;
    const double perWindow = gauges.requests / gauges.wall / 4;
    const int points = static_cast<int>(perWindow * 30 * 60);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-30 * 60);
    const long rssBeforeFill = ResidentKiB();
    for (int n = 1; n <= 4; ++n) {
        StripChart* chart = moni.Window(n).CHART;
        chart->SetTimeAxis(15, start);
        for (int i = 0; i < points; ++i)
            chart->AddPoint({43.21 + (i % 100) / 100.0},
                            start.addMSecs(static_cast<qint64>(i * 1000.0 / perWindow)));
    }
    QCoreApplication::processEvents();
    const long rssFilled = ResidentKiB();
    const int kept = moni.Window(1).CHART->PointCount();
    const Run charts = Poll(moni, drive, kSeconds);
    const long rssEnd = ResidentKiB();
    std::printf("monitor panel polling four strip charts (10 min span) after %d points per chart (30 min)\n",
                points);
    std::printf("  requests per second  %.2f measured, %.2f at the panel's pace (%+.1f %%)\n",
                charts.requests / charts.wall, pace, (charts.requests / charts.wall / pace - 1) * 100);
    std::printf("  GUI thread CPU share %.2f %%\n", charts.cpu / charts.wall * 100);
    std::printf("  points kept per chart %d after the fill, %d at the end\n", kept,
                moni.Window(1).CHART->PointCount());
    std::printf("  resident set size    %ld KiB at start, %ld KiB before the fill, %ld KiB after it, %ld KiB "
                "at end\n",
                rssStart, rssBeforeFill, rssFilled, rssEnd);
    return 0;
}
