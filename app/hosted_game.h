#pragma once
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/backends/game_host.h"
#include "engine/backends/host_loop.h"
#include "flow/composition_root.h"
#include "levels/level_content.h"
#include "platform/result.h"

namespace Pegloom::App {

class AdsSession;

// The game as a command shows it: a world on the device the command line asks for, with its adverts and
// the game of the content installed in it. Run it through a HostLoop over host().
class HostedGame {
public:
    static Result<std::unique_ptr<HostedGame>> Open(const GameOptions& options, Levels::LevelContent content,
                                                    const std::string& title, ScreenFlow flow);
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    World& world() { return _world; }
    Loom::GameHost& host() { return *_host; }
    CompositionRoot& root() { return *_root; }
    bool Headless() { return _host->device().IsHeadless(); }

private:
    HostedGame() = default;

    World _world;
    std::unique_ptr<Loom::GameHost> _host;  // goes before the world
    CompositionRoot* _root = nullptr;
};

}  // namespace Pegloom::App
