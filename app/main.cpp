/*
 * Hands the arguments to RunCommandLine and returns its exit code.
 */
#include "app/command_line.h"

int main(int argc, char** argv) {
    return Pegloom::App::RunCommandLine(argc, argv);
}
