/*
 * Wraps a transform's getters and setters as properties that end with its owner's life. Whole
 * values bind an accessor pair directly, while single axes go through a read, change and write of
 * the full vector.
 */
#include "engine/scene/transform_properties.h"

#include "engine/scene/transform.h"

namespace Loom::Properties {

namespace {
template <auto Get, auto Set>
Property<float> AxisOf(Transform& t, int axis) {
    Transform* p = &t;
    return {t.Life(), [p, axis] { return (p->*Get)()[axis]; },
            [p, axis](const float& v) {
                // Read afresh on each write: with (1, 2, 3), axis 1 and a value of 5, the setter
                // receives (1, 5, 3). For a world position under a rotated parent, that may change
                // several local coordinates.
                Vec3 value = (p->*Get)();
                value[axis] = v;
                (p->*Set)(value);
            }};
}
}  // namespace

Property<Vec3> Position(Transform& t) {
    return MemberProperty<&Transform::Position, &Transform::SetPosition>(t);
}
Property<float> PositionAxis(Transform& t, int axis) {
    return AxisOf<&Transform::Position, &Transform::SetPosition>(t, axis);
}
Property<Vec3> LocalPosition(Transform& t) {
    return MemberProperty<&Transform::LocalPosition, &Transform::SetLocalPosition>(t);
}
Property<float> LocalPositionAxis(Transform& t, int axis) {
    return AxisOf<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, axis);
}
Property<Quat> Rotation(Transform& t) {
    return MemberProperty<&Transform::Rotation, &Transform::SetRotation>(t);
}
Property<Quat> LocalRotation(Transform& t) {
    return MemberProperty<&Transform::LocalRotation, &Transform::SetLocalRotation>(t);
}
// Angles written are kept only as a quaternion, so reading derives them anew and may give
// different numbers for the same orientation.
Property<Vec3> EulerAngles(Transform& t) {
    return MemberProperty<&Transform::EulerAngles, &Transform::SetEulerAngles>(t);
}
Property<Vec3> LocalEulerAngles(Transform& t) {
    return MemberProperty<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(t);
}
Property<Vec3> LocalScale(Transform& t) {
    return MemberProperty<&Transform::LocalScale, &Transform::SetLocalScale>(t);
}

}  // namespace Loom::Properties
