/*
 * Builds an argument array, runs the command line inside the test process and returns its status
 * with the captured output and error text.
 */
#pragma once
// Runs `pegloom ARGS...` in-process and captures what it printed.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace LoomTest {

struct CommandOutcome {
    int status;
    std::string out, err;
};

inline CommandOutcome RunPegloom(std::vector<std::string> args) {
    args.insert(args.begin(), "pegloom");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so the program name goes in first and the
    // vector must not change afterwards.
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = Pegloom::App::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    // Pushes out buffered text while the capture is still on.
    std::cout.flush();
    std::cerr.flush();
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

}  // namespace LoomTest
