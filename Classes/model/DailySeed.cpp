#include "model/DailySeed.h"

#include "model/RandomState.h"

namespace daily_seed {

int64_t dayNumber(int year, int month, int day) {
    // Days from the civil date, counting years from March so the leap day comes last.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

uint64_t forDay(int64_t dayNumber, GameMode mode) {
    // A well-mixed hash, so neighbouring days and modes share no pattern in their balls.
    uint64_t x = static_cast<uint64_t>(dayNumber) * 4 + static_cast<uint64_t>(mode & 3) +
                 0x5356524C44415931ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x & random_state::kMask;
}

int64_t dayOfMoment(std::time_t moment) {
    const int64_t seconds = static_cast<int64_t>(moment);
    return (seconds >= 0 ? seconds : seconds - 86399) / 86400;
}

uint64_t forMoment(std::time_t moment, GameMode mode) {
    return forDay(dayOfMoment(moment), mode);
}

}  // namespace daily_seed
