/*
 * Holds typed settings in memory and saves them through a StoredDictionary to one file in the
 * writable folder. The first getInstance loads the file; getters and setters then work on values_
 * alone. Changes reach the disk in flush, which dirty_ lets return early when nothing was altered.
 */
#include "engine/io/KeyValueStore.h"

#include "engine/io/FileUtils.h"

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

// Pointers handed out by getInstance dangle after this. The next getInstance builds a new store
// and loads the file again.
void KeyValueStore::resetInstance() {
    instanceSlot().reset();
}

KeyValueStore::KeyValueStore()
    : file_(FileUtils::getInstance()->getWritablePath() + "/" + kFileName, "KeyValueStore") {
    values_ = file_.load();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = values_.find(key);
    // A value of another type counts as missing: a key holding a string gives defaultValue here,
    // with no conversion.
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
    // Removing an absent key leaves dirty_ alone, so it causes no write.
    if (values_.erase(key)) {
        dirty_ = true;
    }
}

bool KeyValueStore::flush() {
    if (!dirty_) {
        return true;
    }
    if (!file_.save(values_)) {
        return false;
    }
    // Cleared only after a successful save, so a failed flush is tried again by the next one.
    dirty_ = false;
    return true;
}

}  // namespace engine
