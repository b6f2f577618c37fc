/*
 * Checks the ranked list of high scores, the best score of each mode and the flag for a submitted
 * score. Tests add scores through the manager and read the list back from the store, so ranking
 * and saving are checked together. Positions count from 0 at the top, and the list holds ten
 * entries, so position 10 means that a score did not make it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "headless/TemporaryFolder.h"
#include "storage/HighScoreManager.h"
#include "storage/Persistence.h"

namespace {

class HighScoreManagerTest : public ::testing::Test {
  protected:
    ~HighScoreManagerTest() override { engine::AutoreleasePool::current().drain(); }

    // Writes the list straight to the store, past the manager's ranking, so values must be given
    // from highest to lowest. The dates old0, old1 and so on tell where each entry started.
    void fill(const std::vector<int>& values) {
        engine::RefVector<Record> records;
        for (std::size_t i = 0; i < values.size(); ++i) {
            records.pushBack(Record::create("old" + std::to_string(i), values[i]));
        }
        Persistence::sharedInstance()->saveRecords(records);
    }

    std::vector<std::string> list() {
        std::vector<std::string> entries;
        for (Record* record : Persistence::sharedInstance()->getRecords()) {
            entries.push_back(record->getDate() + ":" + std::to_string(record->getScore()));
        }
        return entries;
    }

    engine::headless::TemporaryFolder folder;
    HighScoreManager* scores = HighScoreManager::sharedHighScoreManager();
};

TEST_F(HighScoreManagerTest, TheFirstScoreTakesTheTop) {
    EXPECT_EQ(scores->addHighScore("01/01/2024", 50), 0);
    EXPECT_EQ(list(), (std::vector<std::string>{"01/01/2024:50"}));
    // Asks for a position without adding anything: beside the stored 50, another 50 would come
    // second and 51 first.
    EXPECT_EQ(scores->getRanking(50), 1);
    EXPECT_EQ(scores->getRanking(51), 0);
}

struct Insertion {
    int score;
    int position;
};

class Ranking : public HighScoreManagerTest, public ::testing::WithParamInterface<Insertion> {};

// An equal score goes after the ones already there.
TEST_P(Ranking, AScoreGoesAfterEveryEntryAtLeastAsHigh) {
    fill({90, 70, 70, 40});
    // The ranking is asked before the score is added, since afterwards the new entry would count
    // too. For 70, the entries 90, 70 and 70 are at least as high, which gives position 3, just
    // above 40.
    EXPECT_EQ(scores->getRanking(GetParam().score), GetParam().position);
    EXPECT_EQ(scores->addHighScore("new", GetParam().score), GetParam().position);
    ASSERT_EQ(list().size(), 5u);
    EXPECT_EQ(list()[GetParam().position], "new:" + std::to_string(GetParam().score));
}

INSTANTIATE_TEST_SUITE_P(Cases, Ranking,
                         ::testing::Values(Insertion{70, 3}, Insertion{100, 0}, Insertion{10, 4},
                                           Insertion{90, 1}));

TEST_F(HighScoreManagerTest, AFullListKeepsItsTenAndDropsTheLowest) {
    fill({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    const std::vector<std::string> before = list();
    EXPECT_EQ(scores->addHighScore("low", 5), 10);
    EXPECT_EQ(list(), before);

    // 55 goes in below 60 at position 5. The entries from 50 to 20 move down by one and old9 with
    // its 10 falls off, which leaves old8 last.
    EXPECT_EQ(scores->addHighScore("mid", 55), 5);
    const std::vector<std::string> after = list();
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after[5], "mid:55");
    EXPECT_EQ(after[9], "old8:20");

    EXPECT_EQ(scores->getHighScore(10), nullptr);
    EXPECT_EQ(scores->getHighScore(-1), nullptr);
    ASSERT_NE(scores->getHighScore(0), nullptr);
    EXPECT_EQ(scores->getHighScore(0)->getScore(), 100);
}

TEST_F(HighScoreManagerTest, BestScoresAndTheSubmittedFlagGoThroughTheStore) {
    scores->setBestScore(TimeMode, 120);
    EXPECT_EQ(scores->getBestScore(TimeMode), 120);
    EXPECT_EQ(Persistence::sharedInstance()->getBestScore(TimeMode), 120);
    EXPECT_EQ(scores->getBestScore(MoveMode), 0);
    EXPECT_EQ(scores->getBestScore(EndlessMode), 0);

    EXPECT_FALSE(scores->isHighScoreSubmitted());
    scores->onScoreReported(3);
    EXPECT_FALSE(scores->isHighScoreSubmitted());
    scores->onScoreReported(0);
    EXPECT_TRUE(Persistence::sharedInstance()->isHighScoreSubmitted());
    // A result of 3 leaves the flag as it is, whether false as above or true as here; 0 is what
    // sets it.
    scores->onScoreReported(3);
    EXPECT_TRUE(scores->isHighScoreSubmitted());
}

}  // namespace
