// A network scan of stations 1..31 with two drives present (stations 2 and 5), against the
// simulated drive on a pseudo-terminal, at two reply timeouts T: prints the measured time, the
// arithmetic of the absent stations, 29 x (7 tries x T + 125 ms) (two drive-type tries, five
// delay ticks of 25 ms, five status tries), and their ratio (target <= 1.1). The two drives
// that answer add their own reads and delay ticks on top of the arithmetic.
#include "bench_measure.h"
#include "link/network_scan.h"
#include "model/data_model.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <cstdio>
#include <map>

using namespace voradi;
using namespace voradi::bench;

int main() {
    test::EnsureApplication();
    SetGlobalDefaults();
    InitializeDataModel();
    test::ScriptedUi ui;

    std::printf("Network scan of stations 1..31, drives at 2 and 5\n\n");
    for (const int watchdogMs : {10, 25}) {
        test::SimLink link({2, 5});
        LinkClock::Instance().SetWatchdogInterval(watchdogMs);
        Link.IsOnline = 1;
        Link.NetworkScanCancel = 0;
        Options.MaxScanNodes = 31;
        const double t = 10 * watchdogMs / 1000.0;
        const double arithmetic = 29 * (7 * t + 0.125);

        const double w0 = Now(CLOCK_MONOTONIC);
        const bool finished = RunNetworkScan(NetworkScanView{});
        const double wall = Now(CLOCK_MONOTONIC) - w0;

        std::map<int, int> requests;
        int markers = 0;
        for (const test::SimRequest& r : link.Drive().Requests()) {
            ++requests[r.station];
            if (r.function != 0x03 || r.value != 1) ++markers;
        }
        int absentTries = 0;
        for (int s = 1; s <= 31; ++s)
            if (s != 2 && s != 5) absentTries += requests[s];
        const QList<int> found = PresentStations();
        std::printf("T = %3.0f ms (watchdog %d ms): %s, found %d drives\n", t * 1e3, watchdogMs,
                    finished ? "finished" : "NOT finished", static_cast<int>(found.size()));
        std::printf("  measured    %7.2f s\n", wall);
        std::printf("  arithmetic  %7.2f s  = 29 x (7 x %.0f ms + 125 ms)\n", arithmetic, t * 1e3);
        std::printf("  ratio       %7.3f    (target <= 1.1)\n", wall / arithmetic);
        std::printf("  tries to absent stations %d (29 x 7 = 203), markers sent %d\n\n", absentTries, markers);
    }
    return 0;
}
