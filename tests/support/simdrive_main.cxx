// simdrive: a simulated DO5146 network on a pseudo-terminal, for trying the program by hand.
//
//   simdrive [--stations 1,2,3] [--capacity 4] [--echo] [--wire-baud 19200]
//            [--late-every N:MS]
//
// --late-every makes every N-th reply of each station MS milliseconds late.
//
// Prints the tty to open as the program's serial port, then serves until interrupted.
#include "support/sim_drive.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Parses the options, then runs a SimDrive until SIGINT or SIGTERM. Station lists are split at
// commas; entries outside 1 to 247 are skipped, so "--stations 0,3,x" serves only station 3, and
// an all-invalid list serves none. Any unknown option, a missing value, or a --late-every without
// positive N and MS prints usage and exits with 2. Both stop signals are blocked before the drive
// is built, so its thread inherits the mask and sigwait on the main thread receives them; the tty
// path is flushed to stdout before waiting, and the request count goes to stderr on exit.
int main(int argc, char** argv) {
    std::vector<int> stations = {1};
    int capacity = 4;
    bool echo = false;
    int wireBaud = 0;
    int lateEvery = 0;
    int lateEveryMs = 0;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--stations" && hasValue) {
            stations.clear();
            std::string list = argv[++i];
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = list.find(',', at);
                const int s = std::atoi(list.substr(at, comma - at).c_str());
                if (s >= 1 && s <= 247) stations.push_back(s);
                at = comma == std::string::npos ? list.size() : comma + 1;
            }
        } else if (arg == "--capacity" && hasValue) {
            capacity = std::atoi(argv[++i]);
        } else if (arg == "--echo") {
            echo = true;
        } else if (arg == "--wire-baud" && hasValue) {
            wireBaud = std::atoi(argv[++i]);
        } else if (arg == "--late-every" && hasValue) {
            const std::string v = argv[++i];
            const std::size_t colon = v.find(':');
            lateEvery = std::atoi(v.substr(0, colon).c_str());
            lateEveryMs = colon == std::string::npos ? 0 : std::atoi(v.substr(colon + 1).c_str());
            usage = lateEvery <= 0 || lateEveryMs <= 0;
        } else {
            usage = true;
        }
        if (usage) {
            std::fprintf(stderr,
                         "usage: %s [--stations 1,2,3] [--capacity 4] [--echo] [--wire-baud 19200]\n"
                         "          [--late-every N:MS]\n",
                         argv[0]);
            return 2;
        }
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the drive's thread inherits the mask

    voradi::test::SimDrive drive;
    for (int s : stations) {
        drive.AddStation(static_cast<uint8_t>(s), static_cast<uint16_t>(capacity));
        drive.SetOccasionalLateness(static_cast<uint8_t>(s), lateEvery, lateEveryMs);
    }
    drive.SetEcho(echo);
    drive.SetWireBaud(wireBaud);
    std::printf("%s\n", drive.SlavePath().toLocal8Bit().constData());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "simdrive: %d requests served\n", drive.RequestCount());
    return 0;
}
