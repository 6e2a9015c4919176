// Makes this process's writes to regular files fail past a size, as a full disk would, for the
// lifetime of the guard: RLIMIT_FSIZE lowered, SIGXFSZ ignored (a write past the limit then fails
// with "File too large" instead of ending the process). Unlike a read-only folder this stops root
// too, so a limit of 0 stands in for a target nobody may write.
//
// The limit is per process (every thread): set it only around the write under test. The
// destructor raises the soft limit back (an unprivileged process may raise it up to the hard
// limit, which is never touched) and restores the signal's handler.
#pragma once

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace voradi::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = std::min(bytes, saved_.rlim_max);
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (active_) setrlimit(RLIMIT_FSIZE, &saved_);
        if (oldHandler_ != SIG_ERR) std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_ERR;
    bool active_ = false;
};

} // namespace voradi::test
