/*
 * Turns a replay file into a printable report: the file is read whole, parsed by Replay::fromText
 * and played by the given check, and the outcome becomes lines of text. Every way out ends with a
 * verdict line.
 */
#include "model/ReplayReport.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/base/Log.h"
#include "model/GameModeName.h"

namespace {

ReplayReport refused(const std::string& path, const char* why) {
    return {false, engine::formatString("replay: %s %s\nverdict: refused\n", path.c_str(), why)};
}

}  // namespace

ReplayReport verifyReplayFile(const std::string& path, ReplayVerdict (*check)(const Replay&)) {
    // C's stdio rather than streams: the browser build carries every byte of code it uses.
    struct stat status {};
    // The size is held to the limit before the string below takes that much memory. S_ISREG turns
    // away folders and pipes, whose size does not tell what a read would give.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > Replay::kMaxBytes) {
        return refused(path, "cannot be read");
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return refused(path, "cannot be read");
    }
    const std::size_t read = std::fread(text.data(), 1, text.size(), file);
    // The extra fgetc must meet the end of the file: one that grew since stat is refused like one
    // that came up short.
    const bool whole = read == text.size() && std::fgetc(file) == EOF && std::ferror(file) == 0;
    std::fclose(file);
    if (!whole) {
        return refused(path, "cannot be read");
    }
    const std::optional<Replay> replay = Replay::fromText(text);
    if (!replay) {
        return refused(path, "is damaged or no replay");
    }
    const ReplayVerdict verdict = check(*replay);
    ReplayReport report;
    report.valid = verdict.valid;
    report.text =
        engine::formatString("mode: %s\nscore: %d\nrecorded score: %d\nended as recorded: %s\n",
                             gameModeName(verdict.mode), verdict.score, replay->score,
                             verdict.endedAsRecorded ? "yes" : "no");
    if (replay->hints > 0) {
        report.text += engine::formatString("hints: %d\n", replay->hints);
    }
    // The fault is printed only with a refusal; a valid verdict has none.
    report.text += verdict.valid ? std::string("verdict: valid\n")
                                 : "why: " + verdict.fault + "\nverdict: refused\n";
    return report;
}
