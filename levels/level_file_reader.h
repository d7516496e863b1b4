#pragma once
#include <memory>
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_beads_settings.h"
#include "levels/level_config.h"

namespace Pegloom::ContentReading {
struct ContentDocument;
}

namespace Pegloom::Levels {

// Turns one level document into a LevelConfig and checks everything the play code takes on trust: each
// cell's colour is offered by its stage's sub-palette, every index is inside the palette, a stage that adds
// to the board in place has that board's size, and the level has a stage to play with beads in it.
// nullptr when the document has a fault; every fault found is added to the list.
std::shared_ptr<Config::LevelConfig> ReadLevelFile(const ContentReading::ContentDocument& document,
                                                   const BeadsSettingsByName& beadsSettings,
                                                   std::vector<ContentFault>& faults);

}  // namespace Pegloom::Levels
