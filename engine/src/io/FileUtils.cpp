#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    if (dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& path) {
    if (path.empty() || isDirectory(path)) {
        return true;
    }
    const std::string parent = folderOf(path);
    if (parent != path && !makeFolders(parent)) {
        return false;
    }
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string currentFolder() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) {
        return buffer;
    }
    return ".";
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && isAbsolute(dataHome)) {
        return join(dataHome, "sorvel");
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return join(join(home, ".local/share"), "sorvel");
    }
    return join(currentFolder(), "sorvel-data");
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : resourceRoot_(currentFolder()) {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = dir.empty() ? currentFolder() : withoutTrailingSlash(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (isAbsolute(name)) {
        return name;
    }
    for (const std::string& searchPath : searchPaths_) {
        const std::string dir =
            isAbsolute(searchPath) ? searchPath : join(resourceRoot_, searchPath);
        const std::string candidate = join(dir, name);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    const std::string candidate = join(resourceRoot_, name);
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    return !full.empty() && isRegularFile(full);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return isDirectory(isAbsolute(path) ? path : join(resourceRoot_, path));
}

std::string FileUtils::getWritablePath() {
    const std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    if (!makeFolders(path)) {
        logWarning("FileUtils: cannot create the writable folder %s: %s", path.c_str(),
                   std::strerror(errno));
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withoutTrailingSlash(dir);
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(
    const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        data.insert(data.end(), buffer, buffer + got);
        if (got < sizeof buffer) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) {
        return std::nullopt;
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const auto data = getDataFromFile(name);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& path) const {
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFile(const void* data, std::size_t size, const std::string& path) const {
    if (path.empty() || path.back() == '/') {
        logWarning("FileUtils: cannot write to \"%s\": not a file path", path.c_str());
        return false;
    }
    // The temporary file sits in the target's folder so the rename never crosses file systems.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        logWarning("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size);
    int savedErrno = errno;
    // mkstemp makes the file owner-only; a replaced file gets the usual permissions.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        savedErrno = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        logWarning("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

std::optional<Value> FileUtils::readPropertyList(const std::string& name,
                                                 Value::Type rootType) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logWarning("FileUtils: property list %s not found", name.c_str());
        return std::nullopt;
    }
    std::optional<Value> value = Plist::readFile(path);
    if (value && value->getType() != rootType) {
        logWarning("FileUtils: %s holds no %s", path.c_str(),
                   rootType == Value::Type::Map ? "dictionary" : "array");
        return std::nullopt;
    }
    return value;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::optional<Value> value = readPropertyList(name, Value::Type::Map);
    return value ? std::move(value->asMap()) : ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::optional<Value> value = readPropertyList(name, Value::Type::Vector);
    return value ? std::move(value->asVector()) : ValueVector();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return Plist::writeFile(Value(map), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return Plist::writeFile(Value(vector), path);
}

}  // namespace engine
