#pragma once

namespace Pegloom::App {

// Parses the command line, runs the chosen command and returns the process exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace Pegloom::App
