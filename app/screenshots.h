#pragma once
#include <set>
#include <string>

#include "crafting/beads_screen.h"
#include "engine/backends/host_loop.h"
#include "levels/level_content.h"
#include "platform/result.h"

namespace Pegloom::App {

// The pictures of a run a player would want to see, written once each as FOLDER/NAME.png; nothing without a
// folder.
class Screenshots {
public:
    explicit Screenshots(std::string folder) : _folder(std::move(folder)) {}

    bool Enabled() const { return !_folder.empty(); }
    // The world as it stands, unless a picture of that name was taken already.
    void Take(Loom::HostLoop& loop, const std::string& name);
    // Half the stage's beads placed, the ironing prompt before the first press, and half the beads
    // ironed: "PREFIXplacing", "PREFIXironing-prompt", "PREFIXironing".
    void WatchStage(Loom::HostLoop& loop, const BeadsScreen& screen, const std::string& prefix);

private:
    std::string _folder;
    std::set<std::string> _taken;
};

// A level by its exact name, else ignoring case, spaces and underscores, so "pink_bunny" finds "PinkBunny".
const Levels::Config::LevelConfig* FindLevelByName(const Levels::LevelContent& content,
                                                   const std::string& name);

}  // namespace Pegloom::App
