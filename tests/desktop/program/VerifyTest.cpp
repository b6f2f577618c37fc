/*
 * Checks the verdicts of the desktop program's --verify option from outside, by exit status and
 * printed text. Replays come either from a HeadlessGame played inside the test or from the bot
 * program, are stored in the fixture's temporary folder, and are then handed to a new process by
 * path. Altered replays and a path with no file behind it must end with status 1.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <string>

#include "DesktopProgram.h"
#include "model/HeadlessGame.h"
#include "model/RandomState.h"
#include "model/Replay.h"

// `sorvel --verify FILE`: the program, with no window, says whether a replay holds.
namespace {

class VerifyTest : public sorvel::test::DesktopProgram {
  protected:
    // Binary mode keeps the bytes exactly as given. The unnamed stream closes at the end of its
    // statement, so the file is complete before the program is started on it.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(VerifyTest, AReplayHoldsAndATamperedOneIsRefused) {
    HeadlessGame played(MoveMode, random_state::fromSeed(31));
    // Plays the suggested moves until the game is over or no hint can be played; the work is all
    // in the condition.
    while (!played.isOver() && played.playHint()) {
    }
    played.tick();
    const std::optional<Replay> replay = played.takeReplay();
    ASSERT_TRUE(replay.has_value());
    ASSERT_EQ(replay->end, GameEnd::MovesRunOut);

    const sorvel::test::ProcessResult good =
        run({"--verify", write("good.replay", replay->toText())});
    EXPECT_EQ(good.status, 0) << good.output;
    // Searching for both lines as one string ties the score to the line after the mode, and the
    // closing newline stops 120 from matching a printed 1200.
    EXPECT_NE(good.output.find("mode: move\nscore: " + std::to_string(replay->score) + "\n"),
              std::string::npos)
        << good.output;
    EXPECT_NE(good.output.find("ended as recorded: yes"), std::string::npos) << good.output;
    EXPECT_NE(good.output.find("verdict: valid"), std::string::npos) << good.output;

    // Two different kinds of tampering: this one is written out again by toText with a score 100
    // too high, while the other has one bit flipped in its middle byte, which would turn an 'a'
    // into an 'A', with the length unchanged.
    Replay cheated = *replay;
    cheated.score += 100;
    std::string damaged = replay->toText();
    damaged[damaged.size() / 2] ^= 0x20;
    for (const auto& [name, text] :
         {std::pair{"cheated", cheated.toText()}, std::pair{"damaged", damaged}}) {
        const sorvel::test::ProcessResult refused = run({"--verify", write(name, text)});
        // The status is in the form wait() reports, so the exit code has to be extracted before it
        // is compared with 1; success can be compared with 0 directly.
        EXPECT_EQ(WEXITSTATUS(refused.status), 1) << name << refused.output;
        EXPECT_NE(refused.output.find("verdict: refused"), std::string::npos) << refused.output;
    }
    const sorvel::test::ProcessResult missing = run({"--verify", folder.file("none.replay")});
    EXPECT_EQ(WEXITSTATUS(missing.status), 1) << missing.output;
    // Nothing of the game itself ran: no data folder was made.
    EXPECT_FALSE(std::ifstream(dataFolder() + "/sorvel.log").good());
}

TEST_F(VerifyTest, TheBotsReplaysEachHold) {
    const std::string replays = folder.file("replays");
    const sorvel::test::ProcessResult bot =
        sorvel::test::runProcess({SORVEL_BOT_PROGRAM, "--mode", "endless", "--games", "2", "--seed",
                                  "5", "--replays", replays});
    ASSERT_EQ(bot.status, 0) << bot.output;
    // Position 0 is required, so the table must be the very start of the bot's output.
    EXPECT_EQ(bot.output.find("mode      games      mean  median   best\nendless       2 "), 0u)
        << bot.output;
    // Two games from seed 5 give one file per game, named after seeds 5 and 6.
    for (const char* name : {"endless-5.replay", "endless-6.replay"}) {
        const sorvel::test::ProcessResult checked = run({"--verify", replays + "/" + name});
        EXPECT_EQ(checked.status, 0) << name << checked.output;
    }
    const sorvel::test::ProcessResult wrong =
        sorvel::test::runProcess({SORVEL_BOT_PROGRAM, "--mode", "sideways"});
    // A wrong mode exits with 2, distinct from the 1 of a refused replay.
    EXPECT_EQ(WEXITSTATUS(wrong.status), 2) << wrong.output;
}

}  // namespace
