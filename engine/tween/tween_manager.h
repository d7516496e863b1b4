#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/property.h"
#include "engine/tween/block_pool.h"
#include "engine/tween/pool_allocator.h"
#include "engine/tween/sequence.h"
#include "engine/tween/value_tween.h"

namespace Loom {

class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the target rotation
    FastBeyond360,  // Euler angles straight to the target values, full turns included
};

// Owns running tweens and advances them once a frame. The tweens it makes take their memory from a pool
// of its own, which stays until the last of them is gone.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float delta, float unscaledDelta);
    void KillAll();
    std::size_t ActiveCount() const;

    // Any property (engine/scene/transform_properties.h, engine/ui/ui_tweens.h); the death of its target
    // stops the tween. Each named kind below is one of these over a property.
    template <class T>
    std::shared_ptr<ValueTween<T>> To(Property<T> property, std::type_identity_t<T> to, float duration) {
        auto t = std::allocate_shared<ValueTween<T>>(PoolAllocator<ValueTween<T>>(_memory),
                                                     std::move(property), std::move(to), duration);
        Add(t);
        return t;
    }
    // A plain number from `from` to `to`, written through a setter; `target` is the object whose death
    // stops it.
    TweenPtr Float(LifePtr target, float from, float to, float duration, Property<float>::Setter set);
    SequencePtr NewSequence();

    TweenPtr Move(Transform& t, Vec3 to, float duration);
    TweenPtr MoveX(Transform& t, float to, float duration);
    TweenPtr MoveY(Transform& t, float to, float duration);
    TweenPtr MoveZ(Transform& t, float to, float duration);
    TweenPtr LocalMove(Transform& t, Vec3 to, float duration);
    TweenPtr LocalMoveX(Transform& t, float to, float duration);
    TweenPtr LocalMoveY(Transform& t, float to, float duration);
    TweenPtr LocalMoveZ(Transform& t, float to, float duration);
    TweenPtr Rotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    TweenPtr LocalRotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    // Turns by an angle about a world axis, on top of the rotation it starts with.
    TweenPtr RotateAround(Transform& t, Vec3 worldAxis, float degrees, float duration);
    TweenPtr Scale(Transform& t, Vec3 to, float duration);
    TweenPtr Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
    // x and z move with the ease; y rises by `power` and falls back once per jump; ends at the target.
    TweenPtr Jump(Transform& t, Vec3 to, float power, int jumps, float duration);
    // Swings by `strength` around the start value and ends exactly on it.
    TweenPtr PunchScale(Transform& t, Vec3 strength, float duration, int vibrato = 10, float elasticity = 1);
    TweenPtr PunchPosition(Transform& t, Vec3 strength, float duration, int vibrato = 10,
                           float elasticity = 1);

    void Add(const TweenPtr& tween);

    const BlockPool& Memory() const { return *_memory; }

private:
    std::shared_ptr<BlockPool> _memory = std::make_shared<BlockPool>();
    std::vector<TweenPtr> _active;
};

// Offset of a punch at fraction t of its time, as a multiple of its strength: 0 at both ends.
float PunchCurve(float t, int swings, float elasticity);
// Height over the straight line of a jump at fraction t, as a multiple of the arc height.
float JumpArc(float t, int jumps);

}  // namespace Loom
