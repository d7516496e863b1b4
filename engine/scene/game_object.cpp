#include "engine/scene/game_object.h"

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

}  // namespace Loom
