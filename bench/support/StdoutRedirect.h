#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "model/TableOutput.h"

// Points standard output at another file, or closes it, while alive, and puts it back after.
// Meanwhile stdout is fully buffered with the buffer a program started with its output sent to
// that file would get: glibc sizes a stream's buffer by the file's block size, at most BUFSIZ
// (4 KiB for /dev/null here). The buffer is given explicitly, because glibc keeps whatever
// buffer stdout already has when asked only for a mode, and that one was sized for wherever the
// benchmark's own output went first (1 KiB on a terminal: four times the write calls).
class StdoutRedirect {
  public:
    // The largest buffer a caller may ask for.
    static constexpr std::size_t kLargestBuffer = kTableOutputBuffer;

    // A descriptor to write to, or -1 for a closed standard output; `bufferBytes` (up to
    // kLargestBuffer) stands in for the buffer such a program would get, as one that sets its own.
    explicit StdoutRedirect(int target, std::size_t bufferBytes = 0) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        if (target >= 0) {
            dup2(target, STDOUT_FILENO);
        } else {
            close(STDOUT_FILENO);
        }
        const std::size_t size =
            bufferBytes > 0 ? std::min(bufferBytes, kLargestBuffer) : bufferSizeFor(target);
        std::setvbuf(stdout, buffer(), _IOFBF, size);
    }

    ~StdoutRedirect() {
        std::fflush(stdout);
        std::clearerr(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::setvbuf(stdout, buffer(), isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF,
                     bufferSizeFor(STDOUT_FILENO));
    }

    StdoutRedirect(const StdoutRedirect&) = delete;
    StdoutRedirect& operator=(const StdoutRedirect&) = delete;

  private:
    // Lives as long as the program: stdout keeps it after the redirect ends.
    static char* buffer() {
        static char storage[kLargestBuffer];
        return storage;
    }

    static std::size_t bufferSizeFor(int descriptor) {
        struct stat info {};
        if (descriptor >= 0 && fstat(descriptor, &info) == 0 && info.st_blksize > 0 &&
            info.st_blksize < BUFSIZ) {
            return static_cast<std::size_t>(info.st_blksize);
        }
        return BUFSIZ;
    }

    int saved_;
};

// Standard output sent to /dev/null while alive.
class StdoutToDevNull {
  public:
    explicit StdoutToDevNull(std::size_t bufferBytes = 0)
        : sink_(open("/dev/null", O_WRONLY)), redirect_(sink_, bufferBytes) {}
    ~StdoutToDevNull() { close(sink_); }

    StdoutToDevNull(const StdoutToDevNull&) = delete;
    StdoutToDevNull& operator=(const StdoutToDevNull&) = delete;

  private:
    int sink_;
    StdoutRedirect redirect_;
};
