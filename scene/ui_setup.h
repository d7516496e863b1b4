#pragma once
#include "platform/ui.h"

namespace Loom {
class World;
}

namespace Pegloom {

// The world's UI with the game's icons composed into its sprite atlas (once per world, however often it
// is called). Every scene builder that shows UI calls it before building canvases.
UiSystem& PrepareUi(Loom::World& world);

}  // namespace Pegloom
