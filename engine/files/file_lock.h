#pragma once
#include <string>

#include "engine/core/result.h"

namespace Loom::Files {

// An advisory lock on a file (flock), held while this object lives or until the process ends, however it
// ends: two processes taking it on one file can tell that the other is there.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the file at `path` (made, empty, when missing; never through a link) without
    // waiting: true when taken or already held, false while another holder has it, a failure when the file
    // cannot be opened. Where the file system has no locks, it counts as taken.
    Result<bool> TryTake(const std::string& path);
    bool Held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace Loom::Files
