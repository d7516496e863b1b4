/*
 * Measures a clip from its set length, tracks and events, and keeps events sorted by time as they
 * are added.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace Loom {

float AnimationClip::Length() const {
    float length = _length;
    for (const auto& t : _tracks) length = std::max(length, t->Length());
    for (const auto& e : _events) length = std::max(length, e.time);
    return length;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name,
                                       std::function<void(GameObject&)> handler) {
    AnimationEvent e{std::max(0.0f, time), std::move(name), std::move(handler)};
    // Adding 0.5 to events at 0.2, 0.5 and 0.9 inserts at index 2, behind the earlier 0.5.
    auto at = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _events.insert(at, std::move(e));
    return *this;
}

}  // namespace Loom
