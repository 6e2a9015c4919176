// The keypad ticking for 30 s against the simulated drive at the pace of a 19200-baud line, with
// a RUN or STOP command every second: requests per second against the keypad's own pace (one tick
// per 100 ms timer interval after the previous tick has ended), the GUI thread's CPU share, and
// the resident set size at start and end.
#include "bench_measure.h"
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/state.h"
#include "monitor/keypad.h"
#include "monitor/line_sharing.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace voradi;

using namespace voradi::bench;

namespace {

constexpr int kSeconds = 30;

} // namespace

int main() {
    test::EnsureApplication();
    SetGlobalDefaults();
    InitializeDataModel();
    ResetLineSharing();
    test::SimLink link({1}, 19200);
    test::SimDrive& drive = link.Drive();
    drive.SetWireBaud(19200);
    drive.SetRegister(1, RegCommSelection, 0x0004); // serial run/stop and reference
    drive.SetRegister(1, RegMonDcBusVoltage, 650);
    drive.SetRegister(1, RegMonOutputCurrent, 123);
    Link.IsOnline = 1;

    Keypad keypad;
    // Tick lengths: Timer1 goes off at the start of a tick and on again at its end.
    QElapsedTimer clock;
    clock.start();
    double tickStart = 0, tickTotal = 0;
    int ticks = 0;
    QObject::connect(&keypad, &Keypad::TimerChanged, [&](bool on) {
        const double t = clock.nsecsElapsed() / 1e9;
        if (!on) {
            tickStart = t;
        } else if (tickStart > 0) {
            tickTotal += t - tickStart;
            ++ticks;
            tickStart = 0;
        }
    });
    keypad.FormShow();
    // Let the first tick light the serial-control LEDs before the commands start.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();

    const long rssStart = ResidentKiB();
    drive.ClearRequests();
    ticks = 0;
    tickTotal = 0;
    int commands = 0;
    QTimer command;
    command.setInterval(1000);
    QObject::connect(&command, &QTimer::timeout, [&] {
        if (commands++ % 2 == 0)
            keypad.RunKey();
        else
            keypad.StopKey();
    });
    command.start();

    const double w0 = Now(CLOCK_MONOTONIC);
    const double c0 = Now(CLOCK_THREAD_CPUTIME_ID);
    QEventLoop run;
    QTimer::singleShot(kSeconds * 1000, &run, &QEventLoop::quit);
    run.exec();
    const double wall = Now(CLOCK_MONOTONIC) - w0;
    const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - c0;
    command.stop();
    keypad.FormCloseQuery();
    const long rssEnd = ResidentKiB();

    const int requests = drive.RequestCount();
    const double meanTick = ticks > 0 ? tickTotal / ticks : 0;
    const double requestsPerTick = ticks > 0 ? static_cast<double>(requests) / ticks : 0;
    const double pace = requestsPerTick / (0.100 + meanTick); // the keypad's own pace
    const double measured = requests / wall;
    std::printf("keypad ticking for %.1f s at 19200 baud wire time, %d commands\n", wall, commands);
    std::printf("  ticks                %d (mean tick %.1f ms, %.2f requests per tick)\n", ticks,
                meanTick * 1000, requestsPerTick);
    std::printf("  requests per second  %.2f measured, %.2f at the keypad's pace (%+.1f %%)\n", measured,
                pace, pace > 0 ? (measured / pace - 1) * 100 : 0.0);
    std::printf("  GUI thread CPU share %.2f %%\n", cpu / wall * 100);
    std::printf("  resident set size    %ld KiB at start, %ld KiB at end\n", rssStart, rssEnd);
    std::printf("  strip charts         none in the keypad window\n");
    return 0;
}
