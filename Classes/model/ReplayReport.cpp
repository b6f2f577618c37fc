#include "model/ReplayReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Log.h"
#include "model/GameModeName.h"

namespace {

ReplayReport refused(const std::string& path, const char* why) {
    return {false, engine::formatString("replay: %s %s\nverdict: refused\n", path.c_str(), why)};
}

}  // namespace

ReplayReport verifyReplayFile(const std::string& path,
                              const std::function<ReplayVerdict(const Replay&)>& check) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > Replay::kMaxBytes) {
        return refused(path, "cannot be read");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!in && !in.eof()) {
        return refused(path, "cannot be read");
    }
    const std::optional<Replay> replay = Replay::fromText(text);
    if (!replay) {
        return refused(path, "is damaged or no replay");
    }
    const ReplayVerdict verdict = check(*replay);
    ReplayReport report;
    report.valid = verdict.valid;
    report.text = engine::formatString(
        "mode: %s\nscore: %d\nrecorded score: %d\nended as recorded: %s\n",
        gameModeName(verdict.mode), verdict.score, replay->score,
        verdict.endedAsRecorded ? "yes" : "no");
    if (replay->hints > 0) {
        report.text += engine::formatString("hints: %d\n", replay->hints);
    }
    report.text += verdict.valid ? std::string("verdict: valid\n")
                                 : "why: " + verdict.fault + "\nverdict: refused\n";
    return report;
}
