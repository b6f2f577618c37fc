/*
 * Saves games to a temporary folder, reads them back and compares them field by field. Two formats
 * are covered: the slot format of saveGame and openGame, which keeps numbers as text, and the
 * compact one of writeToFile and createWithContentsOfFile, which packs the board into one string.
 * Most slot tests start from playedGame, write its file, perhaps change the stored map, and open
 * the result in a game with other contents, so that a field the reader skips shows up. A refused
 * file must leave the receiving game as it was. Damaged slot files are deleted, while one that
 * merely could not be read is kept.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <functional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "model/ModelTestSupport.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/NoFreeDescriptors.h"
#include "utils/Utils.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using sorvel::test::GamePtr;
using sorvel::test::makeGame;

// Every stored field; the colours of announced balls only for the first `colors` entries.
void expectSameGame(const Game& actual, const Game& expected, int colors = Game::kNextBallSlots) {
    // The hint count and the file date are not compared here; the tests that concern them check
    // them on their own.
    EXPECT_EQ(actual.getGameMode(), expected.getGameMode());
    EXPECT_EQ(actual.getScore(), expected.getScore());
    EXPECT_EQ(actual.getMoveCount(), expected.getMoveCount());
    EXPECT_EQ(actual.getLineCount(), expected.getLineCount());
    EXPECT_EQ(actual.getDuration(), expected.getDuration());
    EXPECT_EQ(actual.getCounter(), expected.getCounter());
    EXPECT_EQ(actual.getCombo(), expected.getCombo());
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            EXPECT_EQ(actual.getValue(row, column), expected.getValue(row, column))
                << row << "," << column;
        }
    }
    ASSERT_EQ(actual.getNextBallCount(), expected.getNextBallCount());
    // Cells are compared in all slots, also those past the count, so opening a file has to leave
    // the cells of unused slots as they are in the saved game. Only the colours there may differ.
    for (int k = 0; k < Game::kNextBallSlots; ++k) {
        EXPECT_EQ(actual.getNextBallCell(k), expected.getNextBallCell(k)) << k;
        if (k < colors) {
            EXPECT_EQ(actual.getNextBallColor(k), expected.getNextBallColor(k)) << k;
        }
    }
}

class GameFileTest : public ::testing::Test {
  protected:
    // Releases what a test left in the autorelease pool before the next test starts.
    ~GameFileTest() override { engine::AutoreleasePool::current().drain(); }

    // A game in play with `announced` next balls: the board is full but for that many cells.
    GamePtr playedGame(int announced) {
        // A fixed seed repeats the same random sequence on each call, so two games built with the
        // same argument do not differ by chance.
        srand48(7);
        GamePtr game = makeGame(TimeMode);
        game->setScore(135);
        game->setMoveCount(41);
        game->setLineCount(6);
        game->setDuration(98);
        game->setCounter(22);
        game->setCombo(3);
        sorvel::test::fillExcept(*game, {});
        for (int k = 0; k < announced; ++k) {
            // Frees (0,8), (1,7) and (2,6) in turn. The free cells limit how many balls can be
            // announced, so two free cells give two next balls and a full board gives none.
            game->removeBall(Cell(k, 8 - k));
        }
        // A value with a flag bit set above the colour, which the board keeps.
        game->removeBall(Cell(8, 0));
        // 15 is 8 + 7, and also the highest cell value the slot reader accepts. The cell is filled
        // again, so the number of free cells stays as set above.
        game->addBall(Cell(8, 0), 15);
        // Has to come last, when the board is final, because the announced balls go to the cells
        // that are free at this moment.
        game->generateNextBalls();
        return game;
    }

    // A receiving game whose three colour slots are all set.
    GamePtr receivingGame() {
        // A seed other than playedGame's, so the two games do not draw from the same random
        // sequence.
        srand48(99);
        GamePtr game = makeGame(MoveMode);
        game->generateDefault();
        return game;
    }

    // Writes whatever the map holds, so a test can store contents that saveGame would not produce.
    void writeMap(const ValueMap& map) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(map, path));
    }

    // Leaves the saved file at path as well as returning its contents; some tests call it just for
    // the file.
    ValueMap savedMap(int announced = 3) {
        GamePtr game = playedGame(announced);
        // An ASSERT would not compile here, as it returns without a value.
        EXPECT_TRUE(game->saveGame(path));
        return engine::Plist::readFile(path)->asMap();
    }

    engine::headless::TemporaryFolder folder;
    // Uses folder in its initializer, so it has to be declared after it: members are set up in the
    // order of their declaration.
    std::string path = folder.file("game_1_1.sav");
};

class NextBallCount : public GameFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(NextBallCount, ASavedGameOpensEqualInEveryField) {
    const int announced = GetParam();
    GamePtr saved = playedGame(announced);
    // Checks the set-up itself: with another count the comparisons below would test a different
    // case than the parameter says.
    ASSERT_EQ(saved->getNextBallCount(), announced);
    sorvel::test::LogCapture log;
    ASSERT_TRUE(saved->saveGame(path));
    EXPECT_TRUE(log.contains("Save game at: " + path));
    EXPECT_TRUE(log.contains("Save file result: SUCCESS"));

    GamePtr opened = receivingGame();
    int oldColors[Game::kNextBallSlots];
    // Copied before opening, since openGame overwrites the slots that the file does have.
    for (int k = 0; k < Game::kNextBallSlots; ++k) {
        oldColors[k] = opened->getNextBallColor(k);
    }
    ASSERT_TRUE(opened->openGame(path));

    expectSameGame(*opened, *saved, announced);
    EXPECT_EQ(opened->getValue(8, 0), 15);
    // Colours past the stored entries are not in the file: the receiver keeps its own.
    for (int k = announced; k < Game::kNextBallSlots; ++k) {
        EXPECT_EQ(opened->getNextBallColor(k), oldColors[k]) << k;
    }

    // The expected date comes from the file's own modification time and not from the clock, so a
    // run across midnight still agrees. It is turned into local time, as the game shows it.
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    EXPECT_EQ(opened->getLastModified(), Utils::getDateString(local));
}

// From no announced ball up to one in each slot.
INSTANTIATE_TEST_SUITE_P(Entries, NextBallCount, ::testing::Values(0, 1, 2, 3));

TEST_F(GameFileTest, TheSlotFormatStoresEveryNumberAsTextUnderItsKey) {
#ifndef SORVEL_PYTHON
    GTEST_SKIP() << "no Python to read the file with another plist reader";
#else
    GamePtr game = playedGame(2);
    ASSERT_TRUE(game->saveGame(path));
    // Prints the keys in file order, then the first seven values, the board's size, four chosen
    // cells, whether all cells are strings, and the next balls. The set of row lengths is {9} only
    // if no row differs.
    const std::string script =
        "import plistlib, sys\n"
        "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
        "print(list(d.keys()))\n"
        "print([d[k] for k in list(d.keys())[:7]])\n"
        "print(len(d['balls']), {len(r) for r in d['balls']})\n"
        "print([d['balls'][8][0], d['balls'][0][8], d['balls'][1][7], d['balls'][0][0]])\n"
        "print(all(isinstance(v, str) for r in d['balls'] for v in r))\n"
        "print(d['next_balls'])\n";
    // With -c, Python puts the path in sys.argv[1], so it needs no quoting inside the script.
    const sorvel::test::ProcessResult run =
        sorvel::test::runProcess({SORVEL_PYTHON, "-c", script, path});
    const std::string& output = run.output;
    ASSERT_EQ(run.status, 0) << output;

    // Python prints a string inside a list with quotes and an integer without, so a number stored
    // as an integer would not match.
    const auto text = [](int value) { return "'" + std::to_string(value) + "'"; };
    // The two free cells, (0,8) and (1,7), are the announced ones, in row-major order.
    const std::string nextBalls = "[['0', '8', " + text(game->getNextBallColor(0)) +
                                  "], ['1', '7', " + text(game->getNextBallColor(1)) + "]]";
    // The four cells are (8,0) with its 15, the two announced cells, which are still empty and
    // hold 0, and (0,0), whose value is taken from the game.
    EXPECT_EQ(output,
              "['mode', 'score', 'move_count', 'line_count', 'duration', 'counter', 'combo', "
              "'balls', 'next_balls']\n"
              "['1', '135', '41', '6', '98', '22', '3']\n"
              "9 {9}\n['15', '0', '0', " +
                  text(game->getValue(0, 0)) + "]\n" + "True\n" + nextBalls + "\n");
#endif
}

TEST_F(GameFileTest, ReadersGoByKeyAndAMissingComboReadsZero) {
    ValueMap stored = savedMap();
    ValueMap shuffled;
    // Adds the entries again from last to first and leaves combo out, so a reader that relied on
    // the writer's order or on combo being there would fail.
    for (auto it = stored.end(); it != stored.begin();) {
        --it;
        if (it->first != "combo") {
            shuffled.set(it->first, it->second);
        }
    }
    writeMap(shuffled);
    GamePtr opened = makeGame();
    ASSERT_TRUE(opened->openGame(path));
    EXPECT_EQ(opened->getCombo(), 0);
    EXPECT_EQ(opened->getScore(), 135);
    EXPECT_EQ(opened->getNextBallCount(), 3);
}

TEST_F(GameFileTest, AHintedGameKeepsItsCountAndAFileWithoutOneHasNone) {
    GamePtr hinted = playedGame(3);
    hinted->setHintCount(4);
    ASSERT_TRUE(hinted->saveGame(path));
    EXPECT_EQ(engine::Plist::readFile(path)->asMap().find("hints")->asString(), "4");
    GamePtr opened = receivingGame();
    // The receiver starts with another count, so the 4 below can only come from the file.
    opened->setHintCount(9);
    ASSERT_TRUE(opened->openGame(path));
    EXPECT_EQ(opened->getHintCount(), 4);

    // A game without hints writes the file it always did, and such a file reads none.
    EXPECT_EQ(savedMap().find("hints"), nullptr);
    ASSERT_TRUE(opened->openGame(path));
    // The receiver held 4 from the file before, so a missing key has to reset the count and not
    // just leave it alone.
    EXPECT_EQ(opened->getHintCount(), 0);
}

TEST_F(GameFileTest, AMissingFileLeavesTheGameUntouched) {
    GamePtr game = receivingGame();
    Game before;
    before = *game;
    sorvel::test::LogCapture log;
    // The reason is expected on stderr and not in the log, as the path followed by the system's
    // text for a file that does not exist.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game->openGame(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), path + ": No such file or directory\n");
    expectSameGame(*game, before);
}

TEST_F(GameFileTest, TheDateOfTheFileIsDayMonthFullYear) {
    savedMap();
    std::tm fifthOfMarch{};
    fifthOfMarch.tm_mday = 5;
    // Months count from 0 and years from 1900, so 2 is March and 120 is 2020. Noon keeps the time
    // well away from a change of date, and -1 lets mktime work out whether daylight saving
    // applies.
    fifthOfMarch.tm_mon = 2;
    fifthOfMarch.tm_year = 2020 - 1900;
    fifthOfMarch.tm_hour = 12;
    fifthOfMarch.tm_isdst = -1;
    const std::time_t when = std::mktime(&fifthOfMarch);
    // The first value is the access time and the second the modification time, which is the one
    // the game reads.
    const struct utimbuf times = {when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);

    sorvel::test::LogCapture log;
    GamePtr opened = makeGame();
    ASSERT_TRUE(opened->openGame(path));
    EXPECT_EQ(opened->getLastModified(), "05/03/2020");
    // The log writes day and month without padding, unlike the game's own text, 05/03/2020. The
    // second log line pads the day with a space, hence the two spaces before the 5.
    EXPECT_TRUE(log.contains("Modified Time: 5/3/2020"));
    EXPECT_TRUE(log.contains("Modified Time: Thu Mar  5 12:00:00 2020"));
}

// The rules are not checked on reading: a mode we do not know is kept as it is.
TEST_F(GameFileTest, AnUnknownModeIsLoadedUnchanged) {
    ValueMap map = savedMap();
    map.set("mode", "7");
    writeMap(map);
    GamePtr opened = makeGame();
    ASSERT_TRUE(opened->openGame(path));
    EXPECT_EQ(static_cast<int>(opened->getGameMode()), 7);
}

// One way to spoil a slot file and the error code that openGame must log for it. Either change
// edits the map of a valid save, or text replaces the whole file.
struct Damage {
    const char* name;
    std::function<void(ValueMap&)> change;  // null: the file holds `text` instead
    const char* text;
    int code;
};

// Both helpers return references into the map, so an edit through them changes what is written.
// They expect the arrays to be there, which holds for a map fresh from savedMap.
ValueVector& rows(ValueMap& map) {
    return map["balls"].asVector();
}
// k has to be below the number of stored balls: 0 to 2 for the three that savedMap announces by
// default.
ValueVector& nextBall(ValueMap& map, int k) {
    return map["next_balls"].asVector()[k].asVector();
}

// Each case starts from a valid save with three next balls or replaces the file outright. Limits
// are tried one step outside: 16 for a cell or colour that may be at most 15, row 9 on a board of
// rows 0 to 8, and -1 below zero. A next ball is stored as row, column and colour, so index 2 is
// its colour, and colour 0 is refused there although an empty board cell is 0.
const Damage kDamages[] = {
    {"NotXml", nullptr, "this is no property list", Game::FileUnreadable},
    {"EmptyFile", nullptr, "", Game::FileUnreadable},
    {"ArrayAtTheRoot", nullptr, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
     Game::FileUnreadable},
    {"EmptyDictionary", nullptr, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>",
     Game::FileNoBoard},
    {"ScoreNotANumber", [](ValueMap& m) { m.set("score", "12abc"); }, nullptr, Game::FileBadNumber},
    {"ScoreEmptyText", [](ValueMap& m) { m.set("score", ""); }, nullptr, Game::FileBadNumber},
    {"CounterPastInt", [](ValueMap& m) { m.set("counter", "99999999999"); }, nullptr,
     Game::FileBadNumber},
    {"ModeAnArray", [](ValueMap& m) { m.set("mode", ValueVector{}); }, nullptr,
     Game::FileBadNumber},
    {"BallsMissing", [](ValueMap& m) { m.erase("balls"); }, nullptr, Game::FileNoBoard},
    {"BallsAString", [](ValueMap& m) { m.set("balls", "0"); }, nullptr, Game::FileNoBoard},
    {"EightRows", [](ValueMap& m) { rows(m).pop_back(); }, nullptr, Game::FileShortBoard},
    {"ARowOfEight", [](ValueMap& m) { rows(m)[4].asVector().pop_back(); }, nullptr,
     Game::FileShortBoard},
    {"ARowAString", [](ValueMap& m) { rows(m)[8] = Value("000000000"); }, nullptr,
     Game::FileShortBoard},
    {"CellSixteen", [](ValueMap& m) { rows(m)[2].asVector()[3] = Value("16"); }, nullptr,
     Game::FileBadCell},
    {"CellNegative", [](ValueMap& m) { rows(m)[0].asVector()[0] = Value("-1"); }, nullptr,
     Game::FileBadCell},
    {"CellNotANumber", [](ValueMap& m) { rows(m)[8].asVector()[8] = Value("x"); }, nullptr,
     Game::FileBadCell},
    {"NextBallsMissing", [](ValueMap& m) { m.erase("next_balls"); }, nullptr,
     Game::FileNoNextBalls},
    {"NextBallsADictionary", [](ValueMap& m) { m.set("next_balls", ValueMap{}); }, nullptr,
     Game::FileNoNextBalls},
    {"FourNextBalls",
     [](ValueMap& m) {
         // A fourth entry in the same form as the others, one more than there are slots.
         m["next_balls"].asVector().push_back(Value(ValueVector{"5", "5", "1"}));
     },
     nullptr, Game::FileTooManyNextBalls},
    {"NextBallOfTwo", [](ValueMap& m) { nextBall(m, 1).pop_back(); }, nullptr,
     Game::FileShortNextBall},
    {"NextBallAString", [](ValueMap& m) { m["next_balls"].asVector()[0] = Value("1"); }, nullptr,
     Game::FileShortNextBall},
    {"NextRowNotANumber", [](ValueMap& m) { nextBall(m, 0)[0] = Value("a"); }, nullptr,
     Game::FileBadNumber},
    {"NextRowNine", [](ValueMap& m) { nextBall(m, 0)[0] = Value("9"); }, nullptr,
     Game::FileBadNextBallCell},
    {"NextColumnNegative", [](ValueMap& m) { nextBall(m, 2)[1] = Value("-1"); }, nullptr,
     Game::FileBadNextBallCell},
    {"NextCellTwice", [](ValueMap& m) { nextBall(m, 2) = nextBall(m, 0); }, nullptr,
     Game::FileBadNextBallCell},
    {"NextColorZero", [](ValueMap& m) { nextBall(m, 1)[2] = Value("0"); }, nullptr,
     Game::FileBadNextBallColor},
    {"HintsNegative", [](ValueMap& m) { m.set("hints", "-1"); }, nullptr, Game::FileBadNumber},
    {"HintsNotANumber", [](ValueMap& m) { m.set("hints", "two"); }, nullptr, Game::FileBadNumber},
    {"NextColorSixteen", [](ValueMap& m) { nextBall(m, 1)[2] = Value("16"); }, nullptr,
     Game::FileBadNextBallColor},
};

class DamagedFile : public GameFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsLoggedDeletedAndLeavesTheGameAsItWas) {
    const Damage& damage = GetParam();
    // An empty std::function converts to false, which picks the cases that give the file's text.
    if (damage.change) {
        ValueMap map = savedMap();
        damage.change(map);
        writeMap(map);
    } else {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(damage.text, path));
    }

    GamePtr game = receivingGame();
    // The copy is taken before opening, so a partly loaded game would show. With a bad next
    // colour, the mode, score and board in the file are still good, and none of them may reach the
    // game before the whole file has passed.
    Game before;
    before = *game;
    sorvel::test::LogCapture log;
    EXPECT_FALSE(game->openGame(path));
    // The code is compared too, so a file refused for a different reason than the one intended
    // fails the test.
    EXPECT_TRUE(log.contains("Error when open open game: " + std::to_string(damage.code)))
        << testing::PrintToString(log.texts());
    // A damaged file is removed, so the next attempt to open this slot finds no file.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path));
    expectSameGame(*game, before);
    EXPECT_EQ(game->getLastModified(), before.getLastModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(kDamages),
                         sorvel::test::CaseName());

TEST_F(GameFileTest, TheCompactFormatStoresCountsAndTheBoardAsText) {
    GamePtr game = playedGame(3);
    // Sets up two known cells at the start of the board: colour 3 at (0,0) and nothing at (0,1).
    game->removeBall(Cell(0, 0));
    game->addBall(Cell(0, 0), 3);
    game->removeBall(Cell(0, 1));
    ASSERT_TRUE(game->writeToFile(path));

    const ValueMap map = engine::Plist::readFile(path)->asMap();
    const std::string grid = map.find("grid")->asString();
    ASSERT_EQ(grid.size(), 81u);
    // A cell is stored as the character its value lies past '!'. '!' is 33, so 3 becomes 36, which
    // is '$', and an empty cell stays '!'. The 81 characters are the nine rows of nine, one after
    // another.
    EXPECT_EQ(grid.substr(0, 2), "$!");
    // Unlike the slot format, counts are stored here as integers and not as text, and the mode has
    // a key of its own, game_mode.
    EXPECT_TRUE(map.find("score")->isInteger());
    EXPECT_EQ(map.find("game_mode")->asInt(), 1);

    Game* read = Game::createWithContentsOfFile(path);
    ASSERT_NE(read, nullptr);
    // The counter, combo and next balls are not compared for this format.
    EXPECT_EQ(read->getGameMode(), TimeMode);
    EXPECT_EQ(read->getScore(), 135);
    EXPECT_EQ(read->getMoveCount(), 41);
    EXPECT_EQ(read->getLineCount(), 6);
    EXPECT_EQ(read->getDuration(), 98);
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            EXPECT_EQ(read->getValue(row, column), game->getValue(row, column));
        }
    }
}

TEST_F(GameFileTest, TheCompactReaderRefusesWhatItCannotStore) {
    EXPECT_EQ(Game::createWithContentsOfFile(path), nullptr);  // no file
    // Each grid breaks one rule. The first is one cell short of 81. A space is 32, one below '!',
    // and would read as -1. The character '1' is 49, and 49 - 33 is 16, one above the highest cell
    // value.
    const struct {
        const char* name;
        std::string grid;
    } grids[] = {
        {"short", std::string(80, '!')},
        {"below empty", std::string(80, '!') + " "},
        {"above fifteen", "1" + std::string(80, '!')},
    };
    for (const auto& bad : grids) {
        ValueMap map;
        // A valid score, so the grid is the only thing left to refuse.
        map.set("score", 5);
        map.set("grid", bad.grid);
        writeMap(map);
        EXPECT_EQ(Game::createWithContentsOfFile(path), nullptr) << bad.name;
    }
}

TEST_F(GameFileTest, TheCompactReaderRefusesNumbersThatAreNoInt) {
    // An empty board that the reader accepts, so a refusal below comes from the score.
    const std::string valid = std::string(81, '!');
    // Converting a real outside the range of int, or one that is no number, is undefined in C++,
    // so it has to be refused before the conversion. 2.5 would lose its half, and 4294967296 is 2
    // to the power of 32, which cut down to 32 bits would pass for a score of 0.
    const struct {
        const char* name;
        const char* score;
    } numbers[] = {
        {"huge real", "<real>1e300</real>"},
        {"not a number", "<real>nan</real>"},
        {"infinite", "<real>-inf</real>"},
        {"fraction", "<real>2.5</real>"},
        {"past int", "<integer>4294967296</integer>"},
        {"text", "<string>many</string>"},
    };
    for (const auto& bad : numbers) {
        // Written as raw text, so that the test itself chooses the type tag and spelling of the
        // number.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            "<plist version=\"1.0\"><dict><key>score</key>" + std::string(bad.score) +
                "<key>grid</key><string>" + valid + "</string></dict></plist>",
            path));
        EXPECT_EQ(Game::createWithContentsOfFile(path), nullptr) << bad.name;
    }
    // A whole real that fits is the int it stands for.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "<plist version=\"1.0\"><dict><key>score</key><real>75</real><key>grid</key><string>" +
            valid + "</string></dict></plist>",
        path));
    // The file holds just a score and a grid, so the other counts may be missing without the file
    // being refused.
    Game* read = Game::createWithContentsOfFile(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getScore(), 75);
}

TEST_F(GameFileTest, ASlotFileThatCannotBeReadIsKept) {
    GamePtr saved = playedGame(3);
    ASSERT_TRUE(saved->saveGame(path));
    // Kept to show afterwards that the failed opening neither removed nor changed the file.
    const std::string contents = engine::FileUtils::getInstance()->getStringFromFile(path);

    GamePtr game = receivingGame();
    sorvel::test::LogCapture log;
    {
        // Holds the descriptors only within this block. The checks after it read the file again
        // and need one themselves.
        sorvel::test::NoFreeDescriptors exhausted;
        ASSERT_TRUE(exhausted.isActive());
        EXPECT_FALSE(game->openGame(path));
    }
    // Failing to open a file says nothing about its contents, so this case has its own code and no
    // deletion. Treated as damage, a passing shortage would cost the player a good game.
    EXPECT_TRUE(log.contains("Error when open open game: " + std::to_string(Game::FileCannotRead)));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), contents);

    // Once descriptors are free again the same file opens.
    ASSERT_TRUE(game->openGame(path));
    expectSameGame(*game, *saved);
}

TEST_F(GameFileTest, ASlotFilePaddedWithManyKeysOpens) {
    // Loading stays linear in the keys: with a linear search per key this took minutes.
    ValueMap map = savedMap();
    // Searching the earlier keys for each new one would take about 200000 * 200000 / 2, or 20
    // billion, comparisons. The names are distinct, so no entry replaces another, and the reader
    // has to pass over keys it does not know.
    for (int i = 0; i < 200000; ++i) {
        map.set("padding_" + std::to_string(i), Value("x"));
    }
    writeMap(map);
    GamePtr game = receivingGame();
    EXPECT_TRUE(game->openGame(path));
    EXPECT_EQ(game->getScore(), 135);
}

TEST(MakeComp, StoresAnyValueOnTheBoardAndNothingOffIt) {
    GamePtr game = makeGame();
    // 99 is far above the 15 that the files accept: makeComp checks the position but not the
    // value.
    EXPECT_TRUE(game->makeComp(8, 8, 99));
    EXPECT_EQ(game->getValue(8, 8), 99);
    EXPECT_TRUE(game->makeComp(8, 8, 0));
    EXPECT_EQ(game->getValue(8, 8), 0);
    // One step outside each of the four edges; rows and columns run from 0 to 8.
    for (const Cell& off : {Cell(9, 0), Cell(0, 9), Cell(-1, 0), Cell(0, -1)}) {
        EXPECT_FALSE(game->makeComp(off.row, off.column, 1));
    }
    // The only ball was replaced by 0 again, and the refused calls must not have counted one.
    EXPECT_EQ(game->getBallCount(), 0);
}

}  // namespace
