/*
 * Turns a compiled gettext catalogue (.mo) into a lookup table from English text to translation.
 * load reads the file and hands its bytes to parse, which checks the magic number, then walks the
 * two string tables in step through a Reader that bounds-checks each access. One text that lies
 * outside the data rejects the whole catalogue, so a caller gets a complete table or nothing.
 */
#include "engine/text/Catalogue.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;

class Reader {
  public:
    Reader(const std::vector<unsigned char>& bytes, bool swapped)
        : bytes_(bytes), swapped_(swapped) {}

    // Assembles the value byte by byte, so neither the host's byte order nor alignment matters.
    // Comparing the remaining size rather than at + 4 avoids wrapping for huge offsets.
    std::optional<std::uint32_t> word(std::size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            // The bytes de 12 04 95 give 0x950412de unswapped; a file of the other byte order
            // holds 95 04 12 de, which reads as kSwappedMagic and needs the indices reversed.
            const std::uint32_t byte = bytes_[at + (swapped_ ? 3 - i : i)];
            value |= byte << (8 * i);
        }
        return value;
    }

    // The string described by the table entry at `entry`: its length, then its offset.
    std::optional<std::string> text(std::size_t entry) const {
        const auto length = word(entry);
        const auto offset = word(entry + 4);
        if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length) {
            return std::nullopt;
        }
        const char* start = reinterpret_cast<const char*>(bytes_.data()) + *offset;
        return std::string(start, *length);
    }

  private:
    const std::vector<unsigned char>& bytes_;
    bool swapped_;
};

}  // namespace

std::optional<Catalogue> Catalogue::parse(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < kHeaderSize) {
        logWarning("Catalogue: %zu bytes are too few for a catalogue", bytes.size());
        return std::nullopt;
    }
    const auto magic = Reader(bytes, false).word(0);
    if (magic != kMagic && magic != kSwappedMagic) {
        logWarning("Catalogue: not a compiled catalogue (no .mo magic number)");
        return std::nullopt;
    }
    const Reader reader(bytes, magic == kSwappedMagic);
    const auto count = reader.word(8);
    const auto originals = reader.word(12);
    const auto translations = reader.word(16);
    // Each string table takes 8 bytes per text, so a larger count cannot be true; the bound also
    // stops a broken header from driving a huge loop.
    if (!count || !originals || !translations || *count > bytes.size() / 8) {
        logWarning("Catalogue: the header is broken");
        return std::nullopt;
    }
    Catalogue catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto english = reader.text(std::size_t{*originals} + 8u * i);
        const auto own = reader.text(std::size_t{*translations} + 8u * i);
        if (!english || !own) {
            logWarning("Catalogue: text %u lies outside the file", i);
            return std::nullopt;
        }
        // The empty msgid carries the header; plural forms are kept by their singular.
        if (english->empty()) {
            continue;
        }
        // Plural entries hold several strings separated by NUL: "file\0files" is stored under
        // "file", with the first translated form as its text.
        const std::string key = english->substr(0, english->find('\0'));
        std::string text = own->substr(0, own->find('\0'));
        // An untranslated entry is left out, so find returns null for it and Translator falls back
        // to the English.
        if (!text.empty()) {
            catalogue.texts_.emplace(key, std::move(text));
        }
    }
    return catalogue;
}

std::optional<Catalogue> Catalogue::load(const std::string& name) {
    const auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes) {
        logWarning("Catalogue: cannot read %s", name.c_str());
        return std::nullopt;
    }
    auto catalogue = parse(*bytes);
    if (!catalogue) {
        logWarning("Catalogue: %s is not a usable catalogue", name.c_str());
    }
    return catalogue;
}

// The pointer refers to the string inside texts_, so it must not outlive this catalogue or its
// replacement.
const std::string* Catalogue::find(std::string_view english) const {
    const auto found = texts_.find(std::string(english));
    return found != texts_.end() ? &found->second : nullptr;
}

}  // namespace engine
