/*
 * Builds one shell command from quoted words, runs it through a pipe and returns its output and
 * exit status.
 */
#include "support/ChildProcess.h"

#include <cstdio>

namespace sorvel::test {

namespace {

// One shell word: single quotes, with any single quote closed, escaped and reopened.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) {
        // For example, it's becomes 'it'\''s'.
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments) {
    std::string command;
    for (const std::string& argument : arguments) {
        command += quoted(argument) + " ";
    }
    // The pipe carries only standard output, so errors are sent into it too.
    command += "2>&1";
    ProcessResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // Status stays -1 and the output empty.
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    // Waits for the program to end, so the output is read first.
    result.status = ::pclose(pipe);
    return result;
}

}  // namespace sorvel::test
