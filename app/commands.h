#pragma once
// Each area of the command line adds its own subcommands here; the root command runs the game.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace Loom {
class World;
}

namespace Pegloom::App {

// Advert settings as given on the command line, by option name without the dashes; read in ads_options.cpp.
struct AdsOptions {
    std::map<std::string, std::string> values;
    std::vector<std::string> remoteVariables;  // KEY=VALUE
};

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
    AdsOptions ads;
};

// A subcommand stores its exit status here when it has run.
struct CommandResult {
    bool ran = false;
    int status = 0;
};

void AddGameOptions(CLI::App& app, GameOptions& options);
// `content check [DIR]`: validates a content folder.
void AddContentCommands(CLI::App& app, CommandResult& result);
// `demo camera-blend --out DIR`, `demo test-scene`: engine demonstrations written as pictures (hidden from
// --help).
void AddDemoCommands(CLI::App& app, const GameOptions& options, CommandResult& result);
// `profile dump FILE` prints a profile file as JSON; `profile reset-debug` resets the development-mode
// profile in the data folder that `options` names.
void AddProfileCommands(CLI::App& app, const GameOptions& options, CommandResult& result);
// The game itself (the root command).
int RunGame(const GameOptions& options);
// The renderer's demo scene with the advert demo panel (`demo test-scene`).
int RunDemoScene(const GameOptions& options);
// One stage of a level of the shipped content; an empty level name is the next level to play.
int RunPlayStage(const GameOptions& game, const std::string& level, int stage);
// `play-stage LEVEL [STAGE]`: one stage of a shipped level, by hand or by the autopilot
// (play_stage_command.cpp).
void AddPlayStageCommand(CLI::App& app, const GameOptions& options, CommandResult& result);

class AdsSession;
void AddAdsOptions(CLI::App& app, AdsOptions& options);
// The emulated ad network of one run, bound to the game's ad facade while `session` lives: ads.json in the
// data folder, with the command line's advert options on top; shown on screen when `inWindow`, else to the
// scripted viewer. Non-zero after a one-line reason on standard error when a setting is wrong.
int StartAds(Loom::World& world, const GameOptions& options, std::shared_ptr<AdsSession>& session,
             bool inWindow = false);

}  // namespace Pegloom::App
