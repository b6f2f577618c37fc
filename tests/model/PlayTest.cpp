#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/Game.h"
#include "model/ModelTestSupport.h"

namespace {

using sorvel::test::makeGame;

// Between a move and the relocation of the announced balls, a moved ball may sit on an announced
// cell; everything else holds after every step.
void expectInvariants(const Game& game, int move, const char* step, bool announcedEmpty = true) {
    SCOPED_TRACE("move " + std::to_string(move) + ", after " + step);
    int balls = 0;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const int value = game.getValue(row, column);
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 15);
            balls += value != 0 ? 1 : 0;
        }
    }
    ASSERT_EQ(game.getBallCount(), balls);
    ASSERT_EQ(game.getEmptyCount(), 81 - balls);
    ASSERT_LE(game.getNextBallCount(), 3);
    std::set<Cell> announced;
    for (int i = 0; i < game.getNextBallCount(); ++i) {
        const Cell cell = game.getNextBallCell(i);
        ASSERT_TRUE(game.isValid(cell));
        if (announcedEmpty) {
            ASSERT_TRUE(game.isEmpty(cell)) << "announced " << cell.row << "," << cell.column;
        }
        ASSERT_GE(game.getNextBallColor(i), 1);
        ASSERT_LE(game.getNextBallColor(i), 7);
        announced.insert(cell);
    }
    ASSERT_EQ(static_cast<int>(announced.size()), game.getNextBallCount());
}

// Plays the turn flow of the board view on the model alone.
class Player {
  public:
    Player(Game& game, unsigned seed) : game_(game), scratch_(makeGame()), random_(seed) {}

    // Lines explode: every cell of every line is removed and the points booked.
    int explode() {
        const auto lines = game_.getLines();
        for (const auto& line : lines) {
            for (const Cell& cell : line) {
                game_.removeBall(cell);
            }
        }
        const int points = game_.calculateScore(lines);
        game_.setScore(game_.getScore() + points);
        game_.setCombo(points > 0 ? game_.getCombo() + 1 : 0);
        return points;
    }

    // The announced balls become balls; false when nothing more could be announced.
    bool grow() {
        for (int i = 0; i < game_.getNextBallCount(); ++i) {
            EXPECT_TRUE(game_.addBall(game_.getNextBallCell(i), game_.getNextBallColor(i)));
        }
        const int announced = game_.generateNextBalls();
        if (announced == 0) {
            EXPECT_EQ(game_.getEmptyCount(), 0);
            EXPECT_TRUE(game_.getGameMode() == MoveMode || game_.getGameMode() == TimeMode ||
                        game_.isGameOver());
        }
        explode();
        return announced > 0;
    }

    // The reachable move that makes the longest run at its target (a line when it can);
    // false when no ball can move at all.
    bool chooseMove(Cell& from, std::vector<Cell>& path) {
        std::vector<Cell> balls;
        std::vector<Cell> empty;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                (game_.isEmpty(row, column) ? empty : balls).push_back(Cell(row, column));
            }
        }
        shuffle(balls);
        shuffle(empty);
        struct Candidate {
            int value;
            Cell ball;
            Cell target;
        };
        std::vector<Candidate> candidates;
        *scratch_ = game_;
        for (const Cell& ball : balls) {
            // Building a run at the target counts; breaking one at the start costs.
            const int kept = longestRun(*scratch_, ball);
            for (const Cell& target : empty) {
                scratch_->moveBall(ball, target);
                candidates.push_back({4 * longestRun(*scratch_, target) - kept, ball, target});
                scratch_->moveBall(target, ball);
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
        for (const Candidate& candidate : candidates) {
            path = game_.findPath(candidate.ball, candidate.target);
            if (!path.empty()) {
                from = candidate.ball;
                return true;
            }
        }
        return false;
    }

    int moves = 0;

  private:
    // Written out rather than std::shuffle, whose draws differ between libraries, so a seed
    // plays the same game everywhere.
    void shuffle(std::vector<Cell>& cells) {
        for (std::size_t i = cells.size(); i > 1; --i) {
            std::swap(cells[i - 1], cells[random_() % i]);
        }
    }

    static int longestRun(const Game& game, const Cell& cell) {
        return static_cast<int>(std::max(
            {game.getHorizontalLine(cell).size(), game.getVerticalLine(cell).size(),
             game.getMainDiagonalLine(cell).size(), game.getSubDiagonalLine(cell).size()}));
    }

    Game& game_;
    sorvel::test::GamePtr scratch_;
    std::mt19937 random_;
};

struct PlayCase {
    int mode;
    long seed;
    int counter;  // 0: the mode's own start value
};

class WholeGame : public testing::TestWithParam<PlayCase> {};

TEST_P(WholeGame, PlaysToTheEndKeepingTheBoardSound) {
    const PlayCase& c = GetParam();
    const auto mode = static_cast<GameMode>(c.mode);
    auto game = makeGame(mode);
    srand48(c.seed);
    game->generateDefault();
    if (c.counter > 0) {
        game->setCounter(c.counter);
    }
    ASSERT_NO_FATAL_FAILURE(expectInvariants(*game, 0, "the first board"));

    Player player(*game, static_cast<unsigned>(c.seed));
    auto backup = makeGame();
    bool boardFull = false;
    bool stuck = false;
    int scoringMoves = 0;
    constexpr int kMoveLimit = 3000;

    sorvel::test::QuietStdout quiet;
    while (!game->isGameOver() && !boardFull && player.moves < kMoveLimit) {
        Cell from;
        std::vector<Cell> path;
        if (!player.chooseMove(from, path)) {
            stuck = true;
            break;
        }
        ASSERT_EQ(path.front(), from);
        ASSERT_TRUE(sorvel::test::walksStepByStepOverEmptyCells(*game, path));
        const int ballsBefore = game->getBallCount();
        *backup = *game;
        game->moveBall(from, path.back());
        game->setCounter(game->getCounter() - 1);
        ++player.moves;
        ASSERT_EQ(game->getBallCount(), ballsBefore);
        ASSERT_NO_FATAL_FAILURE(expectInvariants(*game, player.moves, "the move", false));

        const int points = player.explode();
        scoringMoves += points > 0 ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(expectInvariants(*game, player.moves, "the explosion", false));
        for (int i = 0; i < game->getNextBallCount(); ++i) {
            if (!game->isEmpty(game->getNextBallCell(i))) {
                game->changeNextBallCell(i);
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectInvariants(*game, player.moves, "the relocation"));
        // The action mode grows on its timer, every two seconds, whatever the moves do.
        const bool growNow = mode == ActionMode ? player.moves % 2 == 0 : points == 0;
        if (growNow && !player.grow()) {
            boardFull = true;
        }
        ASSERT_NO_FATAL_FAILURE(expectInvariants(*game, player.moves, "the growth"));
        // The undo backup still holds the board from before the move.
        ASSERT_NE(backup->getValue(from), 0);
        ASSERT_TRUE(backup->isEmpty(path.back()));
    }

    SCOPED_TRACE("moves " + std::to_string(player.moves) + ", score " +
                 std::to_string(game->getScore()));
    EXPECT_LT(player.moves, kMoveLimit);
    EXPECT_GT(player.moves, 0);
    EXPECT_GT(scoringMoves, 0);
    EXPECT_EQ(game->getScore() % 5, 0);
    switch (mode) {
        case MoveMode:
        case TimeMode:
            // The counter runs out after its moves, unless the board filled first.
            if (!boardFull && !stuck) {
                EXPECT_EQ(player.moves, c.counter > 0 ? c.counter : mode == MoveMode ? 60 : 120);
                EXPECT_TRUE(game->isGameOver());
            }
            // A short counter cannot fill the board: three balls a move at most.
            if (c.counter > 0 && c.counter * 3 + 6 < 81) {
                EXPECT_FALSE(boardFull);
                EXPECT_EQ(game->getCounter(), 0);
            }
            break;
        default:
            // A full board is what ends these modes.
            EXPECT_TRUE(boardFull || stuck || game->isGameOver());
            break;
    }
}

std::string playName(const testing::TestParamInfo<PlayCase>& test) {
    static const char* const names[] = {"Move", "Time", "Action", "Endless"};
    return std::string(names[test.param.mode]) + "Seed" + std::to_string(test.param.seed) +
           (test.param.counter > 0 ? "Counter" + std::to_string(test.param.counter) : "");
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeGame,
                         testing::Values(PlayCase{MoveMode, 11, 0}, PlayCase{MoveMode, 12, 0},
                                         PlayCase{MoveMode, 13, 20}, PlayCase{TimeMode, 21, 0},
                                         PlayCase{TimeMode, 22, 0}, PlayCase{TimeMode, 23, 24},
                                         PlayCase{ActionMode, 31, 0}, PlayCase{ActionMode, 32, 0},
                                         PlayCase{EndlessMode, 41, 0},
                                         PlayCase{EndlessMode, 42, 0}),
                         playName);

}  // namespace
