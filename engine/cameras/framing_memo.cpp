/*
 * Keeps the latest framing result beside the inputs it came from, so an unchanged question needs
 * no new computation. Remember overwrites both; Recall hands the result back only if the present
 * inputs match. Values are compared exactly, so even a tiny change is a miss.
 */
#include "engine/cameras/framing_memo.h"

#include "engine/scene/transform.h"

namespace Loom {

namespace {
bool Same(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

// An empty target is recorded as null with version 0. For others the version tells apart two
// states of the same transform.
FramingMemo::Member FramingMemo::Of(const CameraTarget& target) {
    const Transform* t = target.target.Get();
    return {t, t ? t->Version() : 0u, target.weight, target.radius};
}

bool FramingMemo::Recall(const std::vector<CameraTarget>& targets, const GroupFraming& framing,
                         const GroupFraming::Lens& lens, Quat rotation, Vec3& position, float& size,
                         bool& framed) const {
    if (!_valid || targets.size() != _members.size() || framing.margin != _margin ||
        lens.fieldOfView != _lens.fieldOfView || lens.aspect != _lens.aspect ||
        lens.orthographic != _lens.orthographic || !Same(rotation, _rotation))
        return false;
    // An orthographic framing keeps the depth it starts from; a perspective one does not look at it.
    if (lens.orthographic && !Same(position, _from)) return false;
    // Members are compared by index, so the same targets in another order are a miss.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Member m = Of(targets[i]), &was = _members[i];
        if (m.transform != was.transform || m.version != was.version || m.weight != was.weight ||
            m.radius != was.radius)
            return false;
    }
    // A remembered failure to frame is a hit too: it returns true with framed false and leaves
    // position and size untouched.
    framed = _framed;
    if (_framed) {
        position = _position;
        size = _size;
    }
    return true;
}

void FramingMemo::Remember(const std::vector<CameraTarget>& targets, const GroupFraming& framing,
                           const GroupFraming::Lens& lens, Quat rotation, Vec3 from, bool framed,
                           Vec3 position, float size) {
    _members.clear();
    for (const CameraTarget& t : targets) _members.push_back(Of(t));
    _margin = framing.margin;
    _lens = lens;
    _rotation = rotation;
    // This is the position before framing, which Recall compares with the one passed in.
    _from = from;
    _framed = framed;
    _position = position;
    _size = size;
    _valid = true;
}

}  // namespace Loom
