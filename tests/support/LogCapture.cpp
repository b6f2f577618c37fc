/*
 * Replaces the engine's log sink with one that appends to lines_, and puts the former sink back on
 * destruction. The queries scan lines_ afresh: contains relies on count, which needs the whole
 * text to be equal, while countPrefix looks only at the beginning.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace sorvel::test {

LogCapture::LogCapture() {
    // The sink holds this, so the object must stay at one address while installed.
    previous_ = engine::setLogSink(
        [this](engine::LogLevel level, const std::string& tag, const std::string& text) {
            lines_.push_back({level, tag, text});
        });
}

LogCapture::~LogCapture() {
    engine::setLogSink(previous_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> result;
    for (const LogLine& line : lines_) {
        result.push_back(line.text);
    }
    return result;
}

bool LogCapture::contains(const std::string& text) const {
    return count(text) > 0;
}

int LogCapture::count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::countPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        // A text shorter than the prefix compares unequal, and an empty prefix matches every line.
        return l.text.compare(0, prefix.size(), prefix) == 0;
    }));
}

}  // namespace sorvel::test
