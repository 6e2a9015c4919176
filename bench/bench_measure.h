// What the benchmark programs measure with: a clock in seconds and the resident set size.
#pragma once

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace voradi::bench {

// Seconds on the given clock (CLOCK_MONOTONIC for wall time, CLOCK_PROCESS_CPUTIME_ID or
// CLOCK_THREAD_CPUTIME_ID for CPU time).
inline double Now(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The process's resident set size in KiB (0 when it cannot be read).
inline long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace voradi::bench
