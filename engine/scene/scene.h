#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"

namespace Loom {

class World;

// Original-to-copy lookup used while a template is cloned.
class CloneMap {
public:
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = _map.find(static_cast<const void*>(original));
        return it == _map.end() ? original : static_cast<T*>(const_cast<void*>(it->second));
    }
    Transform* Map(Transform* original) const {
        if (!original) return nullptr;
        return &Map(&original->gameObject())->transform();
    }
    // Handles into the cloned tree now point at the copy; handles to outside objects stay.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (ref.Raw()) ref = Ref<T>(Map(ref.Raw()));
    }
    template <class T>
    void Remap(T*& ptr) const {
        ptr = Map(ptr);
    }
    void Add(const void* original, const void* copy) { _map[original] = copy; }

private:
    std::unordered_map<const void*, const void*> _map;
};

// Owns every scene object, live ones and templates, and runs their steps in frame order.
class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return _world; }

    // A live object, unless its parent is a template.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // The root of a template: never stepped or rendered, only cloned (or spawned once).
    GameObject& CreateTemplate(std::string name);

    // Clone as a child of `parent`, keeping the original's local placement under it.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Clone placed at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    template <class T>
    T& Instantiate(const T& originalComponent, Transform* parent = nullptr) {
        GameObject& copy = Instantiate(originalComponent.gameObject(), parent);
        return *copy.template GetComponent<T>();
    }
    // Turns a template tree built in code into live objects in place, running their creation steps.
    void Spawn(GameObject& root);

    // Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : _objects) {
            if (!o->_live || o->_destroyQueued || (!includeInactive && !o->_activeInHierarchy)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t ObjectCount() const { return _objects.size(); }
    // Live root objects in creation order.
    void Roots(std::vector<GameObject*>& out) const;

    // Frame phases, called by the world.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Component;

    static bool Steps(const Component& c);
    GameObject& NewObject(std::string name);
    GameObject& CloneTree(const GameObject& original, CloneMap& map);
    GameObject& Clone(const GameObject& original, Transform* parent, const Vec3* position,
                      const Quat* rotation);
    void MakeLive(GameObject& root);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void Register(Component& c);
    void QueueTree(GameObject& o);

    World& _world;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _starting;  // scratch of RunStarts, kept so a frame allocates nothing
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<std::unique_ptr<GameObject>> _dying;  // scratch of FlushDestroyed: freed children first
    std::vector<GameObject*> _goingLive;  // scratch of MakeLive, shared by the calls its creation steps make
};

}  // namespace Loom
