#pragma once
#include <cstdint>
#include <vector>

#include "engine/cameras/group_framing.h"

namespace Loom {

class Transform;

// What a group framing was last worked out from, and what it gave: each member's transform, its version,
// weight and radius, the lens, the margin, the view's rotation and (orthographic) the place it started
// from. A board of thousands of members at rest frames alike every frame; comparing is cheaper than
// framing again. Its storage is kept, so a frame allocates nothing once the group has its size.
class FramingMemo {
public:
    // True when nothing framing looks at has changed: `position`, `size` and `framed` are then as the
    // framing gave them last time.
    bool Recall(const std::vector<CameraTarget>& targets, const GroupFraming& framing,
                const GroupFraming::Lens& lens, Quat rotation, Vec3& position, float& size,
                bool& framed) const;
    // `from` is the position framing started from; `framed`, `position` and `size` what it gave.
    void Remember(const std::vector<CameraTarget>& targets, const GroupFraming& framing,
                  const GroupFraming::Lens& lens, Quat rotation, Vec3 from, bool framed, Vec3 position,
                  float size);
    void Forget() { _valid = false; }

private:
    struct Member {
        const Transform* transform;
        std::uint32_t version;
        float weight;
        float radius;
    };
    static Member Of(const CameraTarget& target);

    std::vector<Member> _members;
    float _margin = 0;
    GroupFraming::Lens _lens;
    Quat _rotation;
    Vec3 _from, _position;
    float _size = 0;
    bool _framed = false;
    bool _valid = false;
};

}  // namespace Loom
