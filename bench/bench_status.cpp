// The status window polling its twelve registers with "Continuous scan" for 30 s against the
// simulated drive at the pace of a 19200-baud line: requests per second against the window's own
// pace (one register read per pass and nothing in between, so the pace is that of back-to-back
// reads of the same twelve registers on the same link, measured first), the wire-time floor,
// display refreshes per second, the GUI thread's CPU share and the resident set size.
#include "bench_measure.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/state.h"
#include "monitor/gui/status_fault_window.h"
#include "monitor/line_sharing.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace voradi;

using namespace voradi::bench;

namespace {

constexpr int kSeconds = 30;
constexpr int kRequestBytes = 8; // station, function, register, count, CRC
constexpr int kReplyBytes = 7;   // station, function, byte count, value, CRC

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::EnsureApplication();
    SetGlobalDefaults();
    InitializeDataModel();
    ResetLineSharing();
    QTemporaryDir data;
    Folders.DataFolder = data.path();
    test::SimLink link({1}, 19200);
    test::SimDrive& drive = link.Drive();
    drive.SetWireBaud(19200);
    drive.SetRegister(1, RegStatus, StatusRunningBit | StatusReadyBit);
    drive.SetRegister(1, RegMonOutputFrequency, 5000);
    drive.SetRegister(1, RegMonOutputCurrent, 123);
    drive.SetRegister(1, RegMonDcBusVoltage, 325);
    drive.SetRegister(1, RegMonAnalogVin, 512);
    Link.IsOnline = 1;
    Link.OfflineDemo = 0;

    TStatFault window;
    window.show();
    window.Repeat1->setChecked(true);
    int refreshes = 0;
    QObject::connect(&window.Logic(), &StatusDiagnostics::Changed, [&] { ++refreshes; });

    // The pace: the twelve registers read back to back by the link alone for 5 s.
    int paceReads = 0;
    const double p0 = Now(CLOCK_MONOTONIC);
    while (Now(CLOCK_MONOTONIC) - p0 < 5.0) {
        uint16_t value = 0;
        for (uint16_t reg : kStatusRegisters)
            if (ReadRegister(1, reg, value)) ++paceReads;
    }
    const double pace = paceReads / (Now(CLOCK_MONOTONIC) - p0);

    const long rssStart = ResidentKiB();
    drive.ClearRequests();
    QTimer::singleShot(kSeconds * 1000, [&] { window.Logic().STOPBClick(); });
    const double w0 = Now(CLOCK_MONOTONIC);
    const double c0 = Now(CLOCK_THREAD_CPUTIME_ID);
    window.Logic().StartStatClick(); // returns when Stop ends the loop
    const double wall = Now(CLOCK_MONOTONIC) - w0;
    const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - c0;
    const long rssEnd = ResidentKiB();
    window.close();

    const int requests = drive.RequestCount();
    const double perRequest = (kRequestBytes + kReplyBytes) * test::SimDrive::CharacterSeconds(19200);
    const double floor = 1.0 / perRequest;
    const double measured = requests / wall;
    std::printf("status window polling for %.1f s at 19200 baud wire time, continuous scan\n", wall);
    std::printf("  requests             %d (%d complete scans)\n", requests, requests / 12);
    std::printf("  requests per second  %.2f measured, %.2f at the window's pace (%+.1f %%)\n", measured,
                pace, (measured / pace - 1) * 100);
    std::printf("  wire-time floor      %.2f requests per second (request and reply on the line)\n", floor);
    std::printf("  display refreshes    %.2f per second\n", refreshes / wall);
    std::printf("  GUI thread CPU share %.2f %%\n", cpu / wall * 100);
    std::printf("  resident set size    %ld KiB at start, %ld KiB at end\n", rssStart, rssEnd);
    return 0;
}
