#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One language's texts, compiled by gettext's msgfmt (a GNU .mo file, either byte order): the
// English text goes in, the language's text comes out. A text with a context or a plural keeps
// the form msgfmt gives it, so only plain texts are found by their English.
class Catalogue {
  public:
    // Nothing (and a log line naming what is wrong) for bytes that are not a whole catalogue.
    static std::optional<Catalogue> parse(const std::vector<unsigned char>& bytes);
    // Reads the file through the search paths; nothing when it is missing or broken.
    static std::optional<Catalogue> load(const std::string& name);

    // Null when the catalogue has no text for it (or only an empty one).
    const std::string* find(std::string_view english) const;
    std::size_t size() const { return texts_.size(); }

  private:
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace engine
