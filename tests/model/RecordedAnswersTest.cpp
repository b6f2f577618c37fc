// findPath and getLines on seeded random boards give, byte for byte, the answers recorded from
// the first (cell by cell) search and scan: every printed distance table, every route from every
// cell to every cell, and every line. Any change to the search or the scan must keep them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "model/ModelTestSupport.h"

namespace {

using sorvel::test::makeGame;

// FNV-1a over everything the rules answered.
class Digest {
  public:
    void add(const std::string& text) {
        for (const char byte : text) {
            addByte(static_cast<unsigned char>(byte));
        }
    }
    void add(const std::vector<Cell>& cells) {
        addByte(0xFF);
        for (const Cell& cell : cells) {
            addByte(static_cast<uint8_t>(cell.row));
            addByte(static_cast<uint8_t>(cell.column));
        }
    }
    uint64_t value() const { return hash_; }

  private:
    void addByte(uint8_t byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001B3ULL;
    }
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

struct BoardCase {
    const char* name;
    unsigned seed;
    int balls;       // how many cells hold a ball
    int colors;      // ball values drawn from 1..colors
    bool oddValues;  // some balls stored as values no ball can have (17, 99, -3)
    uint64_t digest;
};

// A board of `balls` random cells, each holding a random value; mt19937's output is the same
// on every platform, and only its raw draws are used.
void fillRandomly(Game& game, const BoardCase& c) {
    std::mt19937 draws(c.seed);
    constexpr int kOdd[] = {17, 99, -3};
    int placed = 0;
    while (placed < c.balls) {
        const auto index = static_cast<int>(draws() % Game::kCellCount);
        const Cell cell(index / Game::kBoardSize, index % Game::kBoardSize);
        if (!game.isEmpty(cell)) {
            continue;
        }
        if (c.oddValues && draws() % 4 == 0) {
            ASSERT_TRUE(game.makeComp(cell.row, cell.column, kOdd[draws() % 3]));
        } else {
            ASSERT_TRUE(game.addBall(cell, static_cast<int>(draws() % c.colors) + 1));
        }
        ++placed;
    }
}

uint64_t answersOf(const Game& game) {
    Digest digest;
    std::vector<std::vector<Cell>> routes;
    testing::internal::CaptureStdout();
    for (int from = 0; from < Game::kCellCount; ++from) {
        for (int to = 0; to < Game::kCellCount; ++to) {
            routes.push_back(game.findPath(Cell(from / 9, from % 9), Cell(to / 9, to % 9)));
        }
    }
    digest.add(testing::internal::GetCapturedStdout());
    for (const auto& route : routes) {
        digest.add(route);
    }
    for (const auto& line : game.getLines()) {
        digest.add(line);
    }
    return digest.value();
}

class RecordedAnswers : public testing::TestWithParam<BoardCase> {};

TEST_P(RecordedAnswers, SameTablesRoutesAndLines) {
    const BoardCase& c = GetParam();
    auto game = makeGame();
    fillRandomly(*game, c);
    EXPECT_EQ(answersOf(*game), c.digest) << std::hex << "0x" << answersOf(*game);
}

// From an empty board to a full one; few colours on dense boards, so many of them hold lines.
INSTANTIATE_TEST_SUITE_P(
    SeededBoards, RecordedAnswers,
    testing::Values(BoardCase{"Empty", 1, 0, 7, false, 0xBEC04DE0C47D7210},
                    BoardCase{"OneBall", 2, 1, 7, false, 0x800E6DBAB66CC5B2},
                    BoardCase{"Sparse", 3, 12, 7, false, 0x394BA0064A68DF78},
                    BoardCase{"QuarterFull", 4, 20, 7, false, 0x9A3D6219B280022C},
                    BoardCase{"MidGame", 5, 45, 7, false, 0x18E39E5E8CE5464C},
                    BoardCase{"MidGameOtherSeed", 6, 52, 7, false, 0x7D1CD1B147760BCF},
                    BoardCase{"Crowded", 7, 65, 7, false, 0x63E5D42006A053FE},
                    BoardCase{"AlmostFull", 8, 79, 7, false, 0xBC52666D786C0EA0},
                    BoardCase{"Full", 9, 81, 7, false, 0x65A24DE0297BCE18},
                    BoardCase{"TwoColoursHalfFull", 10, 40, 2, false, 0x4F2B8ADE7405AC25},
                    BoardCase{"TwoColoursFull", 11, 81, 2, false, 0x319BC1FDF976CBCB},
                    BoardCase{"OneColourCrowded", 12, 70, 1, false, 0xE6A5B55C7EE3C6F1},
                    BoardCase{"EveryValue", 13, 60, 15, false, 0x73F9A3F647219265},
                    BoardCase{"OddValuesTwoColours", 14, 60, 2, true, 0x74E49BDD08CC5F59},
                    BoardCase{"OddValuesFull", 15, 81, 1, true, 0xF6DECB74841350C7}),
    sorvel::test::CaseName());

// The same board built by placing each value once on an empty board.
sorvel::test::GamePtr placedCopyOf(const Game& game) {
    auto placed = makeGame();
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            EXPECT_TRUE(placed->makeComp(row, column, game.getValue(row, column)));
        }
    }
    return placed;
}

// Every way a board can change (moves, removals, additions, overwrites with any value, copies,
// a new game, the test boards, a saved game read back) leaves the rules answering as they do
// for the same board placed fresh.
TEST(RecordedAnswers, EditedBoardsAnswerLikeFreshOnes) {
    const engine::headless::TemporaryFolder folder;
    ASSERT_TRUE(folder.isValid());
    std::mt19937 draws(2026);
    auto game = makeGame();
    fillRandomly(*game, BoardCase{"Start", 21, 50, 3, true, 0});
    const auto randomCell = [&] {
        const auto index = static_cast<int>(draws() % Game::kCellCount);
        return Cell(index / Game::kBoardSize, index % Game::kBoardSize);
    };
    for (int step = 0; step < 400; ++step) {
        switch (draws() % 9) {
            case 0:
            case 1:
            case 2:
                game->moveBall(randomCell(), randomCell());
                break;
            case 3:
                game->removeBall(randomCell());
                break;
            case 4:
            case 5:
                game->addBall(randomCell(), static_cast<int>(draws() % 3) + 1);
                break;
            case 6: {
                const Cell cell = randomCell();
                constexpr int kValues[] = {0, 1, 2, 17, -3};
                ASSERT_TRUE(game->makeComp(cell.row, cell.column, kValues[draws() % 5]));
                break;
            }
            case 7: {
                auto copy = makeGame();
                *copy = *game;
                game = std::move(copy);
                break;
            }
            default:
                if (step % 50 == 8) {
                    // A saved game read back into a game that held another board.
                    const std::string path = folder.file("slot.plist");
                    ASSERT_TRUE(game->saveGame(path));
                    auto read = makeGame();
                    read->generateTest2();
                    ASSERT_TRUE(read->openGame(path));
                    game = std::move(read);
                }
                break;
        }
        if (step % 40 == 39) {
            SCOPED_TRACE(step);
            ASSERT_EQ(answersOf(*game), answersOf(*placedCopyOf(*game)));
        }
    }
    // Starting over, and the fixed test boards, replace every cell.
    game->init();
    EXPECT_EQ(answersOf(*game), answersOf(*placedCopyOf(*game)));
    game->generateTest2();
    EXPECT_EQ(answersOf(*game), answersOf(*placedCopyOf(*game)));
    engine::AutoreleasePool::current().drain();
}

}  // namespace
