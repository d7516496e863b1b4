#pragma once
// Animators with state machines, clips built in code, property bindings and clip events.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/property_bindings.h"

namespace Pegloom {
namespace Properties = Loom::Properties;
using Loom::AnimationClip;
using Loom::AnimationEvent;
using Loom::Animator;
using Loom::AnimatorController;
using Loom::ClipPtr;
using Loom::ControllerPtr;
using Loom::Property;
using Loom::PropertyBinder;
using Loom::PropertyBindings;
}  // namespace Pegloom
