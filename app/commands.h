#pragma once
// Each area of the command line adds its own subcommands here; the root command runs the game.
#include <map>
#include <string>
#include <vector>

#include "app/cli.h"

namespace Pegloom::App {

// Advert settings as given on the command line, by option name without the dashes; read in ads_options.cpp.
struct AdsOptions {
    std::map<std::string, std::string> values;
    std::vector<std::string> remoteVariables;  // KEY=VALUE
    unsigned long long seed = 0;               // draws the outcomes of `--ads mixed`
};

// Options of the game itself (the root command), shared by every command that shows the game.
struct GameOptions {
    bool headless = false;
    bool dev = false;
    std::string dataDir;
    std::string content;  // the content folder; empty: looked for (FindShippedContent)
    unsigned long long seed = 0;
    std::string screenshot;
    int frames = 0;           // frames to run, 0 for the default (a window runs until closed)
    int levels = 3;           // levels the headless autoplay plays (--autoplay, --levels)
    double mistakes = 0.1;    // the autoplay's share of wrong taps on the boxes
    bool keys = false;        // the autoplay places and undoes by the stage's keyboard shortcuts
    int monkey = 0;           // frames of random input instead of the autoplay (0: no monkey)
    std::string screenshots;  // the autoplay's folder for a picture of each screen visit
    std::string safeArea;     // simulated insets, "top=80,bottom=40"
    bool mobile = false;
    std::string size = "540x960";  // window size, or the headless frame in pixels
    AdsOptions ads;
};

void AddGameOptions(CliCommand& root, GameOptions& options);
void AddAdsOptions(CliCommand& root, AdsOptions& options);

// `content check [DIR]`: validates a content folder (the game's own when none is given).
void AddContentCommands(CliCommand& root, const GameOptions& options);
// `level import PICTURE.png --name NAME --collection TYPE`: a level file from pixel art; `level preview
// LEVEL --out FILE.png`: its finished piece and stages on one picture.
void AddLevelCommands(CliCommand& root, const GameOptions& options);
// `demo camera-blend --out DIR`, `demo test-scene`: engine demonstrations, written as pictures or shown.
void AddDemoCommands(CliCommand& root, const GameOptions& options);
// `profile dump FILE` prints a profile file as JSON; `profile reset-debug` resets the development-mode
// profile in the data folder that `options` names.
void AddProfileCommands(CliCommand& root, const GameOptions& options);
// `play-stage LEVEL [STAGE]`: one stage of a shipped level, by hand or by the autopilot.
void AddPlayStageCommand(CliCommand& root, const GameOptions& options);
// `play-level LEVEL`: a whole level through its assembly, on the profile of the data folder.
void AddPlayLevelCommand(CliCommand& root, const GameOptions& options);

// `gallery`: the finished pieces kept in the data folder, with their files.
void AddGalleryCommand(CliCommand& root, const GameOptions& options);

// The game itself (the root command).
int RunGame(const GameOptions& options);
// The game under random input for `options.monkey` frames, its profile file checked as it goes.
int RunMonkey(const GameOptions& options);

}  // namespace Pegloom::App
