/*
 * Checks the test harness itself on the running game: finding nodes by name, tapping them, sending
 * the back key, and launching with fresh files and a known random sequence. The first case hangs
 * its own menu item and key listener on the current screen, so the harness can be judged by what
 * those two record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/GameFlowFixture.h"

namespace {

using engine::Point;

class GameFlowFixtureTest : public sorvel::test::GameFlowFixture {};

// The harness itself: names, taps at the node's centre, the back key, a fresh start each case.
TEST_F(GameFlowFixtureTest, FindsTapsAndPressesBackOnTheRunningScreen) {
    ASSERT_TRUE(launch());
    EXPECT_NE(find("spriteBackground"), nullptr);
    EXPECT_EQ(find("nothingOfThatName"), nullptr);
    EXPECT_FALSE(tap("nothingOfThatName"));

    std::vector<engine::Ref*> pressed;
    engine::MenuItem* item =
        engine::MenuItem::create([&pressed](engine::Ref* sender) { pressed.push_back(sender); });
    item->setName("itemTest");
    item->setContentSize(engine::Size(40, 20));
    item->setPosition(100, 200);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(10, 10);
    menu->addChild(item);
    screen()->addChild(menu);
    // An item's position counts as its centre: 10 + 100 and 10 + 200 give (110, 210), and the 40
    // by 20 size adds nothing.
    EXPECT_EQ(centreOf(item), Point(110, 210));
    ASSERT_TRUE(tap("itemTest"));
    runFrames(1);
    EXPECT_EQ(pressed, std::vector<engine::Ref*>{item});

    int backs = 0;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&backs](engine::KeyCode key, engine::Event*) {
        backs += key == engine::KeyCode::Back ? 1 : 0;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen());
    pressBack();
    runFrames(1);
    EXPECT_EQ(backs, 1);
}

TEST_F(GameFlowFixtureTest, EachCaseStartsFromAFreshInstallationWithAFixedSeed) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist("interfaces/SplashLayer.json"));
    EXPECT_EQ(files->getWritablePathSetting(), headless().getFolder().path());
    ASSERT_TRUE(launch());
    // Drawn before the reseeding below. It can match the first number after srand48(kSeed) only if
    // launch() left the sequence at its start.
    const long first = lrand48();
    srand48(kSeed);
    EXPECT_EQ(lrand48(), first);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

}  // namespace
