/*
 * Lowers the soft descriptor limit, then opens /dev/null until open fails, keeping what it got in
 * held_. The destructor closes those and sets the saved limit again.
 */
#include "support/NoFreeDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace sorvel::test {

NoFreeDescriptors::NoFreeDescriptors() {
    if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0) {
        return;
    }
    // A low limit first, so filling the table takes a few opens, not a million.
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) {
        return;
    }
    ::close(probe);
    struct rlimit low = saved_;
    // open returns the lowest free number, so a probe of 5 gives a limit of 69 and at most 64
    // opens.
    low.rlim_cur = static_cast<rlim_t>(probe) + 64;
    if (low.rlim_cur > saved_.rlim_cur || ::setrlimit(RLIMIT_NOFILE, &low) != 0) {
        return;
    }
    for (;;) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // Another errno leaves isActive false.
            active_ = errno == EMFILE;
            break;
        }
        held_.push_back(fd);
    }
}

NoFreeDescriptors::~NoFreeDescriptors() {
    for (int fd : held_) {
        ::close(fd);
    }
    ::setrlimit(RLIMIT_NOFILE, &saved_);
}

}  // namespace sorvel::test
