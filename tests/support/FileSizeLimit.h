#pragma once

#include <sys/resource.h>

#include <csignal>

namespace sorvel::test {

// Caps the size of the files this process writes while alive, the way a full disk would stop a
// write half-way. The signal a write over the cap raises is ignored, so the write just fails.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the cap could be set.
    bool isActive() const { return active_; }

  private:
    struct rlimit saved_ {};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace sorvel::test
