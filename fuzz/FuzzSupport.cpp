/*
 * Sets up what the fuzz targets need from the process around them: silenced logs, a private
 * temporary folder, the engine's save and resource roots, and plain file access. The setup steps
 * keep their work in function-local statics, so a target can call them at the start of each input
 * and pay for them once. Saves and resources share the same scratch folder, made on first need. A
 * folder that cannot be made or a file that cannot be written aborts the process, so callers have
 * no error to check.
 */
#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/Image.h"

namespace sorvel::fuzz {

void quietLogs() {
    static const bool installed = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)installed;
}

namespace {

std::string& resourceTreeSetting() {
    // The environment is read once, on first use; a later setResourceTree replaces the value, so a
    // folder given in code wins over the variable.
    static std::string folder = [] {
        const char* named = std::getenv("SORVEL_FUZZ_RESOURCES");
        return std::string(named != nullptr ? named : "");
    }();
    return folder;
}

}  // namespace

void setResourceTree(const std::string& folder) {
    // Absolute, since the engine resolves names against its resource root as given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // Normalising works on the text alone: "/a/b/../res" becomes "/a/res". If no absolute path can
    // be formed, the folder is kept as given.
    resourceTreeSetting() = error ? folder : absolute.lexically_normal().string();
}

const std::string& resourceTree() {
    return resourceTreeSetting();
}

const std::string& scratchFolder() {
    // Never destroyed, so the removal at exit still has the name.
    static const std::string* const folder = [] {
        struct stat info {};
        std::string pattern = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode)
                                  ? "/dev/shm/sorvel-fuzz-XXXXXX"
                                  : "/tmp/sorvel-fuzz-XXXXXX";
        // mkdtemp replaces the X's inside `pattern` itself, so from here on it holds the real
        // folder name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("sorvel fuzz: mkdtemp");
            std::abort();
        }
        // Handlers run at a normal exit but not after abort, so a run stopped by fail() leaves its
        // folder and last input on disk.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

std::string scratchFile(const std::string& name) {
    return scratchFolder() + "/" + name;
}

void useScratchFolderForSaves() {
    static const bool done = [] {
        quietLogs();
        engine::FileUtils::getInstance()->setWritablePath(scratchFolder());
        return true;
    }();
    (void)done;
}

std::string settingsStorePath() {
    return scratchFile(engine::KeyValueStore::kFileName);
}

void useScratchFolderForResources() {
    static const bool done = [] {
        quietLogs();
        engine::FileUtils::getInstance()->setResourceRoot(scratchFolder());
        return true;
    }();
    (void)done;
}

void writeScratchPicture(const std::string& name, int width, int height, unsigned char grey) {
    engine::Image image;
    // Widened before multiplying, so the product is not computed in int; 128 by 64 gives 32768
    // bytes, each set to `grey`.
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!image.initWithRawData(width, height, std::vector<unsigned char>(size, grey)) ||
        !image.saveToFile(scratchFile(name))) {
        fail(("cannot write the picture " + name).c_str());
    }
}

void writeFile(const std::string& path, const void* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // An empty input skips fwrite, as its data may be null. The result of fclose counts too,
    // because buffered bytes may only reach the disk there.
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) ||
        std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fail(const char* what) {
    std::fprintf(stderr, "sorvel fuzz: %s\n", what);
    // Aborting rather than exiting makes libFuzzer treat the input as a crash and keep it.
    std::abort();
}

}  // namespace sorvel::fuzz
