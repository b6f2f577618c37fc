#pragma once

#include <string>
#include <string_view>
#include <vector>

// The languages the game is translated into, and how each writes its numbers and dates.
class Languages {
  public:
    Languages() = delete;

    struct Language {
        const char* code;  // the catalogue's name, as kept under "language"
        const char* name;  // in the language itself, as the switch shows it
    };

    // English first, then the order the switch cycles through.
    static const std::vector<Language>& all();
    static bool isKnown(std::string_view code);
    // The language after code in the switch's order (English after the last).
    static std::string next(std::string_view code);
    // The switch's label: the language's own name ("Deutsch"); the code itself if unknown.
    static std::string nameOf(std::string_view code);

    // The first of the system's wishes ("de_AT.UTF-8", "pt-BR", "C") that the game speaks: the
    // same language and region first, then the language alone; English when none is.
    static std::string match(const std::vector<std::string>& wishes);

    // A stored "dd/mm/yyyy" date as the language writes it ("05.03.2016" in German); any other
    // text is returned as it is.
    static std::string formatDate(const std::string& date, std::string_view code);
    // A whole number with the language's digit grouping ("12 345", "12.345"); numbers under
    // 10 000 stay ungrouped, as most of these languages write them, and English keeps the
    // game's plain "%d" digits.
    static std::string formatNumber(long long value, std::string_view code);
    // The same in the language shown now.
    static std::string formatNumber(long long value);
};
