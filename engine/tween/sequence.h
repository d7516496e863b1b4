#pragma once
#include <memory>
#include <vector>

#include "engine/tween/pool_allocator.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_callback.h"

namespace Loom {

// Tweens and callbacks on one timeline. Locked once it has started playing: later additions do nothing.
class Sequence : public Tween {
public:
    // Its item list comes from `memory` when given (the tween manager gives its own).
    explicit Sequence(std::shared_ptr<BlockPool> memory = nullptr)
        : Tween(0, Ease::Linear), _items(PoolAllocator<Item>(std::move(memory))) {}

    Sequence& Append(const TweenPtr& tween);
    // Starts together with the last thing added.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float at, TweenCallback callback);

    bool IsLocked() const { return HasBegun(); }

protected:
    void Render(double loopTime, int loop) override;
    void OnLoopWrap() override;
    void RewindValues() override;

private:
    struct Item {
        double start;
        TweenPtr tween;
        TweenCallback callback;
        bool fired = false;
    };
    bool CanAdd(const TweenPtr& tween) const;
    void Place(double start, Item item);

    std::vector<Item, PoolAllocator<Item>> _items;  // by start time, insertion order among equals
    double _lastStart = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Loom
