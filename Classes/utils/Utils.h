#pragma once

#include <ctime>
#include <string>

#include "model/DateText.h"

// Date texts for display; the form itself is the saved games' own (model/DateText.h).
class Utils {
  public:
    Utils() = delete;

    // Day/month/full year, e.g. "05/03/2020".
    static std::string getDateString(const std::tm& time) { return dateText(time); }

    // Today's local date in the same form.
    static std::string getCurrentDateString() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return getDateString(local);
    }
};
