#pragma once
// What every command that opens a device does the same way: the size option, the screen facts from the
// command line, one-line failures.
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/backends/game_host.h"
#include "platform/result.h"

namespace Pegloom::App {

// The shipped content folder: ./content when it is there, else the nearest content/ above the executable
// (so a build run from its own folder still finds it); "content" when neither exists.
std::string ShippedContentFolder();

// Prints "pegloom: REASON" on standard error and returns 1.
int Fail(const std::string& reason);

// Opens the window or the headless device for `options` and applies the screen facts of the command line
// (development mode, phone simulation, safe area, data folder).
Result<std::unique_ptr<Loom::GameHost>> OpenHost(Loom::World& world, const GameOptions& options,
                                                 const std::string& title);

}  // namespace Pegloom::App
