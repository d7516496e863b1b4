/*
 * Keeps each transform's local position, rotation and scale as the stored truth and derives world
 * values from them through the parent chain. Setters mark the node and its subtree dirty, and
 * LocalToWorld rebuilds a matrix only when it is next read. World setters convert into the
 * parent's space and then go through the local setters, so they share the same marking and version
 * counting.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/game_object.h"

namespace Loom {

const LifePtr& Transform::Life() const {
    return _owner->Life();
}

void Transform::MarkDirty() {
    // A dirty node always has a dirty subtree, so the walk can stop at the first dirty one.
    if (_dirty) return;
    _dirty = true;
    ++_version;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    // Cleared first, or MarkDirty would return early on a node nobody has read since its last
    // change. Two sets in a row thus raise this node's version by two, while children that are
    // still dirty keep theirs.
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    _localRotation = q.Normalized();
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    _dirty = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
        // The recursion cleans every dirty ancestor before this node, which keeps the rule that
        // nothing below a dirty node is clean.
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Vec3 Transform::Position() const {
    const Mat4& m = LocalToWorld();
    return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
    return _parent ? Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - Position();
    // Squared length, so points closer than about 1e-6 give no usable direction and leave the
    // rotation alone.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World values have to be read before relinking, while the old parent still defines them.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (_parent) {
        // From the back: the child added last is the likeliest to leave again (a pool's newest copy).
        auto& siblings = _parent->_children;
        // next() before base() makes the forward iterator name the found element itself, not the
        // one after it.
        siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), this)).base());
    }
    Transform* old = _parent;
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    _dirty = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = _parent ? _parent->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a zero parent scale
        // the world value is taken as the local one.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Told last, when links and placement are final.
    _owner->OnParentChanged(old ? &old->gameObject() : nullptr);
}

// For "a/b", each child named "a" is searched for "b" in turn, so a same-named sibling still gets
// its chance when the first lacks the rest.
Transform* Transform::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->gameObject().Name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace Loom
