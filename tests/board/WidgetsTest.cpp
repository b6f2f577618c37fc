/*
 * Checks three small widgets without a board: the tray of announced balls, the power tray, and the
 * action that counts a number up or down in a label. The tray tests give it colours and read back
 * its child sprites, while the ScoreFromTo tests either let frames run or step the action by hand.
 * Fixtures supply the scene and backend, and the label tests are skipped where their font is
 * absent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/BallSheet.h"
#include "engine/ui/Label.h"
#include "sprites/BallSprite.h"
#include "sprites/NextBallsSprite.h"
#include "sprites/PowerTraySprite.h"
#include "sprites/ScoreFromTo.h"
#include "support/TestFonts.h"
#include "support/WidgetFixture.h"

namespace {

class NextBallsSpriteTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use tray
        // without a null check.
        ASSERT_TRUE(sorvel::test::loadBallSheet(resources.path()));
        tray = NextBallsSprite::create();
        ASSERT_NE(tray, nullptr);
        ASSERT_TRUE(tray->setTexture(writeImage("tray.png", 120, 40)));
        scene->addChild(tray);
    }

    // Reads the colours in child order, which is also slot order from left to right.
    std::vector<int> shownColors() const {
        std::vector<int> colors;
        for (engine::Node* child : tray->getChildren()) {
            colors.push_back(dynamic_cast<BallSprite*>(child)->getColor());
        }
        return colors;
    }

    NextBallsSprite* tray = nullptr;
};

TEST_F(NextBallsSpriteTest, CentresThreeFullSizeBallsInThreeSlotsAtHalfHeight) {
    EXPECT_FLOAT_EQ(tray->getPaddingLeft(), 4.0f);
    EXPECT_FLOAT_EQ(tray->getPaddingRight(), 4.0f);
    tray->displayNextBalls({5, 1, 7});
    ASSERT_EQ(tray->getChildrenCount(), 3u);
    // The tray is 120 wide; less 4 on each side, 112 is left for three slots of 37.3333. The
    // middles are 4 + 18.6667 = 22.6667, then 60 and 97.3333. Half of the height 40 is 20.
    const float expectedX[] = {22.6667f, 60.0f, 97.3333f};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* ball = dynamic_cast<BallSprite*>(tray->getChildren()[i]);
        ASSERT_NE(ball, nullptr);
        EXPECT_NEAR(ball->getPositionX(), expectedX[i], 0.001f);
        EXPECT_FLOAT_EQ(ball->getPositionY(), 20.0f);
        EXPECT_FALSE(ball->isSmall());
    }
}

TEST_F(NextBallsSpriteTest, ShowsTheAnnouncedColoursInOrder) {
    // Slot i shows the i-th announced colour, not colour i.
    tray->displayNextBalls({6, 2, 4});
    EXPECT_EQ(shownColors(), (std::vector<int>{6, 2, 4}));
}

TEST_F(NextBallsSpriteTest, ShowsAtMostThreeAndLeavesMissingSlotsEmpty) {
    struct Case {
        std::vector<int> colors;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{{}, {}}, Case{{3, 1}, {3, 1}}, Case{{1, 2, 3, 4}, {1, 2, 3}}}) {
        // Filling all the slots first shows that the next call replaces the old balls: a leftover
        // 7 would turn up in shownColors().
        tray->displayNextBalls({7, 7, 7});
        tray->displayNextBalls(c.colors);
        EXPECT_EQ(shownColors(), c.shown);
    }
    tray->displayNextBalls({3, 1});
    // Two balls still use slots a third of the width wide: the second stands at 60, not at 88 as
    // it would with two slots.
    EXPECT_FLOAT_EQ(tray->getChildren()[1]->getPositionX(), 60.0f);
}

TEST_F(NextBallsSpriteTest, PaddingsShiftTheSlots) {
    tray->setPaddingLeft(10.0f);
    tray->setPaddingRight(20.0f);
    tray->displayNextBalls({1});
    // 120 - 10 - 20 leaves 90, so a slot is 30 wide and the first middle is at 25.
    EXPECT_FLOAT_EQ(tray->getChildren()[0]->getPositionX(), 10.0f + 30.0f / 2);
}

TEST(PowerTraySpriteTest, IsAPlainSprite) {
    // A plain TEST has no fixture, so it makes its own backend, before the sprite and living until
    // the test ends.
    engine::headless::HeadlessBackend backend;
    PowerTraySprite* tray = PowerTraySprite::create();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getChildrenCount(), 0u);
    EXPECT_EQ(tray->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

class ScoreFromToTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so label is never used while null.
        if (!sorvel::test::hasDejaVu()) {
            GTEST_SKIP() << "no DejaVu font";
        }
        label = engine::Label::create("", sorvel::test::kDejaVu, 12);
        ASSERT_NE(label, nullptr);
        scene->addChild(label);
    }

    engine::Label* label = nullptr;
};

TEST_F(ScoreFromToTest, CountsTheLabelFromOneNumberToTheOther) {
    ScoreFromTo* count = ScoreFromTo::create(1.0f, 0, 100);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getFrom(), 0);
    EXPECT_EQ(count->getTo(), 100);
    label->runAction(count);
    // Thirty frames are half a second, half of the action's duration.
    backend.runFrames(30);
    EXPECT_EQ(label->getString(), "50");
    backend.runFrames(30);
    EXPECT_EQ(label->getString(), "100");
    count = ScoreFromTo::create(1.0f, 0, 100);
    // Stepped by hand, without frames, to see the text at the very start.
    count->startWithTarget(label);
    count->update(0.0f);
    EXPECT_EQ(label->getString(), "0");
}

TEST_F(ScoreFromToTest, TruncatesTowardZero) {
    struct Case {
        int from;
        int to;
        // Progress through the action, from 0 at the start to 1 at the end.
        float t;
        const char* shown;
    };
    // The ends of the int range: their difference is no int, and the value is kept in range.
    for (const Case& c :
         {Case{100, 0, 0.999f, "0"}, Case{100, 0, 0.5f, "50"}, Case{0, 7, 0.5f, "3"},
          Case{0, -7, 0.5f, "-3"}, Case{INT_MIN, INT_MAX, 0.0f, "-2147483648"},
          Case{INT_MIN, INT_MAX, 1.0f, "2147483647"}, Case{INT_MAX, INT_MIN, 0.0f, "2147483647"}}) {
        // Halfway from 0 to -7 is -3.5, shown as -3, where rounding down would give -4. INT_MAX
        // has no exact float, the nearest being 2147483648, so the int limits also test rounding
        // at the ends.
        ScoreFromTo* count = ScoreFromTo::create(1.0f, c.from, c.to);
        count->startWithTarget(label);
        count->update(c.t);
        EXPECT_EQ(label->getString(), c.shown) << c.from << " to " << c.to << " at " << c.t;
    }
}

TEST_F(ScoreFromToTest, CloneKeepsAndReverseSwapsTheEnds) {
    ScoreFromTo* count = ScoreFromTo::create(2.0f, 10, 40);
    ScoreFromTo* copy = count->clone();
    ScoreFromTo* back = count->reverse();
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(copy->getFrom(), 10);
    EXPECT_EQ(copy->getTo(), 40);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
    EXPECT_EQ(back->getFrom(), 40);
    EXPECT_EQ(back->getTo(), 10);
}

TEST_F(ScoreFromToTest, LeavesANodeThatIsNoLabelAlone) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(ScoreFromTo::create(0.1f, 0, 5));
    // Ten frames outlast the 0.1 second action, so it starts, updates and finishes on a node that
    // has no text to set.
    backend.runFrames(10);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

}  // namespace
