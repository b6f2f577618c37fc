// assetgen: draws and synthesises every resource file of the game into a folder.
//
//   assetgen --book FONT --bold FONT --out DIR        the whole resource tree
//            [--locale DIR]                           with each language's worded pictures
//   assetgen --book FONT --bold FONT --list           the files it would write
//   assetgen --book FONT --bold FONT --contact-sheet DIR OUT.png
//                                                     one picture of every image under DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Manifest.h"
#include "Type.h"

namespace {

namespace fs = std::filesystem;

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --book FONT --bold FONT [--locale DIR] (--out DIR | --list | "
                 "--contact-sheet DIR OUT.png)\n");
    return 2;
}

// Leaves a file that already holds these bytes untouched, so what reads it is not rebuilt.
bool writeIfChanged(const fs::path& path, const assetgen::Bytes& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const assetgen::Bytes old((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
            if (old == bytes) {
                return true;
            }
        }
    }
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    fs::rename(temporary, path, error);
    return !error;
}

// Files a former version wrote and this one no longer makes, at any depth of our folders, and
// the folders they leave empty: the tree is exactly the manifest, so a file the game still asks
// for but nobody makes any more is missed at once. Scene files and compiled catalogues are the
// build's, not ours, and stay.
void removeStaleFiles(const fs::path& root) {
    std::set<fs::path> ours;
    for (const assetgen::Resource& resource : assetgen::manifest()) {
        ours.insert((root / resource.path).lexically_normal());
    }
    std::vector<fs::path> folders = {"sounds", "fonts", "texture-packer", "resources-ipad"};
    // Each language's pictures; the compiled catalogues beside them are the build's.
    std::error_code listing;
    for (const auto& entry : fs::directory_iterator(root / "locale", listing)) {
        if (entry.is_directory()) {
            folders.push_back(fs::relative(entry.path(), root) / "pictures");
        }
    }
    for (const fs::path& folder : folders) {
        std::error_code error;
        std::vector<fs::path> stale;
        std::vector<fs::path> inside;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
            if (entry.is_directory(error) && !entry.is_symlink(error)) {
                inside.push_back(entry.path());
            } else if (ours.count(entry.path().lexically_normal()) == 0) {
                stale.push_back(entry.path());
            }
        }
        for (const fs::path& path : stale) {
            fs::remove(path, error);
        }
        // Deepest first; a folder that still holds something stays.
        for (auto path = inside.rbegin(); path != inside.rend(); ++path) {
            if (fs::is_empty(*path, error)) {
                fs::remove(*path, error);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string book;
    std::string bold;
    std::string out;
    std::string sheetRoot;
    std::string sheetFile;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--book" && i + 1 < argc) {
            book = argv[++i];
        } else if (arg == "--bold" && i + 1 < argc) {
            bold = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--locale" && i + 1 < argc) {
            assetgen::setLocaleFolder(argv[++i]);
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--contact-sheet" && i + 2 < argc) {
            sheetRoot = argv[++i];
            sheetFile = argv[++i];
        } else {
            return usage();
        }
    }
    if (book.empty() || bold.empty() || (out.empty() && !list && sheetRoot.empty())) {
        return usage();
    }
    assetgen::Typeface::setFiles(book, bold);

    if (list) {
        for (const assetgen::Resource& resource : assetgen::manifest()) {
            std::printf("%s\n", resource.path.c_str());
        }
        return 0;
    }
    if (!sheetRoot.empty()) {
        return assetgen::writeContactSheet(sheetRoot, sheetFile) ? 0 : 1;
    }

    const auto start = std::chrono::steady_clock::now();
    int written = 0;
    for (const assetgen::Resource& resource : assetgen::manifest()) {
        if (!writeIfChanged(fs::path(out) / resource.path, resource.make())) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", resource.path.c_str());
            return 1;
        }
        ++written;
    }
    removeStaleFiles(out);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("assetgen: %d files in %s (%.2f s)\n", written, out.c_str(), took.count());
    return 0;
}
