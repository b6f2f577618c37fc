/*
 * Takes an exclusive lock on a file in the data folder without waiting, and records the outcome in
 * state_. The descriptor stays open only when the lock is held, since closing it releases the
 * lock.
 */
#include "desktop/system/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace desktop {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        engine::logWarning("DataFolderLock: cannot open %s: %s; not locking the data folder",
                           path.c_str(), std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // errno has to be read before any other call can change it; EWOULDBLOCK means the lock is held
    // elsewhere.
    state_ = errno == EWOULDBLOCK ? State::Taken : State::Unlockable;
    if (state_ == State::Unlockable) {
        engine::logWarning("DataFolderLock: cannot lock %s: %s; not locking the data folder",
                           path.c_str(), std::strerror(errno));
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace desktop
