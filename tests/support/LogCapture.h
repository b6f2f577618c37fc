#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace sorvel::test {

struct LogLine {
    engine::LogLevel level;
    std::string tag;
    std::string text;
};

// Collects every log line while alive and restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    // Lines whose text starts with the prefix.
    int countPrefix(const std::string& prefix) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    engine::LogSink previous_;
};

}  // namespace sorvel::test
