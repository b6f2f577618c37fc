#include "support/MemoryCap.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace sorvel::test {

bool capMemoryGrowth(std::size_t bytes) {
    // The data limit counts private writable mappings, so the sanitizers' shadow memory is in
    // what the process holds already; the cap is relative to that.
    std::ifstream status("/proc/self/status");
    std::string line;
    unsigned long long dataKiB = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmData:", 0) == 0) {
            dataKiB = std::stoull(line.substr(7));
        }
    }
    if (dataKiB == 0) {
        return false;
    }
    struct rlimit limit {};
    limit.rlim_cur = static_cast<rlim_t>(dataKiB * 1024 + bytes);
    limit.rlim_max = limit.rlim_cur;
    return ::setrlimit(RLIMIT_DATA, &limit) == 0;
}

}  // namespace sorvel::test
