#include "engine/io/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An empty folder leaves the name as it is, and a folder that ends in "/" gets no second one.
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
    // Stops at one character so that "/" stays the root instead of becoming an empty path.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts and a broken link does not.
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
    // The slash of "/name" is itself the folder; cutting at 0 would give an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; true when the folder exists afterwards (errno tells why not: ENOTDIR when a file
// has the name of one of the folders). Folders made here hold the player's saves, so only the
// player may enter them.
bool makeFolders(const std::string& path) {
    if (path.empty() || isDirectory(path)) {
        return true;
    }
    const std::string parent = folderOf(path);
    if (parent != path && !makeFolders(parent)) {
        return false;
    }
    if (::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isDirectory(path))) {
        return true;
    }
    if (errno == EEXIST) {
        errno = ENOTDIR;
    }
    return false;
}

// The saves are the player's alone: the game's data folder, when others may enter or read it
// (made by an older build, or by hand), is closed to them. Only a folder of the player's own is
// changed, and only the default one: a folder the game was told to use is left as it is.
void makePrivate(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & 0077) == 0 ||
        info.st_uid != ::geteuid()) {
        return;
    }
    if (::chmod(path.c_str(), info.st_mode & 0700) == 0) {
        log("FileUtils: made %s private to its owner (it was open to others, mode %03o)",
            path.c_str(), static_cast<unsigned>(info.st_mode & 0777));
    } else {
        logWarning("FileUtils: cannot make %s private: %s", path.c_str(), std::strerror(errno));
    }
}

std::string currentFolder() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) {
        return buffer;
    }
    // Reached when the folder cannot be determined or its path does not fit the buffer.
    return ".";
}

std::string absolute(const std::string& path) {
    return isAbsolute(path) ? path : join(currentFolder(), path);
}

// The lexical normal form of an absolute path: no empty or "." parts, each ".." taking away the
// part before it; nothing when ".." would climb above "/".
std::optional<std::string> normalised(const std::string& path) {
    // The parts are views into path, which outlives them. "/a/./b/../c" collects a and b, drops b
    // at "..", then adds c and gives "/a/c"; "/../x" gives nothing. The disk is not consulted, so
    // symbolic links stay unresolved.
    std::vector<std::string_view> parts;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out.empty() ? std::string("/") : out;
}

bool hasParentPart(const std::string& name) {
    // Matches ".." as a whole part: alone, at the start, in the middle or at the end. A name such
    // as "a..b" does not match.
    return name == ".." || name.rfind("../", 0) == 0 || name.find("/../") != std::string::npos ||
           (name.size() >= 3 && name.compare(name.size() - 3, 3, "/..") == 0);
}

// Both lexically normal.
bool isInside(const std::string& path, const std::string& folder) {
    // "/" already ends in the separator that the general test below expects after the folder, so
    // it needs its own case.
    if (folder == "/") {
        return path.size() > 1;
    }
    // The character after the prefix must be a slash, or "/data2/x" would count as inside "/data".
    // The folder is not inside itself.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // what mkstemp puts in place of "XXXXXX"

bool isTemporaryName(const std::string& name) {
    // The tail is 5 + 6 = 11 characters, and something must stand before it: "a.plist.tmp-x1Y2z3"
    // matches, a bare ".tmp-x1Y2z3" does not.
    const std::size_t tail = kTemporaryMark.size() + kTemporaryLetters;
    if (name.size() <= tail ||
        name.compare(name.size() - tail, kTemporaryMark.size(), kTemporaryMark) != 0) {
        return false;
    }
    for (std::size_t i = name.size() - kTemporaryLetters; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// A temporary file from mkostemp, locked for as long as its writer lives, so a cleaner in another
// process can tell a live write from a dead one. -1 on failure.
int makeLockedTemporary(std::string& temporary, const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Built anew on each attempt, because mkostemp overwrites the X letters with the name it
        // chose.
        temporary = path + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
        // The lock belongs to the open file, so a child process that inherited the descriptor
        // could hold it after the writer is gone; O_CLOEXEC closes it in programs started with
        // exec.
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        // Where the file system has no locks, the write goes on unlocked (and no cleaner can
        // lock it either, so none removes it).
        if (::flock(fd, LOCK_EX) != 0) {
            return fd;
        }
        // A cleaner may have taken the file between its creation and the lock: try again.
        struct stat info {};
        // A link count of zero means that the name is gone. Data written to this descriptor would
        // then be lost, since there is nothing left to rename.
        if (::fstat(fd, &info) != 0 || info.st_nlink > 0) {
            return fd;
        }
        ::close(fd);
    }
    // The caller reports errno, and losing three times in a row is not an error that a system call
    // has set.
    errno = EAGAIN;
    return -1;
}

// Where files go when no platform named a folder: beside the program's working folder.
std::string fallbackWritablePath() {
    return join(currentFolder(), "data");
}

// Shared by the whole process and used for both the file and its folder. setSyncFunction(nullptr)
// brings fsync back.
FileUtils::SyncFunction syncFunction = ::fsync;

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    // write may take fewer bytes than asked, so the loop continues from where it stopped. An
    // interrupted call is repeated and other errors end the write.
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

void FileUtils::setSyncFunction(SyncFunction sync) {
    syncFunction = sync != nullptr ? sync : ::fsync;
}

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// The current folder is fixed here, so a later change of directory does not move the default root.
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

// Expects an absolute path in normal form, since the comparison is by text. A folder that has no
// normal form counts as not containing it.
bool FileUtils::isInsideResourceRoots(const std::string& path) const {
    const auto inside = [&path](const std::string& folder) {
        const std::optional<std::string> normal = normalised(absolute(folder));
        return normal && isInside(path, *normal);
    };
    if (inside(resourceRoot_)) {
        return true;
    }
    for (const std::string& searchPath : searchPaths_) {
        if (inside(isAbsolute(searchPath) ? searchPath : join(resourceRoot_, searchPath))) {
            return true;
        }
    }
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (isAbsolute(name)) {
        // An absolute name comes back without a look at the disk, so a result that is not empty
        // does not prove that the file exists.
        return name;
    }
    const bool climbs = hasParentPart(name);
    // A ".." may step between the resource folders but not out of them.
    const auto usable = [&](const std::string& dir, const std::string& candidate) {
        // Without a ".." part the name cannot climb out of dir, so the file test is enough.
        if (!climbs) {
            return isRegularFile(candidate);
        }
        const std::optional<std::string> normal = normalised(absolute(candidate));
        const std::optional<std::string> folder = normalised(absolute(dir));
        // With root "/res" and search path "ui", "../fonts/a.ttf" becomes "/res/fonts/a.ttf":
        // outside "/res/ui" but inside the root, so it is accepted. "../../a.ttf" becomes "/a.ttf"
        // and is refused unless another search path covers it.
        return normal && folder && (isInside(*normal, *folder) || isInsideResourceRoots(*normal)) &&
               isRegularFile(*normal);
    };
    for (const std::string& searchPath : searchPaths_) {
        const std::string dir =
            isAbsolute(searchPath) ? searchPath : join(resourceRoot_, searchPath);
        const std::string candidate = join(dir, name);
        if (usable(dir, candidate)) {
            return candidate;
        }
    }
    const std::string candidate = join(resourceRoot_, name);
    return usable(resourceRoot_, candidate) ? candidate : std::string();
}

// Callers must tell two outcomes apart: nullopt means that the name was refused, an empty string
// that it was empty or no file was found.
std::optional<std::string> FileUtils::fullPathForReferencedFile(const std::string& name,
                                                                const std::string& folder) const {
    if (name.empty()) {
        return std::string();
    }
    if (isAbsolute(name)) {
        logWarning("FileUtils: refusing the absolute name %s found in %s", name.c_str(),
                   folder.c_str());
        return std::nullopt;
    }
    const std::optional<std::string> normalFolder = normalised(absolute(folder));
    // The place beside the referring file is tried before the search paths, so a local file wins
    // over one of the same name elsewhere.
    const std::optional<std::string> beside = normalised(join(absolute(folder), name));
    if (!beside || !normalFolder ||
        (!isInside(*beside, *normalFolder) && !isInsideResourceRoots(*beside))) {
        logWarning("FileUtils: refusing %s found in %s: it leaves the resource folders",
                   name.c_str(), folder.c_str());
        return std::nullopt;
    }
    if (isRegularFile(*beside)) {
        return *beside;
    }
    return fullPathForFilename(name);
}

bool FileUtils::isFileExist(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    // The second test is for absolute names, which the lookup returns unchecked.
    return !full.empty() && isRegularFile(full);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return isDirectory(isAbsolute(path) ? path : join(resourceRoot_, path));
}

std::string FileUtils::getWritablePath() {
    const std::string path = writablePath_.empty() ? fallbackWritablePath() : writablePath_;
    if (!makeFolders(path)) {
        logOnce("writable:" + path + ":" + std::to_string(errno),
                "FileUtils: cannot create the writable folder %s: %s", path.c_str(),
                std::strerror(errno));
    } else if (playerOnly_) {
        makePrivate(path);
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& dir, bool playerOnly) {
    writablePath_ = withoutTrailingSlash(dir);
    playerOnly_ = playerOnly && !writablePath_.empty();
}

// An empty file gives an empty vector; nullopt means not found, not regular, too large or failed
// while reading.
std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(
    const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    // Non-blocking, so naming a FIFO cannot stall the game; the type is checked on what was
    // opened, not on the name, which may have changed in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        logWarning("FileUtils: %s is no regular file; not read", path.c_str());
        return std::nullopt;
    }
    std::vector<unsigned char> data;
    // The reported size just saves reallocations. One above the cap is not reserved, so a huge
    // figure cannot claim memory up front.
    if (static_cast<std::uint64_t>(info.st_size) <= kMaxReadBytes) {
        data.reserve(static_cast<std::size_t>(info.st_size));
    }
    unsigned char buffer[65536];
    bool ok = true;
    // Sizes of files in /proc and the like say nothing, so the cap holds on what is read.
    while (ok && data.size() <= kMaxReadBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // An interrupted read leaves ok true and is repeated; other errors end the loop.
            ok = errno == EINTR;
            continue;
        }
        if (got == 0) {
            break;
        }
        data.insert(data.end(), buffer, buffer + got);
    }
    ::close(fd);
    // The loop may pass the cap by up to one buffer, which is how a file of exactly kMaxReadBytes
    // is told from a longer one.
    if (ok && data.size() > kMaxReadBytes) {
        logWarning("FileUtils: %s holds more than %zu bytes; not read", path.c_str(),
                   kMaxReadBytes);
        return std::nullopt;
    }
    if (!ok) {
        return std::nullopt;
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const auto data = getDataFromFile(name);
    // Here a failed read and an empty file look the same; use getDataFromFile() to tell them
    // apart.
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
    const std::string folder = folderOf(path);
    if (isWritableFolder(folder) && cleanedFolders_.insert(folder).second) {
        removeStaleTemporaryFiles(folder);
    }
    // A failure that repeats (a read-only folder, a full disk) is said once per file and cause,
    // not once per write.
    const auto failed = [&path](int error) {
        logOnce("write:" + path + ":" + std::to_string(error), "FileUtils: cannot write %s: %s",
                path.c_str(), std::strerror(error));
        return false;
    };
    // The temporary file sits in the target's folder so the rename never crosses file systems.
    std::string temporary;
    const int fd = makeLockedTemporary(temporary, path);
    if (fd < 0) {
        return failed(errno);
    }
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size);
    int savedErrno = errno;
    // mkstemp makes the file owner-only; a replaced file gets the usual permissions.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = ok && syncFunction(fd) == 0;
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
        return failed(savedErrno);
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        syncFunction(dirFd);
        ::close(dirFd);
    }
    if (writeListener_) {
        writeListener_(path);
    }
    return true;
}

bool FileUtils::isWritableFolder(const std::string& folder) const {
    const std::optional<std::string> mine =
        normalised(absolute(writablePath_.empty() ? fallbackWritablePath() : writablePath_));
    const std::optional<std::string> asked = normalised(absolute(folder));
    return mine && asked && *mine == *asked;
}

void FileUtils::removeStaleTemporaryFiles(const std::string& folder) const {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) {
            continue;
        }
        const std::string path = join(folder, name);
        // O_NOFOLLOW leaves a symbolic link with a matching name alone, and O_NONBLOCK keeps a
        // FIFO from holding up the scan.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        // Its writer holds the lock while it lives; a free lock means the write died.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) {
            // Reached once the lock was gained and the name removed, in that order. LOCK_NB makes
            // a file that is still being written fail the test at once instead of waiting for its
            // writer.
            log("FileUtils: removed %s, left by an interrupted write", path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

bool FileUtils::removeFile(const std::string& path) const {
    // The path is used as given, without the search paths, and the listener hears of removals as
    // well as writes.
    if (::unlink(path.c_str()) != 0) {
        return false;
    }
    if (writeListener_) {
        writeListener_(path);
    }
    return true;
}

std::optional<Value> FileUtils::readPropertyList(const std::string& name,
                                                 Value::Type rootType) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logWarning("FileUtils: property list %s not found", name.c_str());
        return std::nullopt;
    }
    std::optional<Value> value = Plist::readFile(path);
    // Checked here because the callers use the non-const asMap() and asVector(), which would turn
    // a wrong root into an empty container without a warning.
    if (value && value->getType() != rootType) {
        logWarning("FileUtils: %s holds no %s", path.c_str(),
                   rootType == Value::Type::Map ? "dictionary" : "array");
        return std::nullopt;
    }
    return value;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::optional<Value> value = readPropertyList(name, Value::Type::Map);
    // The non-const accessor lets the map be moved out instead of copied. A missing, unparsable or
    // wrongly typed file gives an empty map.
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
