/*
 * Points the standard output descriptor at /dev/null for the object's lifetime, then restores it
 * from a duplicate.
 */
#include "desktop/system/QuietStdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace desktop {

QuietStdout::QuietStdout() {
    std::fflush(stdout);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet < 0) {
        return;
    }
    kept = ::dup(STDOUT_FILENO);
    if (kept >= 0 && ::dup2(quiet, STDOUT_FILENO) < 0) {
        ::close(kept);
        kept = -1;
    }
    ::close(quiet);
}

QuietStdout::~QuietStdout() {
    // Text still buffered must leave before the restore, or it would appear on the real output.
    std::fflush(stdout);
    if (kept >= 0) {
        ::dup2(kept, STDOUT_FILENO);
        ::close(kept);
    }
}

}  // namespace desktop
