#pragma once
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

    // One frame of `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);

    void OnComponentDestroyed(Component& c);

private:
    GameTime _time;
    Input _input;
    Screen _screen;
    AudioMixer _audio;
    Haptics _haptics{_time};
    Scene _scene;  // destroyed after the routines and tweens that may point into it
    TweenManager _tweens;
    RoutineScheduler _routines;
    std::vector<FrameSystem*> _systems;
};

}  // namespace Loom
