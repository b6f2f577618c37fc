/*
 * Exercises the Achieve singleton from stored counters to submitted ids: properties take their
 * values from Persistence, checkAchievements compares them with each rule's threshold, and a met
 * achievement is unlocked through the game service. The fixture gives each test a new singleton,
 * so counters and plugin changes have to be in place before the first achieve() call. The service
 * is a set of recording plugins, and whether an unlock sticks depends on the user plugin being
 * signed in. Tests that expect an id to arrive call signIn() before the check and then compare
 * submitted() with the returned names.
 */
#include <gtest/gtest.h>

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "model/GameMode.h"
#include "storage/Persistence.h"
#include "support/ServicesFixture.h"

namespace {

using sorvel::test::TestPlugins;

class AchieveTest : public sorvel::test::ServicesFixture {
  protected:
    // The singleton is dropped on both sides of a test: the first achieve() call in the body then
    // builds a new one, and values set or achievements unlocked here cannot leak into the next
    // test.
    AchieveTest() { Achieve::resetInstance(); }
    ~AchieveTest() override { Achieve::resetInstance(); }

    Achieve* achieve() { return Achieve::getInstance(); }
    // The manager is fetched before TestPlugins::user() is dereferenced, so that the plugin is in
    // place even when the test has not used the service yet. submitted() keeps the same order for
    // the social plugin.
    void signIn() {
        GameServiceManager::getInstance();
        TestPlugins::user()->loggedIn = true;
    }
    // The ids sent to the game service, in order.
    std::vector<std::string> submitted() {
        std::vector<std::string> ids;
        GameServiceManager::getInstance();
        for (const auto& call : TestPlugins::social()->callsTo("unlockAchievement")) {
            // at() throws when a call has no parameter or lacks the achievementId key, so a
            // malformed call fails the test instead of adding a blank id.
            ids.push_back(call.params.at(0).getStringMapValue().at("achievementId"));
        }
        return ids;
    }
    // Turns pointers into names so that one EXPECT_EQ covers content, order and length, and a
    // failure prints readable text.
    static std::vector<std::string> names(const std::vector<Achievement*>& list) {
        std::vector<std::string> result;
        for (const Achievement* achievement : list) {
            result.push_back(achievement->getName());
        }
        return result;
    }
};

// All eight stored values differ, so a property wired to the wrong mode or to the wrong kind of
// counter shows up as a wrong number.
TEST_F(AchieveTest, PropertiesComeFromTheStoredCountersInDefinitionOrder) {
    Persistence* store = Persistence::sharedInstance();
    store->setNumberOfCompleteGames(MoveMode, 1);
    store->setNumberOfCompleteGames(TimeMode, 2);
    store->setNumberOfCompleteGames(ActionMode, 3);
    store->setNumberOfCompleteGames(EndlessMode, 4);
    store->setBestScore(MoveMode, 10);
    store->setBestScore(TimeMode, 20);
    store->setBestScore(ActionMode, 30);
    store->setBestScore(EndlessMode, 40);

    // Endless comes before action here, unlike the setters above. The vectors are compared element
    // by element, so number_of_games_endless must be third with 4 and number_of_games_action
    // fourth with 3.
    const std::vector<std::pair<std::string, int>> expected = {
        {"number_of_games_move", 1},   {"number_of_games_time", 2}, {"number_of_games_endless", 4},
        {"number_of_games_action", 3}, {"max_score_move", 10},      {"max_score_time", 20},
        {"max_score_endless", 40},     {"max_score_action", 30},
    };
    std::vector<std::pair<std::string, int>> defined;
    for (const Property* property : achieve()->getProperties()) {
        defined.emplace_back(property->getName(), property->getValue());
    }
    EXPECT_EQ(defined, expected);
    std::vector<std::string> defineLines;
    // Builds the log lines expected from the definitions, one for each property in the same order,
    // for example "Define property - max_score_time: 20".
    for (const auto& [name, value] : expected) {
        defineLines.push_back("Define property - " + name + ": " + std::to_string(value));
    }
    std::vector<std::string> logged;
    for (const std::string& text : log.texts()) {
        // rfind with position 0 can match only at the very start, so it serves as a prefix test
        // and leaves other log messages out of the comparison.
        if (text.rfind("Define property - ", 0) == 0) {
            logged.push_back(text);
        }
    }
    EXPECT_EQ(logged, defineLines);
}

// A row's position in the table is also the index the achievement must report, so a row added in
// the middle shifts the expected index of those after it.
TEST_F(AchieveTest, TwentyAchievementsOfOneInclusiveRuleEachInDefinitionOrder) {
    const struct {
        const char* name;
        const char* property;
        int threshold;
    } table[] = {
        {"baby_start", "number_of_games_move", 1}, {"good_mover", "number_of_games_move", 10},
        {"moving_master", "max_score_move", 90},   {"star_mover", "max_score_move", 100},
        {"king_of_move", "max_score_move", 120},   {"turtle", "number_of_games_time", 1},
        {"rabbit", "number_of_games_time", 10},    {"zebra", "max_score_time", 100},
        {"leopard", "max_score_time", 150},        {"lion", "max_score_time", 200},
        {"athlete", "number_of_games_action", 1},  {"runner", "number_of_games_action", 10},
        {"racer", "max_score_action", 500},        {"batman", "max_score_action", 1000},
        {"superman", "max_score_action", 5000},    {"apprentice", "number_of_games_endless", 1},
        {"wizard", "number_of_games_endless", 10}, {"angel", "max_score_endless", 500},
        {"fairy", "max_score_endless", 1000},      {"the_god", "max_score_endless", 10000},
    };
    const auto& achievements = achieve()->getAchievements();
    // An ASSERT, because the loop indexes the twenty-row table by the size of this list and a
    // longer list would read past its end.
    ASSERT_EQ(achievements.size(), 20u);
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const Achievement* achievement = achievements[i];
        EXPECT_EQ(achievement->getindex(), static_cast<int>(i));
        EXPECT_EQ(achievement->getName(), table[i].name);
        EXPECT_FALSE(achievement->isUnlocked());
        ASSERT_EQ(achievement->getRules().size(), 1u) << table[i].name;
        const Rule* rule = achievement->getRules()[0];
        EXPECT_EQ(rule->getActiveType(), Rule::GreaterOrEqual);
        // Compares addresses, not names: the rule has to watch the very object that achieve()
        // updates, since a copy would miss later setPropertyValue calls.
        EXPECT_EQ(rule->getProperty(), achieve()->getProperty(table[i].property));
        EXPECT_EQ(rule->getActivationValue(), table[i].threshold);
    }
}

// One move game meets baby_start (1) but not good_mover (10). Once unlocked it drops out of the
// next result, and the count of submissions stays at 1, so the id is not sent twice.
TEST_F(AchieveTest, SignedInTheFirstCheckUnlocksAndSubmitsTheSecondFindsNothing) {
    signIn();
    achieve()->setPropertyValue("number_of_games_move", 1);
    EXPECT_EQ(names(achieve()->checkAchievements()), std::vector<std::string>{"baby_start"});
    EXPECT_TRUE(achieve()->getAchievement("baby_start")->isUnlocked());
    EXPECT_EQ(submitted(), std::vector<std::string>{"baby_start"});
    EXPECT_TRUE(achieve()->checkAchievements().empty());
    EXPECT_EQ(submitted().size(), 1u);
}

// A met achievement that could not be submitted stays locked, so each signed-out check returns it
// again and sends nothing. After signIn() the same call unlocks and submits it without the
// property being set again.
TEST_F(AchieveTest, SignedOutTheAchievementIsOfferedAgainUntilTheServiceTakesIt) {
    achieve()->setPropertyValue("number_of_games_move", 1);
    for (int check = 0; check < 3; ++check) {
        EXPECT_EQ(names(achieve()->checkAchievements()), std::vector<std::string>{"baby_start"});
        EXPECT_FALSE(achieve()->getAchievement("baby_start")->isUnlocked());
    }
    EXPECT_TRUE(submitted().empty());
    signIn();
    EXPECT_EQ(names(achieve()->checkAchievements()), std::vector<std::string>{"baby_start"});
    EXPECT_EQ(submitted(), std::vector<std::string>{"baby_start"});
}

// 89 is one short of moving_master's 90 and yields nothing; 90 itself is enough. The later check
// also shows that an earlier fruitless one does not block the unlock.
TEST_F(AchieveTest, ThresholdsAreInclusive) {
    signIn();
    achieve()->setPropertyValue("max_score_move", 89);
    EXPECT_TRUE(achieve()->checkAchievements().empty());
    achieve()->setPropertyValue("max_score_move", 90);
    EXPECT_EQ(names(achieve()->checkAchievements()), std::vector<std::string>{"moving_master"});
}

// One endless game meets apprentice (1) but not wizard (10); 1200 points meet angel (500) and
// fairy (1000) but not the_god (10000).
TEST_F(AchieveTest, OneCheckUnlocksSeveralInDefinitionOrder) {
    signIn();
    achieve()->setPropertyValue("number_of_games_endless", 1);
    achieve()->setPropertyValue("max_score_endless", 1200);
    const std::vector<std::string> expected = {"apprentice", "angel", "fairy"};
    EXPECT_EQ(names(achieve()->checkAchievements()), expected);
    EXPECT_EQ(submitted(), expected);
}

// 20000 is above the largest threshold, 10000, so a single check unlocks all twenty.
TEST_F(AchieveTest, ResetLocksEverythingAndZeroesEveryProperty) {
    signIn();
    for (const Property* property : achieve()->getProperties()) {
        achieve()->setPropertyValue(property->getName(), 20000);
    }
    EXPECT_EQ(achieve()->checkAchievements().size(), 20u);
    achieve()->reset();
    for (const Property* property : achieve()->getProperties()) {
        EXPECT_EQ(property->getValue(), 0) << property->getName();
    }
    for (const Achievement* achievement : achieve()->getAchievements()) {
        EXPECT_FALSE(achievement->isUnlocked()) << achievement->getName();
    }
    // With every property at 0 and the lowest threshold at 1, nothing is met after the reset. The
    // reset is local: the service must not receive resetAchievements.
    EXPECT_TRUE(achieve()->checkAchievements().empty());
    EXPECT_EQ(TestPlugins::social()->count("resetAchievements"), 0);
}

// A misspelt name has to leave a log line and change nothing: it reads as 0, creates no ninth
// property, and a valid name still stores its value afterwards.
TEST_F(AchieveTest, NamesThatAreNotDefinedReadZeroAndAreNotStored) {
    EXPECT_EQ(achieve()->getPropertyValue("number_of_games_mvoe"), 0);
    EXPECT_TRUE(log.contains("Achieve: no property number_of_games_mvoe, read as 0"));
    achieve()->setPropertyValue("number_of_games_mvoe", 5);
    EXPECT_TRUE(log.contains("Achieve: no property number_of_games_mvoe, 5 not stored"));
    EXPECT_EQ(achieve()->getProperty("number_of_games_mvoe"), nullptr);
    EXPECT_EQ(achieve()->getProperties().size(), 8u);
    achieve()->setPropertyValue("max_score_time", 7);
    EXPECT_EQ(achieve()->getPropertyValue("max_score_time"), 7);
}

// Redefining keeps both count and position: number_of_games_time stays at index 1, now with 99,
// and baby_start stays at index 0 but loses its rule. The entries are read back through the lists
// because the earlier objects have been replaced.
TEST_F(AchieveTest, RedefiningANameReplacesItInPlace) {
    achieve()->defineProperty("number_of_games_time", 99);
    EXPECT_EQ(achieve()->getProperties().size(), 8u);
    EXPECT_EQ(achieve()->getProperties()[1]->getValue(), 99);
    achieve()->defineAchivement(0, "baby_start", {});
    EXPECT_EQ(achieve()->getAchievements().size(), 20u);
    EXPECT_TRUE(achieve()->getAchievements()[0]->getRules().empty());
}

// The result is the same as when signed out: the rule still holds, so baby_start is returned, but
// with no service to take it the achievement stays locked.
TEST_F(AchieveTest, WithoutTheGameServiceChecksStillRunAndUnlockNothing) {
    withoutPlugins({"UserGooglePlay", "SocialGooglePlay"});
    achieve()->setPropertyValue("number_of_games_move", 1);
    EXPECT_EQ(names(achieve()->checkAchievements()), std::vector<std::string>{"baby_start"});
    EXPECT_FALSE(achieve()->getAchievement("baby_start")->isUnlocked());
}

}  // namespace
