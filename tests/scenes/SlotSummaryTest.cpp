#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/ui/Button.h"
#include "model/Game.h"
#include "scenes/ScreenFlowFixture.h"
#include "scenes/SlotSummary.h"

namespace {

// The save-slot screen's lines beyond the date: what a slot holds and when it was saved.
class SlotSummaryTest : public sorvel::test::ScreenFlowFixture {
  protected:
    void SetUp() override {
        // Times of day read the same wherever the suite runs.
        setenv("LC_ALL", "C", 1);
    }

    // A game of the mode in the slot, its file dated `when` (local time).
    static void saveAt(GameMode mode, int slot, int score, int counter, std::tm when) {
        Game* game = Game::create(mode);
        game->generateDefault();
        game->setScore(score);
        game->setCounter(counter);
        game->setDuration(754);
        ASSERT_TRUE(store()->saveGame(game, slot));
        when.tm_isdst = -1;
        const std::time_t stamp = std::mktime(&when);
        const utimbuf times{stamp, stamp};
        ASSERT_EQ(utime(store()->makeFilePath(mode, slot).c_str(), &times), 0);
    }
    static std::tm localTime(int hour, int minute, int second) {
        std::tm when{};
        when.tm_year = 2026 - 1900;
        when.tm_mon = 4;
        when.tm_mday = 3;
        when.tm_hour = hour;
        when.tm_min = minute;
        when.tm_sec = second;
        return when;
    }

    LoadLayer* openLoadScreen(GameMode mode) {
        chooseMode(mode);
        return dynamic_cast<LoadLayer*>(tapLoad());
    }
    static std::string lineOf(LoadLayer* screen, int index, const char* name) {
        engine::Button* slot = screen->getSlotButton(index);
        return slot != nullptr ? textOf(slot->getChildByName(name)) : "?";
    }
};

TEST_F(SlotSummaryTest, AFilledSlotTellsScoreWhatIsLeftAndTheTimeOfTheSave) {
    struct Case {
        GameMode mode;
        int score, counter;
        const char* details;
    };
    const Case cases[] = {
        {MoveMode, 1234, 41, "1234 pts \u00b7 41 moves left \u00b7 14:07"},
        {MoveMode, 5, 1, "5 pts \u00b7 1 move left \u00b7 14:07"},
        {TimeMode, 85, 7, "85 pts \u00b7 7 s left \u00b7 14:07"},
        {ActionMode, 60, 0, "60 pts \u00b7 14:07"},
        {EndlessMode, 99999, 0, "99999 pts \u00b7 14:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details);
        ASSERT_TRUE(launch());
        saveAt(c.mode, 2, c.score, c.counter, localTime(14, 7, 30));
        advance(1.0 + kSlide);
        LoadLayer* screen = openLoadScreen(c.mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(lineOf(screen, 1, slot_summary::kDetailsLabel), c.details);
        // The date label stays as it was: time played, then the day.
        EXPECT_EQ(lineOf(screen, 1, LoadLayer::kDateLabelName), "0:12 03/05/2026");
        // The pictogram stands before it, inside the button.
        engine::Node* picture =
            screen->getSlotButton(1)->getChildByName(slot_summary::kPlayedPicture);
        engine::Node* date = screen->getDateLabel(1);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(date, nullptr);
        const float pictureRight =
            picture->getPositionX() + picture->getContentSize().width * picture->getScale() / 2;
        const float dateLeft =
            date->getPositionX() - date->getContentSize().width * date->getScale() / 2;
        EXPECT_LE(pictureRight, dateLeft);
        EXPECT_GE(picture->getPositionX(), 0);
        // The other slots are empty and say so.
        EXPECT_EQ(lineOf(screen, 0, slot_summary::kEmptyLabel), "Empty");
        EXPECT_EQ(lineOf(screen, 0, slot_summary::kDetailsLabel), "?");
        useFrameSize(engine::Size(640, 960));  // a fresh installation for the next case
    }
}

TEST_F(SlotSummaryTest, TwoSavesOfOneDayReadApartAndARefreshShowsOneSetOfLines) {
    ASSERT_TRUE(launch());
    saveAt(MoveMode, 1, 10, 50, localTime(9, 5, 0));
    saveAt(MoveMode, 3, 10, 50, localTime(21, 47, 59));
    advance(1.0 + kSlide);
    LoadLayer* screen = openLoadScreen(MoveMode);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(lineOf(screen, 0, slot_summary::kDetailsLabel),
              "10 pts \u00b7 50 moves left \u00b7 09:05");
    EXPECT_EQ(lineOf(screen, 2, slot_summary::kDetailsLabel),
              "10 pts \u00b7 50 moves left \u00b7 21:47");
    // Deleting slot 1 makes it an empty slot with nothing of its game left on it.
    ASSERT_TRUE(tap(screen->getDeleteButton(0)));
    runFrames(1);
    advance(0.25);  // the question rises into place
    ASSERT_TRUE(answer(true));
    engine::Button* slot = screen->getSlotButton(0);
    int details = 0, empty = 0, pictures = 0;
    for (engine::Node* child : slot->getChildren()) {
        details += child->getName() == slot_summary::kDetailsLabel ? 1 : 0;
        empty += child->getName() == slot_summary::kEmptyLabel ? 1 : 0;
        pictures += child->getName() == slot_summary::kPlayedPicture ? 1 : 0;
    }
    EXPECT_EQ(details + pictures, 0);
    EXPECT_EQ(empty, 1);
}

}  // namespace
