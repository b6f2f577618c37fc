#include "VerifyCommand.h"

#include "desktop/system/QuietStdout.h"
#include "model/ReplayCheck.h"
#include "model/ReplayReport.h"

namespace desktop {
int verifyReplay(const std::string& path, std::FILE* out) {
    // The game's log stays out of the report while the replay is played again.
    const ReplayReport report = verifyReplayFile(path, [](const Replay& replay) {
        const QuietStdout quiet;
        return checkReplay(replay);
    });
    std::fputs(report.text.c_str(), out);
    return report.valid ? 0 : 1;
}

}  // namespace desktop
