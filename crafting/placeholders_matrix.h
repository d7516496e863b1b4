#pragma once
#include "levels/serializable_matrix.h"
#include "platform/scene.h"

namespace Pegloom {

// A pegboard: its cell objects, addressed like the stage's colour matrix.
using PlaceholdersMatrix = Common::SerializableMatrix<Ref<GameObject>>;

}  // namespace Pegloom
