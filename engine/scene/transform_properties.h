#pragma once
// The values of a transform that tweens and animation tracks drive. Each ends with the transform's object.
#include "engine/core/math.h"
#include "engine/scene/property.h"

namespace Loom {

class Transform;

namespace Properties {

Property<Vec3> Position(Transform& t);
// One axis of the world position (0 x, 1 y, 2 z); the others keep the values they have when it is written.
Property<float> PositionAxis(Transform& t, int axis);
Property<Vec3> LocalPosition(Transform& t);
Property<float> LocalPositionAxis(Transform& t, int axis);
Property<Quat> Rotation(Transform& t);
Property<Quat> LocalRotation(Transform& t);
// Angles in degrees, mixed per axis, so a value of 360 turns a full circle.
Property<Vec3> EulerAngles(Transform& t);
Property<Vec3> LocalEulerAngles(Transform& t);
Property<Vec3> LocalScale(Transform& t);

}  // namespace Properties

}  // namespace Loom
