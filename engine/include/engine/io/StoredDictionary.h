#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// A dictionary kept whole in one property-list file of the player's (the settings store, the
// local game service's data): read once, written whole and atomically.
//
// A damaged file (read, but no property list with a dictionary) is logged and read as empty; it
// is kept as "<file>.damaged" (or ".damaged.1", ".damaged.2", ... when that name is taken, so an
// earlier copy is never lost) when the next save replaces it. A file that cannot be read at all
// (no descriptor free, no permission) says nothing about its content: it reads as empty and is
// never written over.
class StoredDictionary {
  public:
    // `owner` starts every log line ("KeyValueStore").
    StoredDictionary(std::string path, std::string owner);

    // The dictionary in the file; empty when the file is missing, damaged or unreadable.
    ValueMap load();
    // Replaces the file with `values`; false when the file could not be read or the write
    // failed. A failure is logged once until a save succeeds again.
    bool save(const ValueMap& values);

    bool isUnreadable() const { return unreadable_; }
    const std::string& getPath() const { return path_; }

  private:
    std::string path_;
    std::string owner_;
    bool damaged_ = false;
    bool unreadable_ = false;
    bool failureLogged_ = false;
};

}  // namespace engine
