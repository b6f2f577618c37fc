/*
 * Checks what the game keeps on disk: settings, best scores and ranked records under keys in the
 * key-value store, and saved games in one file per mode and slot. Tests write through Persistence
 * and read back through it or look at the raw keys, often after resetting the key-value store so
 * that the values have to come from the file. The Persistence object is shared, while each test
 * gets a folder of its own. A game's mode ties the parts together: it forms the key and the file
 * name, and it is checked both on saving and on opening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "storage/Persistence.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

namespace {

using engine::KeyValueStore;

class PersistenceTest : public ::testing::Test {
  protected:
    // Games and records made by a test may still wait in the autorelease pool; emptying it here
    // keeps them from living on into the next test.
    ~PersistenceTest() override { engine::AutoreleasePool::current().drain(); }

    // The date is made from the score, 12 giving "d12", so a date stored beside the wrong score
    // would show.
    engine::RefVector<Record> records(const std::vector<int>& scores) {
        engine::RefVector<Record> list;
        for (int score : scores) {
            list.pushBack(Record::create("d" + std::to_string(score), score));
        }
        return list;
    }

    static std::vector<int> scoresOf(const engine::RefVector<Record>& list) {
        std::vector<int> scores;
        for (Record* record : list) {
            scores.push_back(record->getScore());
        }
        return scores;
    }

    engine::headless::TemporaryFolder folder;
    // Declared after the folder, so the temporary folder is in place before the shared instance is
    // asked for.
    Persistence* store = Persistence::sharedInstance();
};

TEST_F(PersistenceTest, AFreshInstallationReadsTheDefaults) {
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        EXPECT_EQ(store->getBestScore(mode), 0);
        EXPECT_EQ(store->getNumberOfCompleteGames(mode), 0);
    }
    EXPECT_TRUE(store->isSoundEnable());
    EXPECT_TRUE(store->isMusicEnable());
    EXPECT_EQ(store->getLanguageCode(), "en");
    EXPECT_TRUE(store->isAutoSignInGameService());
    EXPECT_FALSE(store->isHighScoreSubmitted());
    EXPECT_TRUE(store->getRecords().empty());

    // A counted record whose keys were never written reads as an empty date and score 0.
    KeyValueStore::getInstance()->setIntegerForKey("record_count", 2);
    const engine::RefVector<Record> unwritten = store->getRecords();
    ASSERT_EQ(unwritten.size(), 2u);
    EXPECT_EQ(unwritten[1]->getDate(), "");
    EXPECT_EQ(unwritten[1]->getScore(), 0);
}

// Every setter is on disk at once: a new process (a reloaded store) sees it under its key.
TEST_F(PersistenceTest, SettersWriteTheirKeysThrough) {
    store->setBestScore(TimeMode, 120);
    store->setNumberOfCompleteGames(ActionMode, 4);
    // Any nonzero value should count as on: 2 is written here and read back as true below.
    store->setSoundEnable(2);
    store->setMusicEnable(0);
    store->setLanguageCode("fr");
    store->setAutoSignInGameService(false);
    store->setHighScoreSubmitted(true);

    KeyValueStore::resetInstance();
    KeyValueStore* values = KeyValueStore::getInstance();
    // The key ends in the mode's number: TimeMode is 1, MoveMode 0 and ActionMode 2. Renumbering
    // the modes would cut players off from values they have already saved.
    EXPECT_EQ(values->getIntegerForKey("best1", -1), 120);
    EXPECT_EQ(values->getIntegerForKey("best0", -1), -1);
    EXPECT_EQ(values->getIntegerForKey("number_of_games_2", -1), 4);
    // The default given for each switch is the opposite of what was written, so a key that never
    // reached the disk fails the check instead of passing by its default.
    EXPECT_TRUE(values->getBoolForKey("sound", false));
    EXPECT_FALSE(values->getBoolForKey("music", true));
    EXPECT_EQ(values->getStringForKey("language"), "fr");
    EXPECT_FALSE(values->getBoolForKey("sgn_authorized", true));
    EXPECT_TRUE(values->getBoolForKey("highscore_submitted", false));

    // The same Persistence pointer is used after the reset, so it must not hold on to the
    // key-value store that the reset threw away.
    EXPECT_EQ(store->getBestScore(TimeMode), 120);
    EXPECT_EQ(store->getBestScore(MoveMode), 0);
    EXPECT_TRUE(store->isSoundEnable());
    store->setSoundEnable(0);
    EXPECT_FALSE(store->isSoundEnable());
}

// A daily challenge's best belongs to its mode and day: it is on disk at once, leaves the mode's
// own best alone, and reads 0 on any other day (a new day starts from nothing).
TEST_F(PersistenceTest, ADailyBestIsKeptPerModeAndDayApartFromTheModesBest) {
    constexpr int64_t kDay = 20817;
    store->setBestScore(MoveMode, 300);
    store->setDailyBest(MoveMode, kDay, 120);
    // The two modes get different days on purpose. If they shared one stored day, this call would
    // make the 120 of MoveMode unreadable.
    store->setDailyBest(TimeMode, kDay - 1, 45);

    KeyValueStore::resetInstance();
    EXPECT_EQ(store->getDailyBest(MoveMode, kDay), 120);
    EXPECT_EQ(store->getDailyBest(MoveMode, kDay + 1), 0);
    EXPECT_EQ(store->getDailyBest(MoveMode, kDay - 1), 0);
    EXPECT_EQ(store->getDailyBest(TimeMode, kDay - 1), 45);
    EXPECT_EQ(store->getDailyBest(TimeMode, kDay), 0);
    EXPECT_EQ(store->getDailyBest(ActionMode, 0), 0);
    EXPECT_EQ(store->getBestScore(MoveMode), 300);
    EXPECT_EQ(store->getBestScore(TimeMode), 0);

    // The next day's first game replaces the old day's best, whatever it was.
    store->setDailyBest(MoveMode, kDay + 1, 10);
    EXPECT_EQ(store->getDailyBest(MoveMode, kDay + 1), 10);
    // Only one day is kept per mode, so the 120 is gone even though it was higher than the 10 that
    // replaced it.
    EXPECT_EQ(store->getDailyBest(MoveMode, kDay), 0);
}

TEST_F(PersistenceTest, RecordsKeepTenAndAShorterListLeavesOldKeysUnread) {
    // Twelve records go in and the first ten are kept, with indexes 0 to 9. The scores 2 and 1 are
    // dropped, and no key with index 10 may appear.
    store->saveRecords(records({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // On disk at once: the list survives the process ending without a flush.
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("record_count"), 10);
    ASSERT_EQ(scoresOf(store->getRecords()), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_FALSE(KeyValueStore::getInstance()->hasKey("highscore_score_10"));
    EXPECT_EQ(store->getRecords()[0]->getDate(), "d12");

    store->saveRecords(records({70, 60, 50, 40, 30, 20, 10}));
    // Saving three records after seven lowers the count to 3 but erases nothing. The keys with
    // indexes 3 to 6 stay behind, and reading ignores them because it goes by the count.
    store->saveRecords(records({3, 2, 1}));
    EXPECT_EQ(scoresOf(store->getRecords()), (std::vector<int>{3, 2, 1}));
    KeyValueStore* values = KeyValueStore::getInstance();
    for (int index = 3; index <= 6; ++index) {
        EXPECT_TRUE(values->hasKey("highscore_date_" + std::to_string(index)));
        EXPECT_TRUE(values->hasKey("highscore_score_" + std::to_string(index)));
    }
}

TEST_F(PersistenceTest, ADamagedRecordCountReadsAtMostTenRecords) {
    KeyValueStore* values = KeyValueStore::getInstance();
    // The stored count is held between 0 and 10 when it is read. Without that limit, a damaged
    // value such as 2000000000 would make the reader build that many records.
    const struct {
        int stored;
        std::size_t read;
    } cases[] = {{2000000000, 10}, {11, 10}, {-5, 0}};
    for (const auto& c : cases) {
        values->setIntegerForKey("record_count", c.stored);
        EXPECT_EQ(store->getRecords().size(), c.read) << c.stored;
    }
}

TEST_F(PersistenceTest, SlotPathsNameModeThenSlotInTheWritableFolder) {
    // EndlessMode is 3 and ActionMode is 2. With the mode in the name, equal slot numbers of two
    // modes never share a file.
    EXPECT_EQ(store->makeFilePath(EndlessMode, 0), folder.file("game_3_0.sav"));
    EXPECT_EQ(store->makeFilePath(ActionMode, 3), folder.file("game_2_3.sav"));
}

TEST_F(PersistenceTest, SlotsSaveUnderTheGamesOwnModeOpenAndRemove) {
    Game* game = Game::create(TimeMode);
    game->setScore(75);
    game->addBall(Cell(4, 4), 6);
    // The call names only the slot; the mode comes from the game itself. This TimeMode game
    // therefore lands in game_1_2.sav, and slot 2 of MoveMode stays empty.
    ASSERT_TRUE(store->saveGame(game, 2));
    EXPECT_TRUE(store->hasSaveGame(TimeMode, 2));
    EXPECT_FALSE(store->hasSaveGame(MoveMode, 2));

    Game* opened = store->openGame(TimeMode, 2);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getGameMode(), TimeMode);
    EXPECT_EQ(opened->getScore(), 75);
    EXPECT_EQ(opened->getValue(4, 4), 6);

    sorvel::test::LogCapture log;
    EXPECT_FALSE(store->removeSaveGame(TimeMode, 2));  // false: the file is gone
    EXPECT_FALSE(store->hasSaveGame(TimeMode, 2));
    EXPECT_TRUE(log.contains("Remove file: " + folder.file("game_1_2.sav")));
    EXPECT_TRUE(log.contains("Remove result: 0"));

    log.clear();
    // The returned value follows the logged number: 0 for a removed file reads as false, and -1
    // for a missing one as true. Use hasSaveGame to ask whether a slot is taken.
    EXPECT_TRUE(store->removeSaveGame(TimeMode, 2));  // true: nothing to remove
    EXPECT_TRUE(log.contains("Remove result: -1"));

    // An empty slot is no error: nothing on the error stream, nothing logged.
    log.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(store->openGame(TimeMode, 2), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.texts());
}

// The automatic save is rewritten before every move; a write cut short must keep the last one.
TEST_F(PersistenceTest, AnInterruptedSaveKeepsThePreviousSlotFile) {
    Game* game = Game::create(MoveMode);
    game->setScore(10);
    ASSERT_TRUE(store->saveGame(game, 0));

    game->setScore(20);
    bool written = true;
    sorvel::test::LogCapture log;
    {
        // The limit cuts the write off after 512 bytes, which is less than a whole save. The inner
        // block ends it before the slot is opened again.
        sorvel::test::FileSizeLimit limit(512);
        // If the limit were not in force, the save would succeed and the test would say nothing
        // about interrupted writes.
        ASSERT_TRUE(limit.isActive());
        written = store->saveGame(game, 0);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains("Save file result: FAIL"));

    Game* opened = store->openGame(MoveMode, 0);
    ASSERT_NE(opened, nullptr);
    // 10 and not 20: the old file has to stay untouched until the new contents are completely
    // written.
    EXPECT_EQ(opened->getScore(), 10);
}

// Opening another mode's game in this slot would send its next save over that mode's slot.
TEST_F(PersistenceTest, ASlotFileOfAnotherModeIsRefusedAndLeftInPlace) {
    Game* endless = Game::create(EndlessMode);
    endless->setScore(410);
    const std::string movePath = store->makeFilePath(MoveMode, 1);
    // The game writes to the path it is given, whatever its mode. Going through Persistence would
    // have put it in the slot of EndlessMode, so this is how a game of mode 3 gets into
    // game_0_1.sav.
    ASSERT_TRUE(endless->saveGame(movePath));

    sorvel::test::LogCapture log;
    EXPECT_EQ(store->openGame(MoveMode, 1), nullptr);
    EXPECT_EQ(log.countPrefix("Persistence: " + movePath + " holds a game of mode 3, not 0"), 1)
        << testing::PrintToString(log.texts());
    // hasSaveGame still reports the slot as taken although openGame refuses it, so callers have to
    // expect a null game even after a true answer here.
    EXPECT_TRUE(store->hasSaveGame(MoveMode, 1));
    EXPECT_FALSE(store->hasSaveGame(EndlessMode, 1));

    Game* unknown = Game::create(MoveMode);
    // 7 is none of the four modes. Such a file is refused in the same way and is not deleted
    // either.
    unknown->setGameMode(static_cast<GameMode>(7));
    ASSERT_TRUE(unknown->saveGame(movePath));
    EXPECT_EQ(store->openGame(MoveMode, 1), nullptr);
    EXPECT_TRUE(store->hasSaveGame(MoveMode, 1));
}

TEST_F(PersistenceTest, NoSaveGoesToAModeOutsideTheFour) {
    // The valid modes are 0 to 3, so -1 and 4 test both edges and 7 a value further out.
    for (int mode : {-1, 4, 7}) {
        Game* game = Game::create(MoveMode);
        game->setGameMode(static_cast<GameMode>(mode));
        // A new capture for each mode starts the log empty, so the count of 1 below belongs to
        // this save alone.
        sorvel::test::LogCapture log;
        EXPECT_FALSE(store->saveGame(game, 1)) << mode;
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(
            store->makeFilePath(static_cast<GameMode>(mode), 1)))
            << mode;
        EXPECT_EQ(log.countPrefix("Persistence: not saving a game of unknown mode"), 1);
    }
}

}  // namespace
