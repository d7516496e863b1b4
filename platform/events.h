#pragma once
// Multicast events for the game's On... members.
#include "engine/core/event.h"

namespace Pegloom {
template <class... Args>
using Event = Loom::Event<Args...>;
using EventToken = Loom::EventToken;
}  // namespace Pegloom
