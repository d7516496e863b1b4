#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/loop/world.h"

namespace Loom {

namespace {
void PreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().Children()) PreOrder(c->gameObject(), out);
}
}  // namespace

Scene::Scene(World& world) : _world(world) {}

Scene::~Scene() {
    _pendingStart.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _objects.clear();
}

GameObject& Scene::NewObject(std::string name) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    o->_sceneIndex = _objects.size();
    _objects.push_back(std::move(o));
    return *_objects.back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    GameObject& o = NewObject(std::move(name));
    o._live = parent ? parent->gameObject()._live : true;
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject& Scene::CreateTemplate(std::string name) {
    return NewObject(std::move(name));
}

GameObject& Scene::CloneTree(const GameObject& original, CloneMap& map) {
    GameObject& copy = NewObject(original.Name());
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    const Transform& t = original.transform();
    copy.transform().SetLocalPosition(t.LocalPosition());
    copy.transform().SetLocalRotation(t.LocalRotation());
    copy.transform().SetLocalScale(t.LocalScale());
    map.Add(&original, &copy);
    for (auto& c : original._components) {
        if (c->_destroyQueued) continue;
        auto cc = c->Clone();
        cc->_gameObject = &copy;
        map.Add(c.get(), cc.get());
        copy._components.push_back(std::move(cc));
    }
    for (Transform* child : t.Children()) {
        GameObject& childCopy = CloneTree(child->gameObject(), map);
        childCopy.transform().SetParent(&copy.transform(), false);
    }
    return copy;
}

GameObject& Scene::Clone(const GameObject& original, Transform* parent, const Vec3* position,
                         const Quat* rotation) {
    CloneMap map;
    GameObject& root = CloneTree(original, map);
    std::vector<GameObject*> nodes;
    PreOrder(root, nodes);
    for (GameObject* n : nodes)
        for (auto& c : n->_components) c->Remap(map);
    if (parent) root.transform().SetParent(parent, false);
    // Placed before it goes live, so creation steps already see the final placement.
    if (position) root.transform().SetPositionAndRotation(*position, *rotation);
    root.RefreshActive(parent ? parent->gameObject()._activeInHierarchy : true);
    if (!parent || parent->gameObject()._live) MakeLive(root);
    return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    return Clone(original, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return Clone(original, parent, &position, &rotation);
}

void Scene::Spawn(GameObject& root) {
    if (root._live) return;
    MakeLive(root);
}

void Scene::MakeLive(GameObject& root) {
    // The tree is listed before any creation step runs, since those may move objects about. A step that
    // brings more objects to life lists them after this walk's own entries, which stay where they are.
    std::size_t first = _goingLive.size();
    PreOrder(root, _goingLive);
    std::size_t end = _goingLive.size();
    for (std::size_t i = first; i < end; ++i) _goingLive[i]->_live = true;
    for (std::size_t i = first; i < end; ++i) {
        GameObject* n = _goingLive[i];
        for (std::size_t j = 0; j < n->_components.size(); ++j) {
            Component& c = *n->_components[j];
            Register(c);
            if (n->_activeInHierarchy) Activate(c);
        }
    }
    _goingLive.resize(first);
}

void Scene::Register(Component& c) {
    if (c._started || std::find(_pendingStart.begin(), _pendingStart.end(), &c) != _pendingStart.end())
        return;
    _pendingStart.push_back(&c);
}

void Scene::Activate(Component& c) {
    if (c._destroyQueued) return;
    if (!c._created) {
        c._created = true;
        c.OnCreate();
    }
    if (c._enabled && !c._enabledNotified && c._gameObject->_activeInHierarchy) {
        c._enabledNotified = true;
        c.OnEnable();
    }
}

void Scene::Deactivate(Component& c) {
    if (!c._enabledNotified) return;
    c._enabledNotified = false;
    c.OnDisable();
}

void Scene::RunStarts() {
    if (_pendingStart.empty()) return;
    // Components created by these starts wait for the next frame. Those on inactive objects wait in the
    // list every frame, so both lists keep their storage.
    _starting.swap(_pendingStart);
    for (Component* c : _starting) {
        if (c->_destroyQueued || c->_started) continue;
        if (!c->IsActiveAndEnabled()) {
            _pendingStart.push_back(c);
            continue;
        }
        c->_started = true;
        unsigned steps = c->Steps();
        if (steps & kStepUpdate) _updaters.push_back(c);
        if (steps & kStepLateUpdate) _lateUpdaters.push_back(c);
        c->OnStart();
    }
    _starting.clear();
}

// IsActiveAndEnabled spelt out: a board steps thousands of components a frame, and the call shows.
bool Scene::Steps(const Component& c) {
    return c._enabled && c._created && c._gameObject && c._gameObject->_activeInHierarchy;
}

void Scene::RunUpdates() {
    // Indexing, not iterators: steps may start new components (they wait in the pending list).
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        Component* c = _updaters[i];
        if (Steps(*c)) c->OnUpdate();
    }
}

void Scene::RunLateUpdates() {
    for (std::size_t i = 0; i < _lateUpdaters.size(); ++i) {
        Component* c = _lateUpdaters[i];
        if (Steps(*c)) c->OnLateUpdate();
    }
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyQueued) return;
    QueueTree(object);
    _destroyQueue.push_back(&object);
}

void Scene::QueueTree(GameObject& o) {
    o._destroyQueued = true;
    for (auto& c : o._components) c->_destroyQueued = true;
    for (Transform* child : o.transform().Children()) QueueTree(child->gameObject());
}

void Scene::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _componentDestroyQueue.push_back(&component);
}

void Scene::FlushDestroyed() {
    auto notify = [this](Component& c) {
        if (c._enabledNotified) {
            c._enabledNotified = false;
            c.OnDisable();
        }
        if (c._created) {
            c._created = false;
            c.OnDestroy();
        }
        _world.OnComponentDestroyed(c);
    };
    // Destroy steps may destroy more; keep going until nothing is queued.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<GameObject>> objects(_destroyQueue.begin(), _destroyQueue.end());
        std::vector<Component*> components;
        components.swap(_componentDestroyQueue);
        _destroyQueue.clear();

        std::vector<GameObject*> doomed;
        for (auto& ref : objects) PreOrder(*ref, doomed);
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        // Children made under a doomed object after it was queued go with it, and must leave every list too.
        for (GameObject* o : doomed) {
            o->_destroyQueued = true;
            for (auto& c : o->_components) c->_destroyQueued = true;
        }
        // Lone components whose object is going anyway are handled with the object.
        std::erase_if(components, [](Component* c) { return c->_gameObject->_destroyQueued; });

        for (Component* c : components) notify(*c);
        for (GameObject* o : doomed)
            for (auto& c : o->_components) notify(*c);

        auto gone = [](Component* c) { return c->_destroyQueued; };
        std::erase_if(_pendingStart, gone);
        std::erase_if(_updaters, gone);
        std::erase_if(_lateUpdaters, gone);

        for (Component* c : components) {
            auto& list = c->_gameObject->_components;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o || !_objects[o->_sceneIndex]) continue;  // went with an ancestor queued in the same batch
            // The parent still exists here (had it gone, this object would have gone with it).
            if (Transform* parent = o->transform().Parent()) {
                auto& siblings = parent->_children;
                siblings.erase(std::find(siblings.begin(), siblings.end(), &o->transform()));
            }
            std::vector<GameObject*> subtree;
            PreOrder(*o, subtree);
            // Children first, so a parent never outlives the transforms pointing at it.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
                _dying.push_back(std::move(_objects[(*it)->_sceneIndex]));
        }
        // One pass closes the gaps, so the survivors keep their creation order (roots, main camera, light).
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
        for (auto& o : _dying) o.reset();
        _dying.clear();
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : _objects)
        if (o->_live && !o->_destroyQueued && o->_activeInHierarchy && o->Name() == name) return o.get();
    return nullptr;
}

void Scene::Roots(std::vector<GameObject*>& out) const {
    for (auto& o : _objects)
        if (o->_live && !o->transform().Parent()) out.push_back(o.get());
}

}  // namespace Loom
