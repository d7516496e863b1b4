/*
 * Connects a component to the object, scene and world that host it. All of it goes through
 * _gameObject, which is null until the component is attached; only IsActiveAndEnabled and
 * SetEnabled test for that, so the other calls need an attached component.
 */
#include "engine/scene/component.h"

#include "engine/loop/world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Loom {

Transform& Component::transform() const {
    return _gameObject->transform();
}

World& Component::world() const {
    return _gameObject->scene().world();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _created && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On a template or before creation only the flag changes. The same holds when enabling under
    // an inactive object, whose RefreshActive passes its components to the scene once it turns
    // active.
    if (!_gameObject || !_gameObject->IsLive() || !_created) return;
    if (enabled) {
        if (_gameObject->ActiveInHierarchy()) _gameObject->scene().Activate(*this);
    } else {
        _gameObject->scene().Deactivate(*this);
    }
}

}  // namespace Loom
