#pragma once

#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/io/StoredDictionary.h"

namespace engine {

// Typed settings that outlive a run: a property list "settings.plist" in the writable folder,
// loaded on first use and written (atomically) by flush. Setters change memory only.
//
// A key read with another type than it was stored with yields the default. A damaged store file
// is read as empty and kept as "settings.plist.damaged" when the next flush replaces it; one that
// cannot be read at all leaves the store on defaults for this run and is never written over
// (StoredDictionary).
class KeyValueStore {
  public:
    static constexpr const char* kFileName = "settings.plist";

    static KeyValueStore* getInstance();
    // Drops the instance without flushing, as the end of the process would; the next getInstance
    // loads from disk again (from the writable folder of that moment).
    static void resetInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.contains(key); }
    void removeKey(const std::string& key);

    // Writes the store if it changed; false when the write failed (the store stays dirty; the
    // failure is logged once until a flush succeeds again) or the file could not be read.
    bool flush();

    const std::string& getFilePath() const { return file_.getPath(); }

  private:
    KeyValueStore();

    StoredDictionary file_;
    ValueMap values_;
    bool dirty_ = false;
};

}  // namespace engine
