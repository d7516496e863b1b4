#pragma once
#include <chrono>
#include <functional>

#include "engine/loop/world.h"

namespace Loom {

// Steps a world frame by frame at a fixed delta: tests, the headless demo and benchmarks.
class HeadlessDriver {
public:
    HeadlessDriver(World& world, float delta) : _world(world), _delta(delta) {}
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _world.Step(_delta);
    }
    // Steps until the condition holds or `maxFrames` have passed; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            _world.Step(_delta);
        }
        return done();
    }
    // Steps for a span of game-independent (unscaled) seconds.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / _delta + 0.5f)); }
    float Delta() const { return _delta; }

private:
    World& _world;
    float _delta;
};

// Steps a world by the real time between frames, clamped so a stall never turns into a jump.
class RealtimeDriver {
public:
    explicit RealtimeDriver(World& world, float maxDelta = 0.1f) : _world(world), _maxDelta(maxDelta) {}
    void Frame() {
        auto now = std::chrono::steady_clock::now();
        float dt = _started ? std::chrono::duration<float>(now - _last).count() : 1.0f / 60.0f;
        _started = true;
        _last = now;
        _world.Step(dt > _maxDelta ? _maxDelta : dt);
    }

private:
    World& _world;
    float _maxDelta;
    bool _started = false;
    std::chrono::steady_clock::time_point _last;
};

}  // namespace Loom
