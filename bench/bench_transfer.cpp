// Read all and write all against the simulated drive on a pseudo-terminal: once with replies at
// once, once with every reply delayed by the wire time of request and reply at 19200 baud
// (11 bits per character). Prints the wall time, the CPU share of the program's thread and of
// the whole process (the simulated drive included), and the ratio to the floor: the wire time
// plus the fixed waits (one 25 ms delay tick after every write, one before and ten after each
// ENTER, one at the end of a read).
//
// Figures only; nothing is asserted. Targets: read all <= 1.05 x the floor at 19200 baud, CPU
// share <= 5 %.
#include "link/transfer.h"
#include "model/data_model.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace voradi;
using namespace voradi::test;

namespace {

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr double kTick = 0.025;

struct Run {
    const char* name;
    std::function<bool()> transfer;
};

void Measure(SimDrive& drive, int baud, const Run& run) {
    drive.ClearRequests();
    const int entersBefore = drive.EnterCount(1);
    const double thread0 = ThreadCpuSeconds();
    const double process0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = run.transfer();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double thread = ThreadCpuSeconds() - thread0;
    const double process = ProcessCpuSeconds() - process0;

    int reads = 0;
    int writes = 0;
    for (const SimRequest& r : drive.Requests())
        (r.function == 3 ? reads : writes) += 1;
    const int enters = drive.EnterCount(1) - entersBefore;
    const double character = baud > 0 ? SimDrive::CharacterSeconds(baud) : 0.0;
    const double wire = character * (reads * (8 + 7) + writes * (8 + 8));
    // A write waits for the next delay tick: writes go at one per tick, their wire time inside it.
    const double readWire = character * reads * (8 + 7);
    const double floor = writes > 0 ? readWire + writes * kTick + enters * 11 * kTick : wire + kTick;
    std::printf(
        "%-10s %-8s %s  requests %4d (%3d reads, %3d writes)  wall %7.3f s  floor %7.3f s  ratio %5.3f"
        "  cpu(program) %5.2f %%  cpu(process) %5.2f %%\n",
        run.name, baud > 0 ? "19200" : "instant", ok ? "ok  " : "FAIL", reads + writes, reads, writes, wall,
        floor, wall / floor, 100.0 * thread / wall, 100.0 * process / wall);
}

} // namespace

int main() {
    EnsureApplication();
    // No dialog is installed: the built-in fallback reports any box on stderr and answers it
    // with its first button.
    SetUserInterface(nullptr);
    InitializeDataModel();
    Options.ConfirmDriveChange = 0;
    Options.IgnoreCommErrors = 0;
    SimLink link({1});
    Link.IsOnline = 1;

    const Run runs[] = {
        {"read all", [] { return ReceiveAllParameters(0); }},
        {"write all", [] { return TransmitAllParameters(0, 0); }},
    };
    for (int baud : {0, 19200}) {
        link.Drive().SetWireBaud(baud);
        for (const Run& run : runs)
            Measure(link.Drive(), baud, run);
    }
    return 0;
}
