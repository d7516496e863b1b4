/*
 * Finds the object's rectangle and adds one at creation only if missing, so an existing one is
 * kept.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Loom {

RectTransform* Graphic::GetRectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

void Graphic::OnCreate() {
    if (!GetRectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace Loom
