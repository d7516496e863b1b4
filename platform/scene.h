#pragma once
// Scene objects, transforms, components, handles, templates and pools of their copies.
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Pegloom {
using Loom::CloneMap;
using Loom::Color;
using Loom::Component;
using Loom::ComponentOf;
using Loom::GameObject;
using Loom::LogLine;
using Loom::Mat4;
using Loom::ObjectPool;
using Loom::Quat;
using Loom::Ref;
using Loom::Scene;
using Loom::Transform;
using Loom::Vec2;
using Loom::Vec3;
using Loom::Vec4;
// Math helpers the game's motion code uses.
using Loom::ClampLength;
using Loom::kDeg2Rad;
using Loom::kRad2Deg;
using Loom::Lerp;
using Loom::SignedAngle;
}  // namespace Pegloom
