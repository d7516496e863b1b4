#include "engine/scene/game_object.h"

#include "engine/loop/world.h"
#include "engine/scene/scene.h"

namespace Loom {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

// Children and components are freed by the scene before their parent; nothing to walk here.
GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref._gameObject = this;
    _components.push_back(std::move(c));
    if (!_live) return;
    _scene->Register(ref);
    if (_activeInHierarchy) _scene->Activate(ref);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform.Parent();
    RefreshActive(parent ? parent->gameObject()._activeInHierarchy : true);
}

void GameObject::OnParentChanged(GameObject*) {
    Transform* parent = _transform.Parent();
    RefreshActive(parent ? parent->gameObject()._activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy) return;  // children already agree with this node
    _activeInHierarchy = now;
    if (_live) {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (now)
                _scene->Activate(c);
            else
                _scene->Deactivate(c);
            if (_activeInHierarchy != now) return;  // a step flipped us again; that call finished the walk
        }
    }
    for (std::size_t i = 0; i < _transform.Children().size(); ++i)
        _transform.Children()[i]->gameObject().RefreshActive(_activeInHierarchy);
}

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
    if (!_gameObject || !_gameObject->IsLive() || !_created) return;
    if (enabled) {
        if (_gameObject->ActiveInHierarchy()) _gameObject->scene().Activate(*this);
    } else {
        _gameObject->scene().Deactivate(*this);
    }
}

}  // namespace Loom
