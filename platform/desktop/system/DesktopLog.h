#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace desktop {

// The desktop program's diagnostics: every log line and everything the game writes to standard
// output go to "sorvel.log" in the data folder, and only warnings and errors reach the
// terminal. The file is capped: past kCapBytes it becomes "sorvel.log.1" (replacing the older
// one) and a fresh file starts, so the two together never hold much more than twice the cap.
class DesktopLog {
  public:
    static constexpr const char* kFileName = "sorvel.log";
    static constexpr const char* kOldFileName = "sorvel.log.1";
    static constexpr std::size_t kCapBytes = 256 * 1024;

    explicit DesktopLog(std::string folder, std::size_t capBytes = kCapBytes);
    ~DesktopLog();
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    // Appends the bytes, rotating first when they would take the file past its cap. A file
    // that cannot be written loses the bytes, never the game.
    void write(const char* data, std::size_t size);
    // A log line as the file keeps it; warnings and errors also go to `terminal` (if any).
    void writeLine(engine::LogLevel level, const std::string& tag, const std::string& text);

    // A stream whose writes land in write(); the program points stdout at it.
    std::FILE* openStream();

    // Sends the engine's log here and standard output into the file; undone by the destructor.
    void install();

    std::string path() const { return folder_ + "/" + kFileName; }
    std::string oldPath() const { return folder_ + "/" + kOldFileName; }
    void setTerminal(std::FILE* terminal) { terminal_ = terminal; }

  private:
    bool open();
    void rotate();

    std::string folder_;
    std::size_t capBytes_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* terminal_ = stderr;
    std::FILE* stream_ = nullptr;
    std::FILE* savedStdout_ = nullptr;
    bool installed_ = false;
    engine::LogSink previousSink_;
};

}  // namespace desktop
