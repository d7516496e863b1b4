#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace Loom {

// Tweens and callbacks on one timeline. Locked once it has started playing: later additions do nothing.
class Sequence : public Tween {
public:
    Sequence() : Tween(0, Ease::Linear) {}

    Sequence& Append(const TweenPtr& tween);
    // Starts together with the last thing added.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    bool IsLocked() const { return HasBegun(); }

protected:
    void Render(double loopTime, int loop) override;
    void OnLoopWrap() override;
    void RewindValues() override;

private:
    struct Item {
        double start;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };
    bool CanAdd(const TweenPtr& tween) const;
    void Place(double start, Item item);

    std::vector<Item> _items;  // by start time, insertion order among equals
    double _lastStart = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Loom
