#pragma once
// Runs the built `pegloom` program as a process of its own, for what an in-process run cannot show: a
// kill at any moment, a limit on file sizes as a full disk sets one, an account that root's permissions
// do not cover.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace LoomTest {

struct ChildSettings {
    // SIGKILL once this long has passed, if it has not ended by then: counted from the start, or from the
    // moment standard output holds `killAfterText` `killAfterCount` times when that is given.
    std::optional<std::chrono::milliseconds> killAfter;
    std::string killAfterText;
    int killAfterCount = 0;
    // Files the child writes stop at this many bytes (SIGXFSZ ignored: a failed write, as on a full disk).
    std::optional<rlim_t> fileSizeLimit;
    // The child gives root up for the account "nobody" before it starts (when it runs as root).
    bool asPlayer = false;
};

struct ChildOutcome {
    bool killed = false;  // by the SIGKILL asked for
    int status = -1;      // the exit status when it exited
    std::string out, err;
};

// Built beside the tests.
inline std::string PegloomBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pegloom").string();
}

namespace Detail {

inline int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Reads both pipes until both are closed or the kill the settings ask for is due; false when it is.
inline bool Drain(int outFd, int errFd, ChildOutcome& outcome, const ChildSettings& settings,
                  std::chrono::steady_clock::time_point started) {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    auto due = [&] {
        if (!settings.killAfter) return false;
        if (!deadline && (settings.killAfterText.empty() ||
                          Occurrences(outcome.out, settings.killAfterText) >= settings.killAfterCount))
            deadline = (settings.killAfterText.empty() ? started : Clock::now()) + *settings.killAfter;
        return deadline && Clock::now() >= *deadline;
    };
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&outcome.out, &outcome.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (due()) return false;
        int wait = -1;
        if (deadline)
            wait = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count() + 1);
        if (::poll(fds, 2, wait) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// Only what is safe between fork and exec in a process with threads: no allocation.
[[noreturn]] inline void BecomeChild(char* const* argv, const ChildSettings& settings, int outFd, int errFd) {
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    if (settings.fileSizeLimit) {
        ::signal(SIGXFSZ, SIG_IGN);  // ignored stays ignored through exec
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = *settings.fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    constexpr uid_t kNobody = 65534;
    if (settings.asPlayer && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0))
        std::_Exit(126);
    ::execv(argv[0], argv);
    std::_Exit(127);
}

}  // namespace Detail

// Runs `pegloom ARGS...` to its end, or until killed as `settings` asks, and gives what it printed.
inline ChildOutcome RunPegloomProcess(const std::vector<std::string>& args,
                                      const ChildSettings& settings = {}) {
    ChildOutcome outcome;
    std::string binary = PegloomBinary();
    std::vector<std::string> copies = args;
    std::vector<char*> argv{binary.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return outcome;
    const auto started = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) Detail::BecomeChild(argv.data(), settings, outPipe[1], errPipe[1]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (!Detail::Drain(outPipe[0], errPipe[0], outcome, settings, started)) {
        outcome.killed = ::kill(child, SIGKILL) == 0;
        Detail::Drain(outPipe[0], errPipe[0], outcome, {}, started);
    }
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
        outcome.killed = false;
    } else if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        outcome.killed = false;  // ended by a signal of its own: a crash
    }
    return outcome;
}

}  // namespace LoomTest
