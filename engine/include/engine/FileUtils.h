#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Finds resources and reads and writes files.
//
// Resources are looked up by name: first in each search path in order, then in the resource root
// itself. A relative search path is taken relative to the resource root. Everything that replaces
// a file writes a temporary file beside it and renames it over the old one, so a crash or a full
// disk never leaves half a file behind.
class FileUtils {
  public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The folder resources are found in; the current folder until set.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // The path of the first match of name through the search paths, then the resource root.
    // An absolute path is returned as given; "" when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    // Whether a regular file exists; a relative name is resolved like fullPathForFilename.
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // The folder the game may write to, without a trailing slash. On the desktop it defaults to
    // $XDG_DATA_HOME/sorvel (or ~/.local/share/sorvel); it is created when first asked for.
    std::string getWritablePath();
    // An empty dir goes back to the default.
    void setWritablePath(const std::string& dir);
    // The folder as set, "" for the default; creates nothing.
    const std::string& getWritablePathSetting() const { return writablePath_; }

    // Reads a resource (resolved like fullPathForFilename); nothing when it cannot be read.
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;
    // The text of a resource; "" when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;

    // Replace the file at path (as given, no lookup) atomically; false (and the old file
    // untouched) on failure. The folder must exist.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    bool writeDataToFile(const void* data, std::size_t size, const std::string& path) const;

    bool removeFile(const std::string& path) const;

    // Property lists with a dictionary or an array at the root; empty with a log line when the
    // file is missing, damaged or of the other kind.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

  private:
    FileUtils();
    std::optional<Value> readPropertyList(const std::string& name, Value::Type rootType) const;

    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::string writablePath_;
};

}  // namespace engine
