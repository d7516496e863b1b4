#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/loop/game_time.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene.h"
#include "engine/screen/screen.h"
#include "engine/tween/tween_manager.h"

namespace Loom {

class World;

// An engine part that runs at fixed points of the frame (physics, camera brain, rendering, devices).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput(World&) {}
    virtual void OnPhysics(World&) {}
    virtual void OnRender(World&) {}
};

// One game world: its scene and the engine parts that step it. Frame order:
// input -> component starts and frame steps -> routines -> tweens -> late steps -> physics -> render ->
// end-of-frame routines -> deferred destroys.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& scene() { return _scene; }
    GameTime& time() { return _time; }
    RoutineScheduler& routines() { return _routines; }
    TweenManager& tweens() { return _tweens; }
    Input& input() { return _input; }
    Screen& screen() { return _screen; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // One frame of `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);

    void OnComponentDestroyed(Component& c);

    // Per-world state of parts this class does not know (the UI, game services that would otherwise keep
    // statics): one run is one world, so such state must not leak between worlds. Made on first use, with
    // `T(World&)` when there is such a constructor; it outlives the scene.
    template <class T>
    T& Extension() {
        std::type_index key(typeid(T));
        for (auto& e : _extensions)
            if (e.first == key) return *static_cast<T*>(e.second.get());
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, World&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        _extensions.emplace_back(key, made);
        return *made;
    }

private:
    GameTime _time;
    Input _input;
    Screen _screen;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _extensions;
    Scene _scene;  // destroyed after the routines and tweens that may point into it
    TweenManager _tweens;
    RoutineScheduler _routines;
    std::vector<FrameSystem*> _systems;
};

}  // namespace Loom
