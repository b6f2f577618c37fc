/*
 * Builds the bytes of a compiled catalogue in memory, so tests need no outside tool. A 28-byte
 * header comes first, then a table of lengths and offsets for the originals, one for the
 * translations, and the texts themselves in the same order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sorvel::test {

// A compiled catalogue as msgfmt writes one (no hash table), in either byte order.
inline std::vector<unsigned char> moFile(
    const std::vector<std::pair<std::string, std::string>>& texts, bool bigEndian = false) {
    std::vector<unsigned char> out;
    auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            out.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    const auto count = static_cast<std::uint32_t>(texts.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t at = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(at);
    std::vector<std::string> strings;
    for (const auto& [english, _] : texts) {
        strings.push_back(english);
    }
    for (const auto& [_, own] : texts) {
        strings.push_back(own);
    }
    // Lengths leave out the closing NUL, but offsets step over it. With the one pair Music and
    // Musik the texts start at 28 + 8 + 8 = 44, so the entries read (5, 44) and (5, 50).
    for (const std::string& s : strings) {
        word(static_cast<std::uint32_t>(s.size()));
        word(at);
        at += static_cast<std::uint32_t>(s.size()) + 1;
    }
    for (const std::string& s : strings) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
    return out;
}

}  // namespace sorvel::test
