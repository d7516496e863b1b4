#include "engine/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Loom::Files {

namespace {

std::string Reason(std::string_view what, const std::string& path, int error) {
    std::string text(what);
    text += ' ';
    text += path;
    text += ": ";
    text += std::strerror(error);
    return text;
}

// Closes on scope exit; Close() reports the error that a deferred write may only show there.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    bool Close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool WriteFully(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

ReadStatus ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes) {
    out.clear();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = Reason("cannot open", path, errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        error = Reason("cannot inspect", path, errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        return ReadStatus::Failed;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = path + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
        return ReadStatus::Failed;
    }
    // One byte of slack tells a file that grew since fstat from one that did not.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(file.Get(), out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read", path, errno);
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        error = path + " grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read";
        out.clear();
        return ReadStatus::Failed;
    }
    out.resize(done);
    return ReadStatus::Ok;
}

bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    std::string temporary = path + ".tmp";
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        error = Reason("cannot create", temporary, errno);
        return false;
    }
    auto fail = [&](std::string_view step, int code) {
        error = Reason(step, temporary, code);
        ::unlink(temporary.c_str());
        return false;
    };
    int code = 0;
    if (!WriteFully(file.Get(), bytes, code)) return fail("cannot write", code);
    if (::fsync(file.Get()) != 0) return fail("cannot flush", errno);
    if (!file.Close()) return fail("cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename", errno);
    // The rename lives in the folder's entry table: flush that too, so that the new name survives a
    // power cut. Some file systems cannot flush a folder; the file itself is safe either way.
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
    return true;
}

bool MoveReplacing(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = Reason("cannot move", from, errno) + " (to " + to + ")";
    return false;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace Loom::Files
