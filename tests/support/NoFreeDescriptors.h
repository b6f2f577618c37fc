#pragma once

#include <sys/resource.h>

#include <vector>

namespace sorvel::test {

// While alive, every file descriptor of the process is taken (open fails with EMFILE), the
// way a process that leaks descriptors would find itself.
class NoFreeDescriptors {
  public:
    NoFreeDescriptors();
    ~NoFreeDescriptors();
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

    bool isActive() const { return active_; }

  private:
    struct rlimit saved_ {};
    std::vector<int> held_;
    bool active_ = false;
};

}  // namespace sorvel::test
