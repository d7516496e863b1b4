#pragma once
// How engine and game report what could not be done: a value or a one-line failure.
#include "engine/core/result.h"

namespace Pegloom {
using Loom::Failed;
using Loom::Failure;
using Loom::Result;
using Loom::Status;
}  // namespace Pegloom
