/*
 * Reads whole files with a size limit, replaces files so that a reader finds either the old or the
 * new content, and moves or cleans up files by name. Writing goes through a temporary file beside
 * the target, which is flushed, closed and then renamed over it; leftovers of interrupted writes
 * are recognised later by their names. Failures come back as readable text built from the error
 * code, through an `error` argument or a Result. Nothing is kept between calls, so the file system
 * is the only shared state.
 */
#include "engine/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Loom::Files {

namespace {

// Takes the code as an argument, so errno is read before the string work here can change it.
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
        // Cleared before closing, so the destructor cannot close the same number again, even when
        // close reports an error.
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// write() may accept only part of the data, so the loop goes on from `done`. An interrupted call
// is repeated, and empty input succeeds without a write.
bool WriteFully(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // No progress and no error would loop forever, so it is reported as a full disk.
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened as
// a folder name.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkostemp's pattern: the six X become letters and digits.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kTemporaryLetters = "XXXXXX";
// What earlier builds wrote to, always under this one name.
constexpr std::string_view kEarlierTemporarySuffix = ".tmp";

// Whether `entry` is named as a temporary file of the file `name`.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
    if (!entry.starts_with(name)) return false;
    std::string_view rest = entry.substr(name.size());
    // For the name "save", "save.tmp" matches here and "save.tmp-a1B2c3" passes the checks below;
    // "save.dat.tmp" does not match, as its rest is ".dat.tmp".
    if (rest == kEarlierTemporarySuffix) return true;
    if (rest.size() != kTemporaryInfix.size() + kTemporaryLetters.size() ||
        !rest.starts_with(kTemporaryInfix))
        return false;
    // The cast matters: isalnum is undefined for a negative char.
    for (char c : rest.substr(kTemporaryInfix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// Something that is not a regular file stands at `path`.
ReadStatus NotARegularFile(const std::string& path, mode_t mode, std::string& error) {
    error = path + " is " + KindOf(mode) + ", not a regular file";
    return ReadStatus::Unopenable;
}

}  // namespace

std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder adds no slash, which would otherwise turn a relative name into one under the
    // root.
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// `out` is filled only on Ok and is empty on every other status. Missing leaves `error` untouched,
// so callers should look at the status first.
ReadStatus ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes) {
    out.clear();
    struct stat info {};
    // Checked before opening, since merely opening a device can have effects.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = Reason("cannot open", path, errno);
        return ReadStatus::Unopenable;
    }
    if (!S_ISREG(info.st_mode)) return NotARegularFile(path, info.st_mode, error);
    // Non-blocking, and checked again once open: what was a file a moment ago may be a FIFO now.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        // The file may vanish between the check and the open; that counts as missing too.
        if (errno == ENOENT) return ReadStatus::Missing;
        error = Reason("cannot open", path, errno);
        return ReadStatus::Unopenable;
    }
    if (::fstat(file.Get(), &info) != 0) {
        error = Reason("cannot inspect", path, errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) return NotARegularFile(path, info.st_mode, error);
    // Refused before the buffer is sized, so an oversized file costs no memory.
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
    // Reached when the file had exactly the allowed size and then grew: with a limit of 100, the
    // buffer holds 101 bytes, and filling it gives 101 > 100.
    if (done > maxBytes) {
        error = path + " grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read";
        out.clear();
        return ReadStatus::Failed;
    }
    // Drops the slack byte, and more if the file shrank while it was read.
    out.resize(done);
    return ReadStatus::Ok;
}

bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string pattern = path + std::string(kTemporaryInfix) + std::string(kTemporaryLetters);
    // mkostemp overwrites the X letters in place, so it needs a writable copy; `pattern` stays
    // intact for the message. Lying in the target's folder keeps the rename within one directory.
    std::string temporary = pattern;
    // A new file (O_EXCL: never one that is there, nor where a link points), mode 0600.
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        error = Reason("cannot create", pattern, errno);
        return false;
    }
    // `code` is captured before unlink runs, because unlink may set errno itself. The target has
    // not been touched at any of these steps.
    auto fail = [&](std::string_view step, int code) {
        error = Reason(step, temporary, code);
        ::unlink(temporary.c_str());
        return false;
    };
    int code = 0;
    if (!WriteFully(file.Get(), bytes, code)) return fail("cannot write", code);
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // a file with missing content.
    if (::fsync(file.Get()) != 0) return fail("cannot flush", errno);
    // Closed before the rename, so an error that shows only now still leaves the old file in
    // place.
    if (!file.Close()) return fail("cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename", errno);
    // The rename lives in the folder's entry table: flush that too, so that the new name survives a
    // power cut. Some file systems cannot flush a folder; the file itself is safe either way.
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
    return true;
}

// Matching goes by name alone and cannot tell a leftover from a temporary still being written, so
// call this only while no write to `path` is under way. An unreadable folder counts as nothing
// removed.
std::size_t RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path), name = NameOf(path);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return 0;
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryOf(entry->d_name, name)) continue;
        const std::string stale = Join(folder, entry->d_name);
        struct stat info {};
        // lstat looks at the entry itself, so a link with a matching name is left alone, as is a
        // folder.
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(stale.c_str()) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

bool MoveReplacing(const std::string& from, const std::string& to, std::string& error) {
    // rename replaces an existing file at `to` in one step, but works only within one file system;
    // there is no fallback to copying.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = Reason("cannot move", from, errno) + " (to " + to + ")";
    return false;
}

// Tries `to`, then `to`.2, `to`.3 and so on up to `to`.1000, and returns the name that was used.
Result<std::string> MoveToFreeName(const std::string& from, const std::string& to) {
    constexpr int kMostCopies = 1000;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::string candidate = copy == 1 ? to : to + "." + std::to_string(copy);
        struct stat info {};
        // lstat also sees a link whose target is gone, so such a name counts as taken.
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        // Only ENOENT shows that the name is free; any other error leaves that unknown, so the
        // search stops.
        if (errno != ENOENT) return Failed(Reason("cannot inspect", candidate, errno));
        if (::rename(from.c_str(), candidate.c_str()) != 0)
            return Failed(Reason("cannot move", from, errno) + " (to " + candidate + ")");
        return candidate;
    }
    return Failed("cannot move " + from + ": " + to + " and its " + std::to_string(kMostCopies - 1) +
                  " numbered names are all taken");
}

// Follows links and accepts folders as well as files. False can also mean that the path could not
// be inspected, for example for lack of permission.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace Loom::Files
