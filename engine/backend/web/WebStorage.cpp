/*
 * Points the engine's file writing at a folder the browser keeps and requests a write-back when
 * files in it change. The mount's callback is a plain function pointer that gets only a result
 * code, so open() leaves the folder and the continuation in file-wide variables for loaded() to
 * pick up. One open() must therefore finish before the next begins.
 */
#include "web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "web/WebLibrary.h"

namespace {

std::string storageFolder;
std::function<void()> whenReady;

void refused() {
    engine::logOnce("WebStorage: refused",
                    "WebStorage: the browser refused to keep %s; saves last until the page closes",
                    storageFolder.c_str());
}

// 1: loaded; 0: the browser refused; 2: another page of the game keeps the folder.
void loaded(int ok) {
    if (ok == 2) {
        engine::log(
            "WebStorage: another page of the game keeps %s; playing on in memory until "
            "it is closed",
            storageFolder.c_str());
    }
    if (ok == 0) {
        engine::logOnce("WebStorage: refused",
                        "WebStorage: the browser refused to load %s; playing on in memory, and "
                        "what it keeps stays untouched until it can be loaded",
                        storageFolder.c_str());
    }
    // Reached for every result code, so the game starts even when nothing could be loaded.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(storageFolder);
    files->setWriteListener([](const std::string& path) {
        // The length test keeps the index in range. With folder "/save", "/save/a" passes, but
        // "/saves/a" has 's' at index 5 and fails.
        const bool inside = path.size() > storageFolder.size() &&
                            path[storageFolder.size()] == '/' &&
                            path.compare(0, storageFolder.size(), storageFolder) == 0;
        if (inside) {
            engine::web::WebStorage::sync();
        }
    });
    if (whenReady) {
        // Moved to a local first, so a callback that calls open() again does not overwrite the
        // function being run.
        std::function<void()> ready = std::move(whenReady);
        ready();
    }
}

}  // namespace

// The browser could not write the folder back.
extern "C" EMSCRIPTEN_KEEPALIVE void sorvelWebStorageRefused() {
    refused();
}

namespace engine::web {

void WebStorage::open(const std::string& folder, std::function<void()> ready) {
    storageFolder = folder;
    whenReady = std::move(ready);
    sorvelWebStorageMount(folder.c_str(), loaded);
}

void WebStorage::sync() {
    sorvelWebStorageSync();
}

}  // namespace engine::web
