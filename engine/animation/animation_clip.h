#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_track.h"
#include "engine/scene/game_object.h"

namespace Loom {

// A call back into the game at a clip time, on the animator's own object.
struct AnimationEvent {
    float time = 0;
    std::string name;  // for diagnostics
    std::function<void(GameObject&)> handler;

    // Calls a method of the first component C on the object, if it has one.
    template <class C>
    static std::function<void(GameObject&)> Call(void (C::*method)()) {
        return [method](GameObject& o) {
            if (C* c = o.GetComponent<C>()) (c->*method)();
        };
    }
};

// Keyed tracks and events, built in code. Its length is the latest key or event unless set longer.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false) : _name(std::move(name)), _loop(loop) {}

    const std::string& Name() const { return _name; }
    bool Loops() const { return _loop; }
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }

    template <class T>
    AnimationTrack<T>& AddTrack(std::string path, PropertyBinder<T> binder) {
        auto track = std::make_unique<AnimationTrack<T>>(std::move(path), std::move(binder));
        AnimationTrack<T>& ref = *track;
        _tracks.push_back(std::move(track));
        return ref;
    }
    AnimationClip& AddEvent(float time, std::string name, std::function<void(GameObject&)> handler);

    const std::vector<std::unique_ptr<AnimationTrackBase>>& Tracks() const { return _tracks; }
    // By time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& Events() const { return _events; }

private:
    std::string _name;
    bool _loop;
    float _length = 0;
    std::vector<std::unique_ptr<AnimationTrackBase>> _tracks;
    std::vector<AnimationEvent> _events;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Loom
