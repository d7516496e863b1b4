#include "engine/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Loom::Files {

FileLock::~FileLock() {
    if (_fd >= 0) ::close(_fd);
}

Result<bool> FileLock::TryTake(const std::string& path) {
    if (Held()) return true;
    // Non-blocking, so that a FIFO put there cannot hold the open up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return Failed("cannot open " + path + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failed("cannot lock " + path + ": not a regular file");
    }
    int taken = 0;
    do taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return false;
    }
    // Any other failure means the file system keeps no locks (ENOLCK, EOPNOTSUPP): there is nothing to
    // wait for.
    _fd = fd;
    return true;
}

}  // namespace Loom::Files
