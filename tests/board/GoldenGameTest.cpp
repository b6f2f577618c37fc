#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameScreenFlow.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/ResultLayer.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"
#include "sprites/NextBallsSprite.h"
#include "state/BoardState.h"
#include "storage/Persistence.h"

// Whole seeded games, one per mode, played by taps through the real game screen. Everything the
// player could notice is written down frame by frame: sounds, log lines, the score and counter
// texts, the preview, the turn state, the board before every move, and every write of the
// automatic save. The record in tests/board/golden/ is what the game did; a change to the turn
// code must leave it as it is. To record it anew (after a change that is meant to show):
//   SORVEL_RECORD_GOLDEN=1 ctest --test-dir build/debug -R GoldenGame
namespace {

using sorvel::test::GameScreenFlow;

constexpr int kFramesBetweenMoves = 150;  // 2.5 s: every turn has settled by then
constexpr int kMaxMoves = 70;
constexpr int kMaxFrames = 60 * 420;

struct GoldenCase {
    GameMode mode;
    const char* file;
};

std::string goldenPath(const char* file) {
    return std::string(SORVEL_SOURCE_DIR) + "/tests/board/golden/" + file;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A short, stable fingerprint of a slot file's bytes.
std::string fingerprint(const std::string& bytes) {
    unsigned long long hash = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", hash);
    return text;
}

std::string boardText(const Game* game) {
    std::ostringstream text;
    for (int row = 8; row >= 0; --row) {
        text << "  ";
        for (int column = 0; column < 9; ++column) {
            const int value = game->getValue(row, column);
            text << (value == 0 ? '.' : static_cast<char>('0' + value));
        }
        text << '\n';
    }
    text << "  next";
    for (int i = 0; i < game->getNextBallCount(); ++i) {
        const Cell cell = game->getNextBallCell(i);
        text << ' ' << game->getNextBallColor(i) << '@' << cell.row << ',' << cell.column;
    }
    text << "\n  score " << game->getScore() << " counter " << game->getCounter() << " combo "
         << game->getCombo() << " duration " << game->getDuration() << '\n';
    return text.str();
}

// Where the view's ball table disagrees with the model, if anywhere.
std::string viewMismatch(BoardSprite* board, const Game* game) {
    std::ostringstream text;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Cell cell(row, column);
            BallSprite* ball = board->getBall(cell);
            const int shown = ball != nullptr ? ball->getColor() : 0;
            if (shown != game->getBall(cell)) {
                text << ' ' << row << ',' << column;
            }
        }
    }
    return text.str();
}

// How promising a cell is for a ball of the colour: every window of five cells through it, along
// the four directions, that holds only that colour and empty cells counts by its share of it.
int promise(const Game& game, const Cell& at, int color) {
    static constexpr int kSteps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    int value = 0;
    for (const auto& step : kSteps) {
        for (int offset = -4; offset <= 0; ++offset) {
            int same = 0;
            bool open = true;
            for (int k = offset; k < offset + 5 && open; ++k) {
                const Cell cell(at.row + k * step[0], at.column + k * step[1]);
                if (!game.isValid(cell)) {
                    open = false;
                } else if (game.getBall(cell) == color) {
                    ++same;
                } else if (!game.isEmpty(cell) && !(cell == at)) {
                    open = false;
                }
            }
            if (open) {
                value += same * same * same;
            }
        }
    }
    return value;
}

// The player: the move that clears the most balls; failing that, the one that best builds a
// line for the mover's colour, less what it gives up where it stood. Ties go to the first found.
bool chooseMove(const Game* game, Cell& from, Cell& to) {
    long best = -1000000;
    bool found = false;
    for (int source = 0; source < 81; ++source) {
        const Cell start(source / 9, source % 9);
        if (game->isEmpty(start)) {
            continue;
        }
        const int color = game->getBall(start);
        const int here = promise(*game, start, color);
        for (int target = 0; target < 81; ++target) {
            const Cell end(target / 9, target % 9);
            if (!game->isEmpty(end) || game->findPath(start, end).empty()) {
                continue;
            }
            Game trial;
            trial = *game;
            trial.moveBall(start, end);
            long value = 0;
            for (const auto& line : trial.getLines()) {
                value += 100000L * static_cast<long>(line.size());
            }
            value += promise(trial, end, color) - here;
            if (value > best) {
                best = value;
                from = start;
                to = end;
                found = true;
            }
        }
    }
    return found;
}

class GoldenGameTest : public GameScreenFlow, public ::testing::WithParamInterface<GoldenCase> {
  protected:
    // What changed since the last frame, as lines of the record.
    void noteFrame(int frame, GameLayer* layer) {
        std::ostringstream stamp;
        stamp << 'f' << frame << ' ';
        const std::string at = stamp.str();
        const auto& lines = log.lines();
        for (; logSeen < lines.size(); ++logSeen) {
            std::string text = lines[logSeen].text;
            // The temporary folder differs from run to run.
            const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
            for (size_t pos; !folder.empty() && (pos = text.find(folder)) != std::string::npos;) {
                text.replace(pos, folder.size(), "<writable>/");
            }
            out << at << "log " << text << "\n";
        }
        const auto sounds = audio()->describe();
        for (; soundSeen < sounds.size(); ++soundSeen) {
            out << at << "audio " << sounds[soundSeen] << "\n";
        }
        if (screenAs<GameLayer>() == layer) {
            noteText(at, "score", textOf(layer->getLabelScore()), score);
            noteText(at, "counter", textOf(layer->getTextCounter()), counter);
            std::string preview;
            if (NextBallsSprite* tray = layer->getSpriteNextBalls()) {
                for (engine::Node* child : tray->getChildren()) {
                    if (auto* ball = dynamic_cast<BallSprite*>(child)) {
                        preview += std::to_string(ball->getColor());
                    }
                }
            }
            noteText(at, "preview", preview, shownPreview);
            TurnState* current = layer->getBoard()->getState();
            noteText(at, "state", current != nullptr ? current->getName() : "-", state);
        }
        std::string screenName = screenAs<ResultLayer>() != nullptr ? "result"
                                 : screenAs<GameLayer>() != nullptr ? "game"
                                                                    : "other";
        noteText(at, "screen", screenName, shownScreen);
        const std::string slot = readFile(slotPath);
        const std::string slotPrint = slot.empty() ? "none" : fingerprint(slot);
        noteText(at, "slot0", slotPrint, slotState);
    }

    void noteText(const std::string& at, const char* what, const std::string& now,
                  std::string& last) {
        if (now != last) {
            out << at << what << " " << now << "\n";
            last = now;
        }
    }

    void tapCellAndNote(GameLayer* layer, const Cell& cell, int& frame) {
        tapAt(worldOf(layer->getBoard(), cell));
        runFrames(1);
        noteFrame(++frame, layer);
    }

    static bool findUnreachable(const Game* game, Cell& ball, Cell& target) {
        for (int source = 0; source < 81; ++source) {
            ball = Cell(source / 9, source % 9);
            for (int cell = 0; cell < 81 && !game->isEmpty(ball); ++cell) {
                target = Cell(cell / 9, cell % 9);
                if (game->isEmpty(target) && game->findPath(ball, target).empty()) {
                    return true;
                }
            }
        }
        return false;
    }

    std::string play(GameMode mode) {
        GameLayer* layer = openGameScreen(mode);
        if (layer == nullptr) {
            return {};
        }
        // From here on: what the start-up did depends on what ran before in the process.
        log.clear();
        audio()->clear();
        slotPath = Persistence::sharedInstance()->makeFilePath(mode, 0);
        out << "mode " << static_cast<int>(mode) << "\n" << boardText(layer->getGame());
        int frame = 0;
        int moves = 0;
        int nextMove = 1;
        while (frame < kMaxFrames && shownScreen != "result") {
            if (frame == nextMove && moves < kMaxMoves && screenAs<GameLayer>() == layer) {
                Game* game = layer->getGame();
                Cell from;
                Cell to;
                if (!chooseMove(game, from, to)) {
                    break;
                }
                ++moves;
                out << "move " << moves << " " << from.row << "," << from.column << " -> " << to.row
                    << "," << to.column << "\n"
                    << boardText(game);
                const std::string mismatch = viewMismatch(layer->getBoard(), game);
                if (!mismatch.empty()) {
                    out << "  view differs at" << mismatch << "\n";
                }
                // Now and then the player first tries a cell the ball cannot reach.
                Cell stuck;
                Cell unreachable;
                if (moves % 6 == 3 && findUnreachable(game, stuck, unreachable)) {
                    out << "  first tries " << stuck.row << "," << stuck.column << " -> "
                        << unreachable.row << "," << unreachable.column << "\n";
                    tapCellAndNote(layer, stuck, frame);
                    tapCellAndNote(layer, unreachable, frame);
                }
                tapCellAndNote(layer, from, frame);
                tapAt(worldOf(layer->getBoard(), to));
                nextMove = frame + 1 + kFramesBetweenMoves;
            } else if (frame == nextMove - 20 && moves % 8 == 5 && screenAs<GameLayer>() == layer) {
                // And now and then takes the move back once it has settled.
                out << "undo\n";
                tap(layer->getUndoButton());
            } else if (frame >= nextMove && moves >= kMaxMoves) {
                break;
            }
            runFrames(1);
            noteFrame(++frame, layer);
        }
        if (screenAs<GameLayer>() == layer) {
            out << "stopped\n" << boardText(layer->getGame());
        } else {
            out << "ended\n";
        }
        return out.str();
    }

    std::ostringstream out;
    size_t logSeen = 0;
    size_t soundSeen = 0;
    std::string slotPath;
    std::string score, counter, shownPreview, state, shownScreen, slotState;
};

TEST_P(GoldenGameTest, PlaysMoveForMoveAsRecorded) {
    const GoldenCase& golden = GetParam();
    const std::string record = play(golden.mode);
    ASSERT_FALSE(record.empty());
    const std::string path = goldenPath(golden.file);
    if (std::getenv("SORVEL_RECORD_GOLDEN") != nullptr) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << record;
        GTEST_SKIP() << "recorded " << path;
    }
    const std::string expected = readFile(path);
    ASSERT_FALSE(expected.empty()) << "no record at " << path;
    if (record == expected) {
        return;
    }
    // The first line that differs, with a little context, says more than the whole record.
    std::istringstream got(record);
    std::istringstream want(expected);
    std::string gotLine;
    std::string wantLine;
    int number = 0;
    std::vector<std::string> before;
    while (true) {
        const bool more = static_cast<bool>(std::getline(got, gotLine));
        const bool wanted = static_cast<bool>(std::getline(want, wantLine));
        ++number;
        if (!more && !wanted) {
            break;
        }
        if (!more || !wanted || gotLine != wantLine) {
            std::string context;
            for (const std::string& line : before) {
                context += "    " + line + "\n";
            }
            FAIL() << golden.file << " line " << number << "\n"
                   << context << "  want: " << (wanted ? wantLine : "<end>")
                   << "\n  got:  " << (more ? gotLine : "<end>");
        }
        before.push_back(gotLine);
        if (before.size() > 6) {
            before.erase(before.begin());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, GoldenGameTest,
                         ::testing::Values(GoldenCase{MoveMode, "move.txt"},
                                           GoldenCase{TimeMode, "time.txt"},
                                           GoldenCase{ActionMode, "action.txt"},
                                           GoldenCase{EndlessMode, "endless.txt"}),
                         [](const auto& param) {
                             const std::string file = param.param.file;
                             return file.substr(0, file.find('.'));
                         });

}  // namespace
