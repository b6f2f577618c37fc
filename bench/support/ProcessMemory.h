#pragma once

#include <fstream>
#include <string>

// What the process holds in memory now and at most so far, in MB, from /proc/self/status
// (0 where that is not readable).
struct ProcessMemory {
    double residentMb = 0.0;
    double peakResidentMb = 0.0;

    static ProcessMemory now() {
        ProcessMemory memory;
        std::ifstream status("/proc/self/status");
        std::string key;
        double kilobytes = 0.0;
        while (status >> key) {
            if (key == "VmRSS:" && status >> kilobytes) {
                memory.residentMb = kilobytes / 1024.0;
            } else if (key == "VmHWM:" && status >> kilobytes) {
                memory.peakResidentMb = kilobytes / 1024.0;
            }
        }
        return memory;
    }
};
