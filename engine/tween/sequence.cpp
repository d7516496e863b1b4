/*
 * Plays tweens and callbacks from one list ordered by start time. The building methods go through
 * Place, which marks a child as nested and stretches the duration to cover it. Once playing,
 * GotoPosition in the base class calls Render, which turns the sequence's time into a position for
 * each child. Fired flags and child progress last until RewindValues clears them.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

namespace Loom {

namespace {
constexpr double kEps = 1e-5;
}

bool Sequence::CanAdd(const TweenPtr& tween) const {
    return !IsLocked() && tween && tween.get() != this && !tween->_nested && !tween->_killed;
}

void Sequence::Place(double start, Item item) {
    item.start = start;
    double end = start;
    if (item.tween) {
        Tween& t = *item.tween;
        t._nested = true;  // driven by this sequence from now on, not by the manager
        // A 1 s child with a 0.5 s delay and 3 loops, placed at 2, ends at 5.5.
        end += t._delay + (t._loops < 0 ? t._duration : t.FullDuration());
    }
    auto at = std::upper_bound(_items.begin(), _items.end(), start,
                               [](double s, const Item& i) { return s < i.start; });
    _items.insert(at, std::move(item));
    _lastStart = start;
    if (end > _duration) _duration = end;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(_duration, Item{0, tween, {}});
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(_lastStart, Item{0, tween, {}});
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    if (CanAdd(tween)) Place(at < 0 ? 0 : at, Item{0, tween, {}});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsLocked()) return *this;
    // A Join after an interval starts where the interval starts, not where it ends.
    _lastStart = _duration;
    _duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (!IsLocked()) Place(_duration, Item{0, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback) {
    if (!IsLocked()) Place(at < 0 ? 0 : at, Item{0, nullptr, std::move(callback)});
    return *this;
}

void Sequence::Render(double loopTime, int loop) {
    double t = _duration > 0 ? EasedFraction(loopTime, loop) * _duration : 0;
    // Checked on each pass, since a callback may kill this sequence halfway through the list.
    for (std::size_t i = 0; i < _items.size() && IsActive(); ++i) {
        Item& item = _items[i];
        if (!item.tween) {
            if (!item.fired && t >= item.start - kEps) {
                item.fired = true;
                if (item.callback) item.callback();
            }
            continue;
        }
        Tween& child = *item.tween;
        double rel = t - item.start - child._delay;
        // A child that has begun is still driven when time runs back past its start, as in a yoyo
        // loop; the clamp below then holds it at 0.
        if (!child._begun && rel < -kEps) continue;  // not reached yet
        child.EnsureBegun();
        double span = child._loops < 0 ? child._duration : child.FullDuration();
        child.GotoPosition(std::clamp(rel, 0.0, span), rel >= span - kEps);
    }
}

void Sequence::OnLoopWrap() {
    // Yoyo loops run back from where the children stand, so nothing is rewound and fired callbacks
    // stay fired.
    if (_loopType == LoopType::Restart) RewindValues();
}

void Sequence::RewindValues() {
    // Backwards, so that where two children drive the same value, the earlier one's start state is
    // shown last and stays.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->fired = false;
        if (it->tween) it->tween->ResetToStart();
    }
}

}  // namespace Loom
