/*
 * Checks the logging functions by swapping in a sink that collects lines, either through
 * LogCapture or by hand, and comparing level, tag and text. The sink and the set of keys already
 * logged once are shared by the whole process, so tests restore the first and reset the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;

TEST(Log, EachLevelReachesTheSinkWithItsTagAndFormattedText) {
    sorvel::test::LogCapture log;
    engine::log("GAME: %s", "WAIT");
    engine::logDebug("Countdown for grow done: %d", 2);
    // A plain %f prints six decimals, hence 50.000000 below.
    engine::logWarning("ads size height %f", 50.0);
    engine::logError("%s", "bad");
    engine::logTagged(LogLevel::Debug, "main", "%s", "GameApp");
    ASSERT_EQ(log.lines().size(), 5u);
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "GAME: WAIT"},
        {LogLevel::Debug, "Countdown for grow done: 2"},
        {LogLevel::Warning, "ads size height 50.000000"},
        {LogLevel::Error, "bad"},
        {LogLevel::Debug, "GameApp"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.lines()[i].level, expected[i].first) << i;
        EXPECT_EQ(log.lines()[i].text, expected[i].second) << i;
        // Only the fifth call names its own tag; the first four fall back to the default one.
        EXPECT_EQ(log.lines()[i].tag, i < 4 ? engine::kDefaultLogTag : "main") << i;
    }
}

TEST(Log, TheAssertionLineNamesFileFunctionAndLineAtErrorLevel) {
    sorvel::test::LogCapture log;
    engine::logAssertion("Classes/state/BoardState", "update", 27, "no board view");
    engine::logAssertion(nullptr, nullptr, 0, "");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              "Assert failed: no board view (Classes/state/BoardState, function update, line 27)");
    // Missing names still make a whole line.
    EXPECT_EQ(log.lines()[1].text, "Assert failed:  (?, function ?, line 0)");
}

TEST(Log, LogOnceReportsAKeyOnlyTheFirstTimeUntilReset) {
    // Clears keys left by earlier tests, or the first call could return false.
    engine::resetLogOnce();
    sorvel::test::LogCapture log;
    EXPECT_TRUE(engine::logOnce("image:a.png", "missing %s", "a.png"));
    // The key decides, not the text: a repeated key is dropped and returns false, while a
    // different key is still reported.
    EXPECT_FALSE(engine::logOnce("image:a.png", "missing %s", "a.png"));
    EXPECT_TRUE(engine::logOnce("image:b.png", "missing %s", "b.png"));
    engine::resetLogOnce();
    EXPECT_TRUE(engine::logOnce("image:a.png", "missing %s", "a.png"));
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"missing a.png", "missing b.png", "missing a.png"}));
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
}

TEST(Log, ASinkReplacedAndRestoredHearsOnlyItsOwnLines) {
    std::vector<std::string> outer;
    // The lambda refers to the local vector, so the previous sink must be put back before the test
    // returns.
    engine::LogSink previous = engine::setLogSink(
        [&](LogLevel, const std::string&, const std::string& text) { outer.push_back(text); });
    engine::log("one");
    {
        // Takes over from the outer sink until the end of this block, then hands back to it.
        // Nothing is passed on meanwhile, so "two" never reaches the outer list.
        sorvel::test::LogCapture inner;
        engine::log("two");
        EXPECT_EQ(inner.texts(), std::vector<std::string>{"two"});
    }
    engine::log("three");
    engine::setLogSink(previous);
    EXPECT_EQ(outer, (std::vector<std::string>{"one", "three"}));
}

}  // namespace
