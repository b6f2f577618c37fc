/*
 * Makes a uniquely named folder and, on request, points FileUtils at it, holding the old setting
 * for the destructor to put back. path_ is filled only once the folder exists and madeWritable_
 * only once the switch is done, so the destructor undoes just what happened. Objects that overlap
 * must go in reverse order of creation, or an older setting is restored too early.
 */
#include "headless/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"

namespace engine::headless {

TemporaryFolder::TemporaryFolder(bool makeWritablePath) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/sorvel-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern must be a writable buffer and holds
    // the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        logError("TemporaryFolder: cannot make %s", pattern.c_str());
        return;
    }
    path_ = pattern;
    if (makeWritablePath) {
        FileUtils* files = FileUtils::getInstance();
        previousWritablePath_ = files->getWritablePathSetting();
        previousPlayerOnly_ = files->isWritablePathPlayerOnly();
        files->setWritablePath(path_);
        KeyValueStore::resetInstance();
        madeWritable_ = true;
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (madeWritable_) {
        KeyValueStore::resetInstance();
        FileUtils::getInstance()->setWritablePath(previousWritablePath_, previousPlayerOnly_);
    }
    if (path_.empty()) {
        return;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    // A test may have made a folder read-only; give the owner access back so it can go.
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // The iterator enters a folder on the next increment, so access must be granted before
        // then.
        if (it->is_directory(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    error.clear();
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
    if (error) {
        logWarning("TemporaryFolder: cannot remove %s: %s", path_.c_str(), error.message().c_str());
    }
}

std::string TemporaryFolder::file(const std::string& name) const {
    return path_ + "/" + name;
}

}  // namespace engine::headless
