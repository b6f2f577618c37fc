/*
 * Formats printf-style messages and hands them to a replaceable sink, or to stderr when none is
 * set. The variadic functions build the text first and then meet in logMessage, which picks the
 * sink. One mutex guards the sink and the set of keys already logged by logOnce. It is held only
 * for short lookups and never while a sink runs, so a sink may itself log.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

const char* levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

void defaultSink(LogLevel level, const std::string& tag, const std::string& text) {
    std::fprintf(stderr, "%s/%s: %s\n", levelLetter(level), tag.c_str(), text.c_str());
}

struct LogState {
    std::mutex mutex;
    LogSink sink;
    std::set<std::string> onceKeys;
};

// Built on first use, so logging works even from constructors of static objects in other source
// files.
LogState& state() {
    static LogState instance;
    return instance;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring consumes an argument list, so it works on a copy and leaves args for the real
    // pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both a formatting error, which is negative, and an empty result.
    if (length <= 0) {
        return {};
    }
    // The extra byte is for the terminating zero, which the returned string leaves out: "abc"
    // needs 4 bytes and returns 3 characters.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void vlog(LogLevel level, const char* tag, const char* format, va_list args) {
    logMessage(level, tag, vformat(format, args));
}

}  // namespace

// Returns the old sink so that a caller can put it back later; passing an empty one restores
// output to stderr.
LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    LogSink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void logMessage(LogLevel level, const char* tag, const std::string& text) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Calling a copy after unlocking avoids a deadlock if the sink logs. It also means a sink
        // being replaced on another thread may still get a message after setLogSink has returned.
        sink = state().sink;
    }
    const std::string tagText = tag != nullptr ? tag : kDefaultLogTag;
    if (sink) {
        sink(level, tagText, text);
    } else {
        defaultSink(level, tagText, text);
    }
}

// A macro because va_start must run in the variadic function itself; each user must name its last
// fixed parameter format.
#define SORVEL_LOG_BODY(level, tag) \
    va_list args;                   \
    va_start(args, format);         \
    vlog(level, tag, format, args); \
    va_end(args)

void log(const char* format, ...) {
    SORVEL_LOG_BODY(LogLevel::Info, kDefaultLogTag);
}
void logDebug(const char* format, ...) {
    SORVEL_LOG_BODY(LogLevel::Debug, kDefaultLogTag);
}
void logWarning(const char* format, ...) {
    SORVEL_LOG_BODY(LogLevel::Warning, kDefaultLogTag);
}
void logError(const char* format, ...) {
    SORVEL_LOG_BODY(LogLevel::Error, kDefaultLogTag);
}
void logTagged(LogLevel level, const char* tag, const char* format, ...) {
    SORVEL_LOG_BODY(level, tag);
}

#undef SORVEL_LOG_BODY

bool logOnce(const std::string& key, const char* format, ...) {
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Only the key decides: a second message with the same key is dropped even if its text
        // differs, and false is returned.
        if (!state().onceKeys.insert(key).second) {
            return false;
        }
    }
    va_list args;
    va_start(args, format);
    // The lock is released by now; logMessage takes the same non-recursive mutex and would
    // deadlock otherwise.
    vlog(LogLevel::Warning, kDefaultLogTag, format, args);
    va_end(args);
    return true;
}

void resetLogOnce() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // After this, each key can log once more.
    state().onceKeys.clear();
}

// Only reports the failure; execution goes on in the caller. Null file or function names are
// printed as "?".
void logAssertion(const char* file, const char* function, int line, const std::string& message) {
    logMessage(
        LogLevel::Error, kDefaultLogTag,
        formatString("Assert failed: %s (%s, function %s, line %d)", message.c_str(),
                     file != nullptr ? file : "?", function != nullptr ? function : "?", line));
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

}  // namespace engine
