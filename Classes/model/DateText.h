#pragma once

#include <cstdio>
#include <ctime>
#include <string>

// Day/month/full year, e.g. "05/03/2020": how a saved game's date is written and shown.
inline std::string dateText(const std::tm& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", time.tm_mday, time.tm_mon + 1,
                  time.tm_year + 1900);
    return text;
}
