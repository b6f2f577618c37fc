#pragma once

#include <cstdint>
#include <ctime>

#include "model/GameMode.h"

// The daily challenge: one random state per mode and UTC calendar day, the same for everyone, so
// two players on the same day get the same balls. A pure function of the date and the mode.
namespace daily_seed {

// The day as days since 1970-01-01 (a proleptic Gregorian date; month 1..12).
int64_t dayNumber(int year, int month, int day);
uint64_t forDay(int64_t dayNumber, GameMode mode);
// The UTC day a moment (seconds since the epoch) falls on.
int64_t dayOfMoment(std::time_t moment);
// Today's, from a moment (seconds since the epoch), in UTC.
uint64_t forMoment(std::time_t moment, GameMode mode);

}  // namespace daily_seed
