/*
 * Checks that a day number, its written date and its seed agree with each other. One test turns
 * calendar dates into text, one compares today's challenge with the day and seed of a chosen
 * moment, and one goes back from a seed to its mode and day. The chosen moment reaches
 * DailyChallenge through a replaceable clock, which is shared state, so it has to be put back
 * before other code asks for today.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "model/DailyChallenge.h"
#include "model/DailySeed.h"

namespace {

struct DateCase {
    int year, month, day;
    const char* text;
};

// Each day written back the way the game writes a date, across month, year and leap-day edges
// and before 1970.
TEST(DailyChallengeTest, ADayIsWrittenAsItsCalendarDate) {
    const DateCase cases[] = {
        {1970, 1, 1, "01/01/1970"},   {1969, 12, 31, "31/12/1969"}, {2000, 2, 29, "29/02/2000"},
        {2000, 3, 1, "01/03/2000"},   {2024, 2, 29, "29/02/2024"},  {2026, 12, 30, "30/12/2026"},
        {2027, 1, 1, "01/01/2027"},   {2100, 3, 1, "01/03/2100"},   {1600, 2, 29, "29/02/1600"},
        {9999, 12, 31, "31/12/9999"},
    };
    for (const DateCase& c : cases) {
        const DailyChallenge challenge{MoveMode, daily_seed::dayNumber(c.year, c.month, c.day)};
        EXPECT_EQ(challenge.dateText(), c.text) << c.year << "-" << c.month << "-" << c.day;
    }
}

// fixedClock takes no argument, so the moment it returns has to be kept outside it.
std::time_t fixedNow = 0;
std::time_t fixedClock() {
    return fixedNow;
}

// The clock a test sets, the wall clock again when it ends.
struct FixedClock {
    explicit FixedClock(std::time_t now) {
        fixedNow = now;
        DailyChallenge::setClock(&fixedClock);
    }
    ~FixedClock() { DailyChallenge::setClock(nullptr); }
};

TEST(DailyChallengeTest, TodayIsTheUtcDayOfTheClockWithThatDaysSeed) {
    const int64_t day = daily_seed::dayNumber(2026, 12, 30);
    const std::time_t midnight = static_cast<std::time_t>(day) * 86400;
    // Day 20 runs from second 1728000 to 1728000 + 86399, and one second more is day 21. Second -1
    // belongs to day -1, so the division has to round down: plain integer division of -1 by 86400
    // gives 0.
    const struct {
        std::time_t now;
        int64_t day;
    } cases[] = {{midnight, day},
                 {midnight + 86399, day},
                 {midnight + 86400, day + 1},
                 {midnight - 1, day - 1},
                 {-1, -1},
                 {0, 0}};
    for (const auto& c : cases) {
        FixedClock clock(c.now);
        for (const GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
            const DailyChallenge today = DailyChallenge::today(mode);
            EXPECT_EQ(today.day, c.day) << c.now;
            EXPECT_EQ(today.mode, mode);
            EXPECT_EQ(today.seed(), daily_seed::forMoment(c.now, mode)) << c.now;
        }
    }
    // Without a test's clock, the wall clock's day.
    const std::time_t before = std::time(nullptr);
    // Midnight may pass between the calls, so the day is held between two readings of the clock
    // and not compared with one.
    const int64_t wall = DailyChallenge::today(MoveMode).day;
    EXPECT_GE(wall, daily_seed::dayOfMoment(before));
    EXPECT_LE(wall, daily_seed::dayOfMoment(std::time(nullptr)));
}

}  // namespace

namespace {

// A kept game names its challenge by its seed alone: the day is found among the year before.
TEST(DailyChallengeTest, ASeedNamesItsModeAndDayWithinAYear) {
    // The search reaches back 366 days, that day included, and does not look ahead. The mode is
    // part of the seed, so a seed made for another mode is not found even for today.
    const int64_t today = daily_seed::dayNumber(2026, 12, 30);
    const struct {
        GameMode seedMode;
        int64_t seedDay;
        GameMode asked;
        bool found;
    } cases[] = {
        {TimeMode, today, TimeMode, true},
        {TimeMode, today - 1, TimeMode, true},
        {TimeMode, today - 366, TimeMode, true},
        {TimeMode, today - 367, TimeMode, false},
        {TimeMode, today + 1, TimeMode, false},
        {MoveMode, today, TimeMode, false},
        {EndlessMode, today - 40, EndlessMode, true},
    };
    for (const auto& c : cases) {
        const uint64_t seed = DailyChallenge{c.seedMode, c.seedDay}.seed();
        const std::optional<DailyChallenge> named = DailyChallenge::ofSeed(c.asked, seed, today);
        ASSERT_EQ(named.has_value(), c.found) << c.seedMode << " " << today - c.seedDay;
        if (named) {
            EXPECT_EQ(*named, (DailyChallenge{c.seedMode, c.seedDay}));
        }
    }
}

}  // namespace
