/*
 * Collects the engine's log lines and the program's standard output in one size-limited file.
 * install() points stdout at a custom stream and sets a log sink; both routes end in write(),
 * which opens the file on demand, rotates it when the next piece would not fit, and flushes. The
 * stream and the sink both hold a pointer to the object, so it must outlive their use.
 */
#include "desktop/system/DesktopLog.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <utility>

namespace desktop {
namespace {

const char* levelLetter(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug:
            return "D";
        case engine::LogLevel::Info:
            return "I";
        case engine::LogLevel::Warning:
            return "W";
        case engine::LogLevel::Error:
            return "E";
    }
    return "?";
}

// Reports the full size even when write() dropped the bytes, so stdio does not put the stream into
// an error state over a lost log.
ssize_t writeToLog(void* cookie, const char* data, std::size_t size) {
    static_cast<DesktopLog*>(cookie)->write(data, size);
    return static_cast<ssize_t>(size);
}

}  // namespace

DesktopLog::DesktopLog(std::string folder, std::size_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

DesktopLog::~DesktopLog() {
    // Buffered output is flushed while stdout still points at the stream, and stdout and the old
    // sink are back in place before anything closes. The stream closes ahead of file_ because its
    // last bytes pass through write().
    if (installed_) {
        std::fflush(stdout);
        stdout = savedStdout_;
        engine::setLogSink(std::move(previousSink_));
    }
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool DesktopLog::open() {
    if (file_ != nullptr) {
        return true;
    }
    file_ = std::fopen(path().c_str(), "ae");
    if (file_ == nullptr) {
        return false;
    }
    struct stat info {};
    // The file is opened for appending, so what earlier runs left in it counts towards the cap.
    size_ = ::fstat(fileno(file_), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return true;
}

void DesktopLog::rotate() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::rename(path().c_str(), oldPath().c_str());
    // Only when the rename failed does the old content remain; start over rather than grow.
    file_ = std::fopen(path().c_str(), "we");
    size_ = 0;
}

void DesktopLog::write(const char* data, std::size_t size) {
    if (!open()) {
        return;
    }
    // An empty file is not rotated, since that would replace the old log with nothing. With a cap
    // of 100 and 90 bytes written, 10 more still fit, while 20 more rotate first.
    if (size_ > 0 && size_ + size > capBytes_) {
        rotate();
        if (file_ == nullptr) {
            return;
        }
    }
    // One piece larger than the whole cap keeps only its tail.
    if (size > capBytes_) {
        data += size - capBytes_;
        size = capBytes_;
    }
    size_ += std::fwrite(data, 1, size, file_);
    std::fflush(file_);
}

void DesktopLog::writeLine(engine::LogLevel level, const std::string& tag,
                           const std::string& text) {
    const std::string line = std::string(levelLetter(level)) + "/" + tag + ": " + text + "\n";
    // Standard output goes here too: what it buffered belongs before this line.
    if (stream_ != nullptr && stdout == stream_) {
        std::fflush(stream_);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "";
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    }
    const std::string stamped = stamp + line;
    write(stamped.data(), stamped.size());
    if (terminal_ != nullptr &&
        (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)) {
        std::fputs(line.c_str(), terminal_);
    }
}

std::FILE* DesktopLog::openStream() {
    if (stream_ == nullptr) {
        stream_ =
            ::fopencookie(this, "w", cookie_io_functions_t{nullptr, writeToLog, nullptr, nullptr});
    }
    return stream_;
}

void DesktopLog::install() {
    if (installed_) {
        return;
    }
    std::FILE* stream = openStream();
    if (stream == nullptr) {
        return;
    }
    installed_ = true;
    // Text already buffered goes to the original output before the switch.
    std::fflush(stdout);
    savedStdout_ = stdout;
    stdout = stream;
    previousSink_ =
        engine::setLogSink([this](engine::LogLevel level, const std::string& tag,
                                  const std::string& text) { writeLine(level, tag, text); });
}

}  // namespace desktop
