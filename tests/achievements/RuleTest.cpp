/*
 * Tests how a rule compares its property's value with a threshold, which references a rule takes
 * on its property, and how an achievement built from rules changes its unlocked state. The create
 * functions leave their objects to the autorelease pool, so the reference counts are read only
 * after a drain. The achievement tests set the sign-in on a test user plugin and count the calls
 * that reach a test social plugin.
 */
#include <gtest/gtest.h>

#include "achievements/Achievement.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "engine/base/AutoreleasePool.h"
#include "support/ServicesFixture.h"

namespace {

class RuleTest : public ::testing::Test {
  protected:
    // Frees what a test left in the pool, so that nothing is carried into the next test.
    ~RuleTest() override { engine::AutoreleasePool::current().drain(); }
};

TEST_F(RuleTest, FreshObjectsStartEmpty) {
    Property property;
    ASSERT_TRUE(property.init());
    EXPECT_EQ(property.getName(), "");
    EXPECT_EQ(property.getValue(), 0);
    Rule rule;
    ASSERT_TRUE(rule.init());
    EXPECT_EQ(rule.getActiveType(), Rule::Equal);
    EXPECT_EQ(rule.getProperty(), nullptr);
    EXPECT_EQ(rule.getActivationValue(), 0);
    EXPECT_FALSE(rule.isActive());  // nothing to compare
}

TEST_F(RuleTest, EachComparisonAgainstTheThreshold) {
    const struct {
        int type;
        bool below, at, above;
    } cases[] = {
        {Rule::Greater, false, false, true},
        {Rule::GreaterOrEqual, false, true, true},
        {Rule::Equal, false, true, false},
        {Rule::Less, true, false, false},
        {Rule::LessOrEqual, true, true, false},
        {5, false, false, false},
        {-1, false, false, false},
    };
    // One property serves all the rules. A rule reads the value when asked, so setting 89, 90 and
    // 91 moves the same rule across its threshold of 90.
    Property* property = Property::create("max_score_move", 0);
    for (const auto& c : cases) {
        // The cast lets the table hold the plain numbers 5 and -1 as well, for which the rule must
        // stay inactive at all three values.
        Rule* rule = Rule::create(property, static_cast<Rule::ActiveType>(c.type), 90);
        property->setValue(89);
        EXPECT_EQ(rule->isActive(), c.below) << "type " << c.type;
        property->setValue(90);
        EXPECT_EQ(rule->isActive(), c.at) << "type " << c.type;
        property->setValue(91);
        EXPECT_EQ(rule->isActive(), c.above) << "type " << c.type;
    }
}

TEST_F(RuleTest, TheRuleHoldsItsPropertyAndLetsItGo) {
    Property* first = Property::create("a", 1);
    Property* second = Property::create("b", 2);
    // The test's own references keep both properties alive through the drains, so their counts can
    // still be read once the rule is gone.
    first->retain();
    second->retain();
    engine::AutoreleasePool::current().drain();  // each held once by the test now
    {
        Rule* rule = Rule::create(first, Rule::Equal, 1);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        // Setting the property the rule already holds must not add a second reference.
        rule->setProperty(first);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        rule->setProperty(second);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        // The pool holds the rule's last reference, so this drain destroys the rule, and the count
        // of second falls from 2 to 1.
        engine::AutoreleasePool::current().drain();
    }
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

class AchievementTest : public sorvel::test::ServicesFixture {};

TEST_F(AchievementTest, UnlocksOnlyWhenTheServiceTakesIt) {
    Property* games = Property::create("number_of_games_move", 1);
    engine::RefVector<Rule> rules;
    rules.pushBack(Rule::create(games, Rule::GreaterOrEqual, 1));
    Achievement* achievement = Achievement::create(0, "baby_start", rules);
    ASSERT_NE(achievement, nullptr);
    EXPECT_EQ(achievement->getindex(), 0);
    EXPECT_TRUE(achievement->areRulesActive());

    GameServiceManager::getInstance();
    sorvel::test::TestSocialPlugin* social = sorvel::test::TestPlugins::social();
    social->clearCalls();
    achievement->setUnlocked(true);  // signed out
    EXPECT_FALSE(achievement->isUnlocked());
    EXPECT_TRUE(social->calls().empty());

    sorvel::test::TestPlugins::user()->loggedIn = true;
    achievement->setUnlocked(true);
    EXPECT_TRUE(achievement->isUnlocked());
    ASSERT_EQ(social->count("unlockAchievement"), 1);
    // Taking the unlock back changes the achievement alone: the number of unlock calls stays at 1.
    achievement->setUnlocked(false);
    EXPECT_FALSE(achievement->isUnlocked());
    EXPECT_EQ(social->count("unlockAchievement"), 1);
}

TEST_F(AchievementTest, NoRulesCountAsHolding) {
    Achievement* achievement = Achievement::create(3, "empty", {});
    ASSERT_NE(achievement, nullptr);
    EXPECT_TRUE(achievement->getRules().empty());
    EXPECT_TRUE(achievement->areRulesActive());
}

}  // namespace
