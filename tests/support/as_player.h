#pragma once
// Runs part of a test as a player's own account would see the files: not as root, whom file permissions do
// not stop.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace LoomTest {

// Runs `body` here when the tests do not run as root. As root it runs in a child process that has given
// root up for the account "nobody" and been handed `folder`; what fails there is printed by the child and
// fails the test here. False when root cannot be given up on this machine: skip the test then.
inline bool RunAsPlayer(const std::string& folder, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return true;
    }
    constexpr uid_t kNobody = 65534;
    constexpr int kCannotGiveUpRoot = 77;
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) return false;
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            std::_Exit(kCannotGiveUpRoot);
        body();
        std::fflush(stdout);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotGiveUpRoot) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "what failed as the player is printed above";
    return true;
}

}  // namespace LoomTest
