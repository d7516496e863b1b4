#pragma once
// Tweens, sequences and eases, and the transform properties they drive (`tweens.To(Properties::X(t), ...)`).
#include "engine/scene/property.h"
#include "engine/scene/transform_properties.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace Pegloom {
namespace Properties = Loom::Properties;
using Loom::Ease;
using Loom::LoopType;
using Loom::Property;
using Loom::RotateMode;
using Loom::Sequence;
using Loom::SequencePtr;
using Loom::Tween;
using Loom::TweenManager;
using Loom::TweenPtr;
using Loom::ValueTween;
}  // namespace Pegloom
