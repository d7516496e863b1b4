#pragma once
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_content.h"

namespace Pegloom::ContentReading {
struct ContentDocument;
}

namespace Pegloom::Levels {

// Reads the decor catalogue, {"decor": [items in the order they are bought]}, and checks what can be told
// before the scene is built: names unique and not a level's (an item's slot shares its collection with
// the levels'), a known collection, a positive price. `levels` is null when the levels themselves have
// faults; the names are then not compared with theirs. Only faultless entries are returned; every fault
// found is added to the list.
std::vector<LevelContent::DecorEntry> ReadDecorEntries(const ContentReading::ContentDocument& document,
                                                       const LevelContent* levels,
                                                       std::vector<ContentFault>& faults);

}  // namespace Pegloom::Levels
