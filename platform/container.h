#pragma once
// The dependency-injection container used by the composition root.
#include "engine/container/container.h"

namespace Pegloom {
using Loom::Container;
using Loom::IInitializable;
using Loom::IInjectable;
}  // namespace Pegloom
