/*
 * Ties a mode and a UTC day to the random state of that day's balls, and can search back from a
 * seed to its day. The day number is the only date kept; calendar fields are worked out when text
 * is needed.
 */
#include "model/DailyChallenge.h"

#include <cstdio>

#include "model/DailySeed.h"

namespace {

// Null means the wall clock.
std::time_t (*clockNow)() = nullptr;

struct CivilDate {
    int64_t year;
    int month;  // 1..12
    int day;    // 1..31
};

// The inverse of daily_seed::dayNumber: years counted from March, so the leap day comes last.
CivilDate civilFromDays(int64_t days) {
    // Moves day 0 from 1970-01-01 to 0000-03-01. Day 0 becomes 719468: era 4, year 369 of it, day
    // 306, month index 10, which comes out as 1 January 1970.
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 is March
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

DailyChallenge DailyChallenge::today(GameMode mode) {
    return {mode, daily_seed::dayOfMoment(clockNow != nullptr ? clockNow() : std::time(nullptr))};
}

void DailyChallenge::setClock(std::time_t (*now)()) {
    clockNow = now;
}

std::optional<DailyChallenge> DailyChallenge::ofSeed(GameMode mode, uint64_t seed,
                                                     int64_t latestDay) {
    constexpr int kDaysBack = 366;
    // The seed is a hash, so days are tried one by one, newest first, both ends included.
    for (int64_t day = latestDay; day >= latestDay - kDaysBack; --day) {
        if (daily_seed::forDay(day, mode) == seed) {
            return DailyChallenge{mode, day};
        }
    }
    return std::nullopt;
}

uint64_t DailyChallenge::seed() const {
    return daily_seed::forDay(day, mode);
}

std::string DailyChallenge::dateText() const {
    const CivilDate date = civilFromDays(day);
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04lld", date.day, date.month,
                  static_cast<long long>(date.year));
    return text;
}
