#pragma once

#include <functional>
#include <string>

namespace engine::web {

// The writable folder kept in the browser's IndexedDB: loaded once before the game starts and
// written back after every file the engine writes or removes, so saves and settings survive a
// reload and a closed tab. When the browser refuses (private mode, quota) the game goes on with
// the files in memory, and the refusal is logged once. A failed load is never written over: the
// page says so once and the load is tried again later; a single record that cannot be read is
// kept as stored and costs none of the others. One page of the game at a time keeps the folder;
// another plays on in memory until the first is closed (library_sorvel_web.js).
class WebStorage {
  public:
    // Mounts the folder and loads what the browser kept; `ready` runs when that is done,
    // whether or not the browser had anything (or allowed it).
    static void open(const std::string& folder, std::function<void()> ready);
    // Writes the folder back now.
    static void sync();
};

}  // namespace engine::web
