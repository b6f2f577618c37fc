#include "VerifyCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/Replay.h"
#include "model/ReplayCheck.h"

namespace desktop {
namespace {

const char* modeName(GameMode mode) {
    switch (mode) {
        case MoveMode:
            return "move";
        case TimeMode:
            return "time";
        case ActionMode:
            return "action";
        case EndlessMode:
            return "endless";
    }
    return "?";
}

}  // namespace

int verifyReplay(const std::string& path, std::FILE* out) {
    // Read here rather than through the game's files: the name is the command line's.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > Replay::kMaxBytes) {
        std::fprintf(out, "replay: %s cannot be read\nverdict: refused\n", path.c_str());
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!in && !in.eof()) {
        std::fprintf(out, "replay: %s cannot be read\nverdict: refused\n", path.c_str());
        return 1;
    }
    const std::optional<Replay> replay = Replay::fromText(text);
    if (!replay) {
        std::fprintf(out, "replay: %s is damaged or no replay\nverdict: refused\n", path.c_str());
        return 1;
    }
    // The path search writes its distance table on standard output at every move; the verdict
    // is all a caller of this command reads there.
    std::fflush(stdout);
    const int kept = ::dup(STDOUT_FILENO);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (kept >= 0 && quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
    }
    const ReplayVerdict verdict = checkReplay(*replay);
    std::fflush(stdout);
    if (kept >= 0 && quiet >= 0) {
        ::dup2(kept, STDOUT_FILENO);
    }
    for (const int fd : {kept, quiet}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    std::fprintf(out, "mode: %s\nscore: %d\nrecorded score: %d\nended as recorded: %s\n",
                 modeName(verdict.mode), verdict.score, replay->score,
                 verdict.endedAsRecorded ? "yes" : "no");
    if (replay->hints > 0) {
        std::fprintf(out, "hints: %d\n", replay->hints);
    }
    if (!verdict.valid) {
        std::fprintf(out, "why: %s\nverdict: refused\n", verdict.fault.c_str());
        return 1;
    }
    std::fputs("verdict: valid\n", out);
    return 0;
}

}  // namespace desktop
