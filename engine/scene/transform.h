#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/life.h"
#include "engine/core/math.h"

namespace Loom {

class GameObject;

// Placement of a scene object in its parent's space. World values are derived and cached.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }
    const LifePtr& Life() const;

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    // Turns the forward axis towards a world point.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    const Mat4& LocalToWorld() const;
    // Changes whenever the world placement may have changed since it was last read, so a system that
    // caches derived data (collider bounds) can skip the objects that stayed put. A reference, so such a
    // system may keep watching the counter itself while the object lives.
    const std::uint32_t& Version() const { return _version; }
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    Transform* Parent() const { return _parent; }
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Room for this many children, so that adding them up to there allocates nothing.
    void ReserveChildren(int count) { _children.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
    Transform& GetChild(int index) const { return *_children[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return _children; }
    // Direct child by name, or a path "a/b/c" below this one.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;

private:
    friend class Scene;
    void MarkDirty();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};
    mutable Mat4 _localToWorld;
    mutable bool _dirty = true;
    std::uint32_t _version = 0;
};

}  // namespace Loom
