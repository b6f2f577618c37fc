#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where log lines go. The default sink writes to standard error; tests install their own to
// assert on the exact texts.
using LogSink =
    std::function<void(LogLevel level, const std::string& tag, const std::string& text)>;

// Installs a sink and returns the previous one; an empty sink restores the default.
LogSink setLogSink(LogSink sink);

constexpr const char* kDefaultLogTag = "sorvel";

void logMessage(LogLevel level, const char* tag, const std::string& text);

// printf-style lines at the given level and the default tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Logs a warning the first time a key is seen and nothing after that; used for missing
// resources so a missing file is reported once by name, not once a frame. Returns whether it
// logged.
bool logOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Forgets the keys logOnce has seen (tests).
void resetLogOnce();

// The error-level assertion line: "Assert failed: <message> (<file>, function <function>,
// line <line>)".
void logAssertion(const char* file, const char* function, int line, const std::string& message);

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
