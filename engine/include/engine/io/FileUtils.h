#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Finds resources and reads and writes files.
//
// Resources are looked up by name: first in each search path in order, then in the resource root
// itself. A relative search path is taken relative to the resource root. Everything that replaces
// a file writes a temporary file beside it and renames it over the old one, so a crash or a full
// disk never leaves half a file behind. The temporary files of a writer that died (".tmp-"
// and six letters or digits after the file's name) are removed from the writable folder the
// first time this process writes into it; other folders (a screenshot's) are never cleaned, since
// such names there may be another program's.
class FileUtils {
  public:
    // The most one read takes, far above any resource or save of the game; a larger file (or
    // an endless one) is refused rather than read until memory runs out.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The folder resources are found in; the current folder until set.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // The path of the first match of name through the search paths, then the resource root.
    // An absolute path is returned as given; "" when nothing matches. A relative name whose
    // ".." would leave the folder it is looked up in and every resource root matches nothing.
    std::string fullPathForFilename(const std::string& name) const;
    // A name written inside a resource (a font's page image, a sprite sheet's texture), looked
    // up in the folder of the file that names it, then like fullPathForFilename; "" when
    // nothing matches. Such names come from outside the program: an absolute name, or one whose
    // ".." leaves both that folder and the resource roots, is refused (nothing, and a log line).
    std::optional<std::string> fullPathForReferencedFile(const std::string& name,
                                                         const std::string& folder) const;
    // Whether a regular file exists; a relative name is resolved like fullPathForFilename.
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // The folder the game may write to, without a trailing slash: the one the platform set, or
    // "data" in the working folder while none is. It is created when first asked for (only the
    // player may enter what is made); a file in the way is logged once.
    std::string getWritablePath();
    // An empty dir goes back to the working folder's. A player-only folder (the player's own
    // saves) is closed to others when it was not; any other is left as it is.
    void setWritablePath(const std::string& dir, bool playerOnly = false);
    // The folder as set, "" for none; creates nothing.
    const std::string& getWritablePathSetting() const { return writablePath_; }
    bool isWritablePathPlayerOnly() const { return playerOnly_; }

    // Reads a resource (resolved like fullPathForFilename); nothing when it cannot be read, is
    // no regular file or holds more than kMaxReadBytes.
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;
    // The text of a resource; "" when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;

    // Replace the file at path (as given, no lookup) atomically; false (and the old file
    // untouched) on failure. The folder must exist.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    bool writeDataToFile(const void* data, std::size_t size, const std::string& path) const;

    bool removeFile(const std::string& path) const;

    // Told the path of every file written or removed through this class, after it succeeded; a
    // backend whose files need an explicit sync (the browser's) listens here. One listener; an
    // empty function removes it.
    using WriteListener = std::function<void(const std::string& path)>;
    void setWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }

    // A test seam around the two syncs of a replacing write (the data before the rename, the
    // folder after it): ::fsync unless set; null puts ::fsync back.
    using SyncFunction = int (*)(int fd);
    static void setSyncFunction(SyncFunction sync);

    // Property lists with a dictionary or an array at the root; empty with a log line when the
    // file is missing, damaged or of the other kind.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

  private:
    FileUtils();
    std::optional<Value> readPropertyList(const std::string& name, Value::Type rootType) const;
    // Whether a lexically normal absolute path lies inside the resource root or a search path.
    bool isInsideResourceRoots(const std::string& path) const;
    // Whether the folder is the writable folder (as set, or the default).
    bool isWritableFolder(const std::string& folder) const;
    void removeStaleTemporaryFiles(const std::string& folder) const;

    mutable std::set<std::string> cleanedFolders_;
    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::string writablePath_;
    bool playerOnly_ = false;
    WriteListener writeListener_;
};

}  // namespace engine
