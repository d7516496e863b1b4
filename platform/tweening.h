#pragma once
// Tweens, sequences and eases.
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace Pegloom {
using Loom::Ease;
using Loom::LoopType;
using Loom::RotateMode;
using Loom::Sequence;
using Loom::SequencePtr;
using Loom::Tween;
using Loom::TweenManager;
using Loom::TweenPtr;
using Loom::ValueTween;
}  // namespace Pegloom
