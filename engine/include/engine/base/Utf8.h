#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8 text; every malformed or overlong sequence becomes one U+FFFD, so hostile text
// never stops a reader.
std::u32string decode(std::string_view text);

void append(std::string& out, char32_t codepoint);
std::string encode(std::u32string_view codepoints);

}  // namespace engine::utf8
