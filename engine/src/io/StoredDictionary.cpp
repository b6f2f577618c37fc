/*
 * Loads and saves one ValueMap as a property list while protecting a file it could not use. load
 * records in unreadable_ or damaged_ why it returned an empty map, and save acts on that: it
 * refuses to write over an unreadable file and first moves a damaged one aside. A missing file is
 * an ordinary empty store and sets neither flag.
 */
#include "engine/io/StoredDictionary.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symlink counts as taken. So does a path that
    // fails with an error other than ENOENT, since it may well exist.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The first of "<path>.damaged", "<path>.damaged.1", ... that is free.
std::string freeDamagedName(const std::string& path) {
    std::string name = path + ".damaged";
    // Gives up after ".damaged.999" and may then return a name that is taken, which is why save
    // checks it again before renaming.
    for (int n = 1; exists(name) && n < 1000; ++n) {
        name = path + ".damaged." + std::to_string(n);
    }
    return name;
}

}  // namespace

StoredDictionary::StoredDictionary(std::string path, std::string owner)
    : path_(std::move(path)), owner_(std::move(owner)) {}

ValueMap StoredDictionary::load() {
    damaged_ = false;
    unreadable_ = false;
    struct stat info {};
    // Only ENOENT means that there is no store yet. With any other error the read below is
    // attempted, and its failure blocks saving.
    if (::stat(path_.c_str(), &info) != 0 && errno == ENOENT) {
        return {};
    }
    const std::optional<std::vector<unsigned char>> data =
        FileUtils::getInstance()->getDataFromFile(path_);
    if (!data) {
        unreadable_ = true;
        logWarning("%s: cannot read %s; running on defaults and leaving it untouched",
                   owner_.c_str(), path_.c_str());
        return {};
    }
    std::optional<Value> root =
        Plist::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    // Valid XML whose root is not a dictionary, such as an array, is treated as damaged too.
    if (!root || !root->isMap()) {
        damaged_ = true;
        logWarning("%s: %s is damaged; starting with an empty store", owner_.c_str(),
                   path_.c_str());
        return {};
    }
    return std::move(root->asMap());
}

bool StoredDictionary::save(const ValueMap& values) {
    // Stays in force until another load succeeds in reading the file or finds it gone.
    if (unreadable_) {
        if (!failureLogged_) {
            logWarning("%s: not writing over %s, which could not be read", owner_.c_str(),
                       path_.c_str());
            failureLogged_ = true;
        }
        return false;
    }
    if (damaged_) {
        // The damaged file is kept for a later look instead of being written over.
        const std::string kept = freeDamagedName(path_);
        // rename would silently replace an existing file, and with it an earlier damaged copy.
        if (!exists(kept) && std::rename(path_.c_str(), kept.c_str()) == 0) {
            logWarning("%s: kept the damaged store as %s", owner_.c_str(), kept.c_str());
        } else {
            logWarning("%s: could not keep the damaged store; replacing %s", owner_.c_str(),
                       path_.c_str());
        }
        // Cleared even if the write below fails, so a retry does not try to move the file aside a
        // second time.
        damaged_ = false;
    }
    if (!Plist::writeFile(Value(values), path_)) {
        if (!failureLogged_) {
            logWarning("%s: could not write %s", owner_.c_str(), path_.c_str());
            failureLogged_ = true;
        }
        return false;
    }
    // Rearms the warning: a run of failed saves is logged once, and a new run after a success is
    // logged again.
    failureLogged_ = false;
    return true;
}

}  // namespace engine
