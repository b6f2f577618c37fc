#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// Points standard output at another file, or closes it, while alive, and puts it back after.
// Meanwhile stdout is fully buffered, as it is in a program started with its output redirected
// (glibc lets the buffering change once the stream has been flushed).
class StdoutRedirect {
  public:
    // A descriptor to write to, or -1 for a closed standard output.
    explicit StdoutRedirect(int target) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        if (target >= 0) {
            dup2(target, STDOUT_FILENO);
        } else {
            close(STDOUT_FILENO);
        }
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    }

    ~StdoutRedirect() {
        std::fflush(stdout);
        std::clearerr(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::setvbuf(stdout, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    }

    StdoutRedirect(const StdoutRedirect&) = delete;
    StdoutRedirect& operator=(const StdoutRedirect&) = delete;

  private:
    int saved_;
};

// Standard output sent to /dev/null while alive.
class StdoutToDevNull {
  public:
    StdoutToDevNull() : sink_(open("/dev/null", O_WRONLY)), redirect_(sink_) {}
    ~StdoutToDevNull() { close(sink_); }

    StdoutToDevNull(const StdoutToDevNull&) = delete;
    StdoutToDevNull& operator=(const StdoutToDevNull&) = delete;

  private:
    int sink_;
    StdoutRedirect redirect_;
};
