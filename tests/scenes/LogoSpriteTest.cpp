/*
 * Runs the logo's frame animation on ten small pictures that SetUp writes before each case.
 * backend.advance() moves the time, and the cases then look at the frame shown, at the tagged
 * action, or at the number of actions the director's action manager runs for the logo.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/media/SpriteFrame.h"
#include "sprites/LogoSprite.h"
#include "support/WidgetFixture.h"

namespace {

class LogoSpriteTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        for (int i = 1; i <= 10; ++i) {
            // Each frame a shade of its own, so the frame shown can be told.
            writeImage("logo_" + std::to_string(i) + ".png", 8, 4, static_cast<unsigned char>(i));
        }
    }

    std::size_t logoActions(LogoSprite* logo) const {
        return director()->getActionManager()->getNumberOfRunningActionsInTarget(logo);
    }
};

TEST_F(LogoSpriteTest, CyclesTenFramesOfAFifthOfASecond) {
    LogoSprite* logo = LogoSprite::create();
    ASSERT_NE(logo, nullptr);
    scene->addChild(logo);
    EXPECT_EQ(logo->getContentSize(), engine::Size(8, 4));
    logo->startAnim();
    // The tag gives the endless loop, and the Animate with the frames lies inside it. Ten frames
    // of 0.2 s make the 2.0 s expected of one cycle.
    auto* loop = dynamic_cast<engine::RepeatForever*>(logo->getActionByTag(LogoSprite::kAnimTag));
    ASSERT_NE(loop, nullptr);
    auto* animate = dynamic_cast<engine::Animate*>(loop->getInnerAction());
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 10u);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.2f);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);

    engine::SpriteFrame* first = logo->getSpriteFrame();
    // At 0.5 s the third frame is due, which covers 0.4 to 0.6 s.
    backend.advance(0.5);
    EXPECT_NE(logo->getSpriteFrame(), first);
    // The total is now 2.1 s, which is 0.1 s into the second cycle.
    backend.advance(1.6);  // a cycle later, early in the first frame again
    EXPECT_EQ(logo->getSpriteFrame()->getTexture(),
              animate->getAnimation()->getFrames().at(0)->getTexture());
}

TEST_F(LogoSpriteTest, StartingTwiceLeavesOneCycleAndStoppingAnIdleLogoDoesNothing) {
    LogoSprite* logo = LogoSprite::create();
    ASSERT_NE(logo, nullptr);
    scene->addChild(logo);
    logo->stopAnim();
    EXPECT_EQ(logoActions(logo), 0u);
    logo->startAnim();
    backend.advance(0.3);
    // Started again in mid-cycle. A second loop added beside the first would make the count below
    // 2.
    logo->startAnim();
    EXPECT_EQ(logoActions(logo), 1u);
    logo->stopAnim();
    EXPECT_EQ(logoActions(logo), 0u);
}

TEST_F(LogoSpriteTest, WithoutItsFirstFrameThereIsNoLogo) {
    engine::FileUtils::getInstance()->removeFile(resources.file("logo_1.png"));
    EXPECT_EQ(LogoSprite::create(), nullptr);
}

}  // namespace
