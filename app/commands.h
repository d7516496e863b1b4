#pragma once
// Each area of the command line adds its own subcommands here; the root command runs the game.
#include <string>

namespace CLI {
class App;
}

namespace Pegloom::App {

// Options of the game itself (the root command).
struct GameOptions {
    bool headless = false;
    bool dev = false;
    std::string dataDir;
    unsigned long long seed = 0;
    std::string screenshot;
    int frames = 0;        // frames to run, 0 for the default (a window runs until closed)
    std::string safeArea;  // simulated insets, "top=80,bottom=40"
    bool mobile = false;
    std::string size = "540x960";  // window size, or the headless frame in pixels
};

// A subcommand stores its exit status here when it has run.
struct CommandResult {
    bool ran = false;
    int status = 0;
};

void AddGameOptions(CLI::App& app, GameOptions& options);
int RunGame(const GameOptions& options);

}  // namespace Pegloom::App
