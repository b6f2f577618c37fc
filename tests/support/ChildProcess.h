#pragma once

#include <string>
#include <vector>

namespace sorvel::test {

struct ProcessResult {
    int status = -1;     // as pclose reports it; 0 for a clean exit
    std::string output;  // standard output and error together
};

// Runs a program with its arguments, each passed as one word, and collects what it prints.
ProcessResult runProcess(const std::vector<std::string>& arguments);

}  // namespace sorvel::test
