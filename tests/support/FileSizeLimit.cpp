/*
 * Lowers this process's file size limit on construction and restores it, with the signal handler,
 * on destruction.
 */
#include "support/FileSizeLimit.h"

namespace sorvel::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) {
        return;
    }
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    // Only the soft limit changes, so raising it again needs no privilege.
    small.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (active_) {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
    }
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace sorvel::test
