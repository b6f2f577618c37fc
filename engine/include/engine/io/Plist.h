#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// XML property lists (plist 1.0): dict, array, string, integer, real, true and false. A <date> or
// <data> element is read as the string it holds. Dictionaries are written in their insertion
// order; what we write is readable by other plist readers.
//
// Damaged input gives no value and a log line, never a crash. Plists have no null: a null value is
// left out of a dictionary and written as an empty string in an array, so indices stay put.
class Plist {
  public:
    static std::optional<Value> parse(std::string_view xml);
    // Reads a file; a relative name is resolved like FileUtils::getDataFromFile.
    static std::optional<Value> readFile(const std::string& path);

    // The XML document for a root value; nothing for a null root.
    static std::optional<std::string> serialize(const Value& root);
    // Replaces the file atomically; false on failure.
    static bool writeFile(const Value& root, const std::string& path);
};

}  // namespace engine
