#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/haptics/haptics.h"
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
    // Before the input poll: devices and scripts feed raw input here, so it counts in this frame.
    virtual void OnFeedInput(World&) {}
    // After the poll, before any frame step: readers of this frame's input (the UI hit test, adverts).
    virtual void OnInput(World&) {}
    virtual void OnPhysics(World&) {}
    virtual void OnRender(World&) {}
};

// One game world: its scene and the engine parts that step it. Frame order:
// devices feed input -> input poll -> component starts and frame steps -> routines -> tweens -> late steps ->
// physics -> render -> end-of-frame routines -> deferred destroys.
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
    AudioMixer& audio() { return _audio; }
    Haptics& haptics() { return _haptics; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Engine parts and per-world state kept once per world and made on first use, with `T(World&)` when
    // there is such a constructor (physics, the camera registry, the UI, state that would otherwise be a
    // static and leak between worlds). One that is a FrameSystem joins the frame when it is made. They
    // outlive the scene, so components may still unregister from them while the scene is torn down.
    template <class T>
    T& Subsystem() {
        const void* key = &kSubsystemKey<T>;
        for (auto& [k, part] : _subsystems.items)
            if (k == key) return *static_cast<T*>(part.get());
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, World&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        T& ref = *made;
        _subsystems.items.emplace_back(key, std::move(made));
        if constexpr (std::is_base_of_v<FrameSystem, T>) AddSystem(ref);
        return ref;
    }

    // The part if this world has made it, else null (never makes one).
    template <class T>
    T* FindSubsystem() {
        const void* key = &kSubsystemKey<T>;
        for (auto& [k, part] : _subsystems.items)
            if (k == key) return static_cast<T*>(part.get());
        return nullptr;
    }

    // Keeps an object made outside the world for as long as the world, like its own parts: it outlives the
    // scene, so components may still use it while the scene is torn down (the game built in a world keeps
    // its services here). Parts and adopted objects go in the reverse order of their arrival.
    template <class T>
    T& Adopt(std::unique_ptr<T> object) {
        T& ref = *object;
        const void* key = object.get();
        _subsystems.items.emplace_back(key, std::shared_ptr<void>(std::move(object)));
        return ref;
    }

    // One frame of `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);

    void OnComponentDestroyed(Component& c);

private:
    template <class T>
    static constexpr char kSubsystemKey = 0;

    // Outlives every part and adopted object, which may still leave the frame while they go.
    std::vector<FrameSystem*> _systems;
    GameTime _time;
    Input _input;
    Screen _screen;
    struct Parts {
        std::vector<std::pair<const void*, std::shared_ptr<void>>> items;
        ~Parts() {
            while (!items.empty()) items.pop_back();
        }
    };
    Parts _subsystems;
    AudioMixer _audio;
    Haptics _haptics{_time};
    Scene _scene;  // destroyed after the routines and tweens that may point into it
    TweenManager _tweens;
    RoutineScheduler _routines;
};

}  // namespace Loom
