/*
 * Holds the table of supported languages and the rules that depend on a language code. The table's
 * order matters: it drives the cycling in next, and its first entry is the fallback of both next
 * and match. System locale names are brought to a common form before they are compared, whereas
 * the other functions compare codes exactly as the table spells them. The number and date rules
 * are separate lists of codes, so a language added to the table keeps plain digits and slashes
 * until it is added there too.
 */
#include "utils/Languages.h"

#include <algorithm>
#include <cctype>

#include "engine/text/Translator.h"

namespace {

std::string normalised(std::string_view wish) {
    // "de_AT.UTF-8@euro" -> "de_at"; "pt-BR" -> "pt_br".
    std::string code(wish.substr(0, wish.find_first_of(".@")));
    for (char& c : code) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string languagePart(std::string_view code) {
    // Without an underscore find returns npos and the whole code is kept, so "de" stays "de".
    return std::string(code.substr(0, code.find('_')));
}

// What a language puts between groups of three digits; empty: it does not group.
const char* groupSeparator(std::string_view code) {
    // The match is case-sensitive: "pt_BR" groups with dots, while the normalised "pt_br" would
    // fall through to no grouping.
    if (code == "de" || code == "es" || code == "it" || code == "pt_BR" || code == "tr") {
        return ".";
    }
    if (code == "fr" || code == "pl" || code == "ru" || code == "uk") {
        return " ";
    }
    return "";
}

bool writesDatesWithDots(std::string_view code) {
    return code == "de" || code == "pl" || code == "ru" || code == "uk" || code == "tr";
}

}  // namespace

const std::vector<Languages::Language>& Languages::all() {
    static const std::vector<Language> kLanguages = {
        {"en", "English"}, {"de", "Deutsch"},  {"fr", "Français"},
        {"es", "Español"}, {"it", "Italiano"}, {"pt_BR", "Português (Brasil)"},
        {"pl", "Polski"},  {"ru", "Русский"},  {"uk", "Українська"},
        {"tr", "Türkçe"},
    };
    return kLanguages;
}

bool Languages::isKnown(std::string_view code) {
    return std::any_of(all().begin(), all().end(),
                       [code](const Language& language) { return code == language.code; });
}

std::string Languages::next(std::string_view code) {
    const auto& list = all();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (code == list[i].code) {
            // The remainder wraps the end round: from "tr" at index 9 of ten, 10 % 10 gives 0,
            // English.
            return list[(i + 1) % list.size()].code;
        }
    }
    return list.front().code;
}

std::string Languages::nameOf(std::string_view code) {
    for (const Language& language : all()) {
        if (code == language.code) {
            return language.name;
        }
    }
    return std::string(code);
}

std::string Languages::match(const std::vector<std::string>& wishes) {
    // Each wish is tried both ways before the next one is looked at, so "pt-PT" followed by "de"
    // gives "pt_BR", not German.
    for (const std::string& wish : wishes) {
        const std::string wanted = normalised(wish);
        // "C" and "POSIX" name no language; "C.UTF-8" also ends up here once its encoding is cut
        // off.
        if (wanted.empty() || wanted == "c" || wanted == "posix") {
            continue;
        }
        for (const Language& language : all()) {
            if (wanted == normalised(language.code)) {
                return language.code;
            }
        }
        // Only the language matches: "de_at" reads German, "pt_pt" the Brazilian Portuguese.
        for (const Language& language : all()) {
            if (languagePart(wanted) == languagePart(normalised(language.code))) {
                return language.code;
            }
        }
    }
    return all().front().code;
}

std::string Languages::formatDate(const std::string& date, std::string_view code) {
    // Only the length and the two slashes are checked, not the digits; the length test comes first
    // so that both indexes exist.
    const bool shaped = date.size() == 10 && date[2] == '/' && date[5] == '/';
    if (!shaped || !writesDatesWithDots(code)) {
        return date;
    }
    std::string dotted = date;
    dotted[2] = '.';
    dotted[5] = '.';
    return dotted;
}

std::string Languages::formatNumber(long long value, std::string_view code) {
    const bool negative = value < 0;
    // Digits of the magnitude; unsigned so the most negative value has one too.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::string separator = groupSeparator(code);
    if (magnitude < 10000 || separator.empty()) {
        out = digits;
    } else {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A separator goes in where a multiple of three digits remains: in 12345 that is at
            // index 2, giving "12.345". The test i > 0 stops 123456 from starting with one.
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                out += separator;
            }
            out += digits[i];
        }
    }
    // The sign is added last so that it never counts as a digit in the grouping.
    return negative ? "-" + out : out;
}

std::string Languages::formatNumber(long long value) {
    return formatNumber(value, engine::Translator::getInstance()->getLanguage());
}
