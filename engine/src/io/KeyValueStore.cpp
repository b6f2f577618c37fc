/*
 * Keeps settings in memory: the constructor loads them from one property list, and changes reach
 * the disk when flush() is called. Setters and removals mark the store dirty, and flush() does
 * nothing without that mark. What load() found decides how flush() treats the old file: an
 * unreadable one is never written over, a damaged one is first moved aside.
 */
#include "engine/KeyValueStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    std::unique_ptr<KeyValueStore>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new KeyValueStore());
    }
    return slot.get();
}

void KeyValueStore::resetInstance() {
    // Pointers from getInstance() are invalid after this; the next call builds a new store and
    // reads the file again.
    instanceSlot().reset();
}

KeyValueStore::KeyValueStore() {
    path_ = FileUtils::getInstance()->getWritablePath() + "/" + kFileName;
    load();
}

void KeyValueStore::load() {
    struct stat info {};
    // Just ENOENT means that there is no store yet. Other errors go on to the read, which fails
    // and protects the file through unreadable_.
    if (::stat(path_.c_str(), &info) != 0 && errno == ENOENT) {
        return;
    }
    const std::optional<std::vector<unsigned char>> data =
        FileUtils::getInstance()->getDataFromFile(path_);
    if (!data) {
        unreadable_ = true;
        logWarning("KeyValueStore: cannot read %s; running on defaults and leaving it untouched",
                   path_.c_str());
        return;
    }
    std::optional<Value> root =
        Plist::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    if (!root || !root->isMap()) {
        damaged_ = true;
        logWarning("KeyValueStore: %s is damaged; starting with an empty store", path_.c_str());
        return;
    }
    values_ = std::move(root->asMap());
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = values_.find(key);
    // The stored type must match, with no conversion: the string "5" gives the default. An integer
    // too large for int is clamped by asInt().
    return value != nullptr && value->isInteger() ? value->asInt() : defaultValue;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    values_.set(key, Value(value));
    dirty_ = true;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = values_.find(key);
    return value != nullptr && value->isBool() ? value->asBool() : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    values_.set(key, Value(value));
    dirty_ = true;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const Value* value = values_.find(key);
    return value != nullptr && value->isString() ? value->asString() : defaultValue;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    values_.set(key, Value(value));
    dirty_ = true;
}

void KeyValueStore::removeKey(const std::string& key) {
    // Removing an absent key leaves the store as it was, so it causes no write.
    if (values_.erase(key)) {
        dirty_ = true;
    }
}

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    // lstat also sees broken links, and an error other than ENOENT counts as taken, so an
    // uncertain name is not used.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The first of "<path>.damaged", "<path>.damaged.1", ... that is free.
std::string freeDamagedName(const std::string& path) {
    std::string name = path + ".damaged";
    // The search stops after ".damaged.999", so the result may still be taken; flush() checks it
    // again before renaming.
    for (int n = 1; exists(name) && n < 1000; ++n) {
        name = path + ".damaged." + std::to_string(n);
    }
    return name;
}

}  // namespace

bool KeyValueStore::flush() {
    if (!dirty_) {
        return true;
    }
    if (unreadable_) {
        if (!failureLogged_) {
            logWarning("KeyValueStore: not writing over %s, which could not be read",
                       path_.c_str());
            failureLogged_ = true;
        }
        return false;
    }
    if (damaged_) {
        // Keep the damaged file for inspection instead of writing over it.
        const std::string kept = freeDamagedName(path_);
        if (!exists(kept) && std::rename(path_.c_str(), kept.c_str()) == 0) {
            logWarning("KeyValueStore: kept the damaged store as %s", kept.c_str());
        } else {
            logWarning("KeyValueStore: could not keep the damaged store; replacing %s",
                       path_.c_str());
        }
        // Cleared even if the move failed. Otherwise the next flush would move the good file
        // written below aside as damaged.
        damaged_ = false;
    }
    if (!Plist::writeFile(Value(values_), path_)) {
        if (!failureLogged_) {
            logWarning("KeyValueStore: could not write %s", path_.c_str());
            failureLogged_ = true;
        }
        return false;
    }
    // Cleared after a successful write alone, so a failed one is tried again by the next flush.
    // Resetting failureLogged_ lets a later failure be logged anew.
    dirty_ = false;
    failureLogged_ = false;
    return true;
}

}  // namespace engine
