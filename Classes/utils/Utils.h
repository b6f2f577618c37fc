#pragma once

#include <cstdio>
#include <ctime>
#include <string>

// Date texts for display. Kept in the header so the model, which knows nothing of nodes, can
// date its saved games without pulling in the scene graph that NodeUtils needs.
class Utils {
  public:
    Utils() = delete;

    // Day/month/full year, e.g. "05/03/2020".
    static std::string getDateString(const std::tm& time) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", time.tm_mday, time.tm_mon + 1,
                      time.tm_year + 1900);
        return text;
    }

    // Today's local date in the same form.
    static std::string getCurrentDateString() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return getDateString(local);
    }
};
