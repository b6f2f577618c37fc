#pragma once

#include <string>

namespace desktop {

// One copy of the game per data folder: each copy loads the settings and the game service's
// file once and writes them whole, so two copies would undo each other's best scores. The lock
// is an exclusive flock on "sorvel.lock" in the folder, held for as long as the object lives
// (and freed by the system when the process ends, however it ends).
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "sorvel.lock";

    enum class State {
        Held,       // this copy may use the folder
        Taken,      // another running copy holds it
        Unlockable  // no lock here (a read-only folder, a file system without locks): go on
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State getState() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unlockable;
};

}  // namespace desktop
