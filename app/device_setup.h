#pragma once
// What every command that opens a device does the same way: the size option, the screen facts from the
// command line, one-line failures.
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/backends/game_host.h"
#include "levels/level_content.h"
#include "platform/result.h"

namespace Pegloom::App {

// The content folder: `given` (--content) when set, else the first of $PEGLOOM_CONTENT, ./content, the
// nearest content/ above the executable, the installed one (share/pegloom beside bin/) and the source tree
// the program was built from. Fails naming every place it looked.
Result<std::string> FindShippedContent(const std::string& given);

// The levels of the content folder the options ask for; fails with the folder and its first fault.
struct LoadedContent {
    std::string folder;
    Levels::LevelContent content;
};
Result<LoadedContent> LoadShippedContent(const GameOptions& options);

// "WIDTHxHEIGHT", each 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height);

// Prints "pegloom: REASON" on standard error and returns 1.
int Fail(const std::string& reason);

// Opens the window or the headless device for `options` and applies the screen facts of the command line
// (development mode, phone simulation, safe area, data folder).
Result<std::unique_ptr<Loom::GameHost>> OpenHost(Loom::World& world, const GameOptions& options,
                                                 const std::string& title);

}  // namespace Pegloom::App
