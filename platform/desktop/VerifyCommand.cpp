#include "VerifyCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/system/QuietStdout.h"
#include "model/GameModeName.h"
#include "model/Replay.h"
#include "model/ReplayCheck.h"

namespace desktop {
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
    const ReplayVerdict verdict = [&] {
        const QuietStdout quiet;
        return checkReplay(*replay);
    }();
    std::fprintf(out, "mode: %s\nscore: %d\nrecorded score: %d\nended as recorded: %s\n",
                 gameModeName(verdict.mode), verdict.score, replay->score,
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
