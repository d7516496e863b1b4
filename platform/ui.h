#pragma once
// UI widgets: canvases, rectangles, images, labels with inline sprites, buttons, the grey-out effect,
// the pointer's hit test, and the properties of UI values with tweens of them.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/ui_effect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"

namespace Pegloom {
namespace Properties = Loom::Properties;
using Loom::Button;
using Loom::Canvas;
using Loom::EffectMode;
using Loom::Font;
using Loom::Graphic;
using Loom::HorizontalAlign;
using Loom::Image;
using Loom::ImageType;
using Loom::Label;
using Loom::Property;
using Loom::RawImage;
using Loom::RectTransform;
using Loom::Sprite;
using Loom::SpriteAtlas;
using Loom::SpriteBorder;
using Loom::SpritePainter;
using Loom::TweenAnchorPos;
using Loom::TweenAnchorPosX;
using Loom::TweenAnchorPosY;
using Loom::TweenFade;
using Loom::TweenFillAmount;
using Loom::UiColorMode;
using Loom::UiEffect;
using Loom::UiSystem;
using Loom::VerticalAlign;
}  // namespace Pegloom
