#pragma once
// Small builders for UI laid out in code (HUDs, panels).
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace Pegloom {

// A rectangle object under `parent` with its anchors, pivot, anchored position and size set.
RectTransform& MakeRect(Scene& scene, const std::string& name, Transform& parent, Vec2 anchorMin,
                        Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size);

// A 9-sliced image of an atlas sprite on the rectangle's object (a plain tinted one if the sprite is
// missing).
Image& SlicedImage(RectTransform& rect, const SpriteAtlas& atlas, const char* sprite, Color tint);

// A rounded panel over the whole of `parent` with a soft shadow `drop` units under it; returns the panel.
Image& ShadedPanel(Scene& scene, const SpriteAtlas& atlas, Transform& parent, Color colour, Color shadow,
                   float drop);

// An atlas icon drawn in its own colours on the rectangle's object; the pointer passes through it.
Image& IconImage(RectTransform& rect, const SpriteAtlas& atlas, const char* icon);

// Bold text centred in the rectangle, rich text included; the pointer passes through it.
Label& BoldLabel(RectTransform& rect, UiSystem& ui, const std::string& text, float size, Color colour);

}  // namespace Pegloom
