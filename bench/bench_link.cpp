// Reads 125 registers from the simulated drive, through the program's link and through a plain
// libmodbus RTU client on the same pseudo-terminal, and prints wall times, their ratio and the
// link's CPU share; then again with the drive answering at the pace of a 19200-baud line,
// against the wire-time floor.
#include "bench_measure.h"
#include "link/link_port.h"
#include "link/qt_serial_transport.h"
#include "link/register_access.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/scripted_ui.h"
#include "support/sim_drive.h"
#include "support/test_env.h"

#include <modbus/modbus.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace voradi;

using namespace voradi::bench;

namespace {

// Each register is read with a request of its own, so 125 registers mean 125 round trips per
// client per round; main seeds register kFirst + i with 1000 + i so every reply can be checked.
constexpr int kRegisters = 125;
constexpr uint16_t kFirst = 0x0400;
constexpr int kRounds = 15;
constexpr int kPacedRounds = 5; // a paced round takes 1.1 s

// Across rounds, wall and cpu come from the single fastest round while errors is the sum over all
// rounds (see KeepBest).
struct Figures {
    double wall = 0;
    double cpu = 0;
    int errors = 0;
};

// A read counts as an error when ReadRegisterQuiet fails or the value differs from the 1000 + i
// that main stored; CPU is taken on the calling thread, so only the link's own work in this thread
// is counted.
Figures ReadThroughLink() {
    Figures f;
    const double w0 = Now(CLOCK_MONOTONIC);
    const double c0 = Now(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kRegisters; ++i) {
        uint16_t value = 0;
        if (!ReadRegisterQuiet(1, static_cast<uint16_t>(kFirst + i), value) || value != 1000 + i) ++f.errors;
    }
    f.wall = Now(CLOCK_MONOTONIC) - w0;
    f.cpu = Now(CLOCK_THREAD_CPUTIME_ID) - c0;
    return f;
}

Figures ReadThroughLibmodbus(modbus_t* ctx) {
    Figures f;
    const double w0 = Now(CLOCK_MONOTONIC);
    const double c0 = Now(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kRegisters; ++i) {
        uint16_t value = 0;
        // modbus_read_registers returns the number of registers read, so anything but 1 (including
        // -1 on failure) is an error.
        if (modbus_read_registers(ctx, kFirst + i, 1, &value) != 1 || value != 1000 + i) ++f.errors;
    }
    f.wall = Now(CLOCK_MONOTONIC) - w0;
    f.cpu = Now(CLOCK_THREAD_CPUTIME_ID) - c0;
    return f;
}

struct Pair {
    Figures link;
    Figures modbus;
};

// A wall of 0 marks an empty best, so the first round is always taken; after that wall and cpu are
// replaced together. Example: rounds of 40, 38 and 41 ms keep 38 ms and that round's CPU, with the
// errors of all three added.
void KeepBest(Figures& best, const Figures& f) {
    best.errors += f.errors;
    if (best.wall == 0 || f.wall < best.wall) {
        best.wall = f.wall;
        best.cpu = f.cpu;
    }
}

// Rounds alternate between the two clients (each opens the line for its round), so that both
// meet the same load on the machine; the best round of each counts.
Pair Measure(test::SimDrive& drive, int rounds) {
    Pair p;
    const QByteArray path = drive.SlavePath().toLocal8Bit();
    for (int r = 0; r < rounds; ++r) {
        // A fresh transport each round is attached before the port opens and detached after it
        // closes, so the link holds no pointer to it once it goes out of scope at the end of the
        // iteration.
        QtSerialTransport transport;
        AttachTransport(&transport);
        SerialSettings settings;
        settings.PortName = drive.SlavePath();
        settings.BaudRate = 19200;
        if (!OpenLinkPort(settings)) {
            std::fprintf(stderr, "cannot open %s\n", path.constData());
            return p;
        }
        uint16_t value = 0;
        // This first read is kept out of the timed loop.
        ReadRegisterQuiet(1, kFirst, value); // warm up
        KeepBest(p.link, ReadThroughLink());
        CloseLinkPort();
        AttachTransport(nullptr);

        // 8N2 means 11 bits a character, the same figure the paced floor below is built on.
        modbus_t* ctx = modbus_new_rtu(path.constData(), 19200, 'N', 8, 2);
        modbus_set_slave(ctx, 1);
        if (modbus_connect(ctx) != 0) {
            std::fprintf(stderr, "libmodbus cannot open the line\n");
            modbus_free(ctx);
            return p;
        }
        modbus_read_registers(ctx, kFirst, 1, &value); // warm up
        KeepBest(p.modbus, ReadThroughLibmodbus(ctx));
        modbus_close(ctx);
        modbus_free(ctx);
    }
    return p;
}

} // namespace

int main() {
    test::EnsureApplication();
    SetGlobalDefaults();
    test::ScriptedUi ui;
    LinkClock::Instance().SetWatchdogInterval(10);

    test::SimDrive drive;
    drive.AddStation(1);
    for (int i = 0; i < kRegisters; ++i)
        drive.SetRegister(1, static_cast<uint16_t>(kFirst + i), static_cast<uint16_t>(1000 + i));

    std::printf("Reading %d registers, one request each, best of %d alternating runs\n\n", kRegisters,
                kRounds);

    // The first pass has the drive answering with no wire delay, so the figures show the
    // per-request overhead of each client.
    const Pair fast = Measure(drive, kRounds);
    std::printf("Drive answering at once:\n");
    std::printf("  link       %8.2f ms  (CPU %5.1f %% of wall, %d errors)\n", fast.link.wall * 1e3,
                100.0 * fast.link.cpu / fast.link.wall, fast.link.errors);
    std::printf("  libmodbus  %8.2f ms  (%d errors)\n", fast.modbus.wall * 1e3, fast.modbus.errors);
    std::printf("  ratio link / libmodbus: %.3f (target <= 1.2)\n\n", fast.link.wall / fast.modbus.wall);

    drive.SetWireBaud(19200, 11);
    // Each register costs an 8-byte request and a 7-byte reply, so 125 x 15 = 1875 characters must
    // cross the line no matter how fast the code is.
    const double floor = kRegisters * (8 + 7) * test::SimDrive::CharacterSeconds(19200, 11);
    const Pair paced = Measure(drive, kPacedRounds);
    std::printf("Drive answering at the pace of a 19200-baud line (8N2, 11 bits a character), best of %d:\n",
                kPacedRounds);
    std::printf("  wire-time floor  %8.2f ms\n", floor * 1e3);
    std::printf("  link             %8.2f ms  (CPU %5.2f %% of wall, %d errors)\n", paced.link.wall * 1e3,
                100.0 * paced.link.cpu / paced.link.wall, paced.link.errors);
    std::printf("  libmodbus        %8.2f ms  (%d errors)\n", paced.modbus.wall * 1e3, paced.modbus.errors);
    std::printf("  ratio link / floor: %.3f (target <= 1.05)\n", paced.link.wall / floor);
    std::printf("  ratio link / libmodbus: %.3f\n", paced.link.wall / paced.modbus.wall);
    std::printf("  link CPU share: %.2f %% (target <= 5 %%)\n", 100.0 * paced.link.cpu / paced.link.wall);
    return 0;
}
