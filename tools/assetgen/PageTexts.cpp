/*
 * Turns nested maps of texts into one JavaScript assignment and returns it as bytes. Keys and
 * values alike pass through quoted(), and since std::map iterates in key order, equal input gives
 * equal bytes.
 */
#include "PageTexts.h"

#include <cstdio>

namespace assetgen {
namespace {

// A JavaScript string literal: quotes, backslashes and control characters escaped, and "<" too,
// so that no text can end the page's script early.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Read as unsigned, since a signed char would make UTF-8 bytes negative and so below 0x20;
        // this way they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

Bytes pageTextsScript(const std::map<std::string, std::map<std::string, std::string>>& languages) {
    std::string script =
        "// Made by the resource generator from the catalogues' \"page\" texts.\n"
        "var sorvelPageTexts = {";
    // The first entry gets a bare newline and later ones a comma before it, so no comma trails; an
    // empty map gives an empty object.
    const char* separator = "\n";
    for (const auto& [language, texts] : languages) {
        script += separator + std::string("  ") + quoted(language) + ": {";
        const char* inner = "\n";
        for (const auto& [english, translated] : texts) {
            script += inner + std::string("    ") + quoted(english) + ": " + quoted(translated);
            inner = ",\n";
        }
        script += "\n  }";
        separator = ",\n";
    }
    script += "\n};\n";
    return Bytes(script.begin(), script.end());
}

}  // namespace assetgen
