/*
 * Steps a world through one frame by calling its parts in a fixed order, with the clock moved
 * first so that later stages work with the new deltas. The systems are borrowed pointers, called
 * in the order in which they were added.
 */
#include "engine/loop/world.h"

#include <algorithm>

namespace Loom {

World::World() : _scene(*this), _routines(_time) {}

World::~World() = default;

void World::AddSystem(FrameSystem& system) {
    // A second add of the same system is ignored, so each of its hooks runs once a frame.
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) {
    std::erase(_systems, &system);
}

void World::Step(float unscaledDelta) {
    _time.BeginFrame(unscaledDelta);
    _audio.AdvanceFrameTime(unscaledDelta);
    for (FrameSystem* s : _systems) s->OnFeedInput(*this);
    _input.Poll();
    for (FrameSystem* s : _systems) s->OnInput(*this);
    _scene.RunStarts();
    _scene.RunUpdates();
    _routines.ResumeFrame();
    _tweens.Update(_time.Delta(), _time.UnscaledDelta());
    _scene.RunLateUpdates();
    for (FrameSystem* s : _systems) s->OnPhysics(*this);
    for (FrameSystem* s : _systems) s->OnRender(*this);
    _routines.ResumeEndOfFrame();
    _scene.FlushDestroyed();
}

void World::OnComponentDestroyed(Component& c) {
    _routines.StopAll(c);
}

}  // namespace Loom
