/*
 * Holds a scene object's transform and components, and finds components by type on the object,
 * below it or above it. AddComponent builds a component and gives it to Attach, which takes
 * ownership and, on a live object, registers it with the scene. SetActive and a change of parent
 * both lead to RefreshActive, which combines the object's own flag with its parent's state and
 * carries the result down the tree.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Loom {

class Scene;

// A scene object: name, tag, layer, active flag, transform and components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // A template (or a tree not yet spawned) is not part of the live scene: no steps, no rendering.
    bool IsLive() const { return _live; }
    // Destroyed at the end of this frame (with an ancestor, or on its own).
    bool DestroyPending() const { return _destroyQueued; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        // On a live, active object this also has the scene activate the component before
        // AddComponent returns.
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        // The first match in list order wins. The dynamic_cast lets T be a base class, and
        // components queued for destruction count as gone already.
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        // Matches are appended and `out` is not cleared, which is what lets
        // GetComponentsInChildren gather a whole tree into one vector.
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) out.push_back(t);
    }
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the recursion, so an inactive child cuts off its whole
        // branch.
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object itself, and looks at inactive ancestors too.
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    // Reads the new parent from _transform and ignores its argument, so the transform must already
    // have its new parent when this is called.
    void OnParentChanged(GameObject* oldParent);
    void RefreshActive(bool parentActive);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // The object's own flag and its ancestors' combined: under an inactive parent this is false
    // even while _activeSelf is true.
    bool _activeInHierarchy = true;
    // While false, Attach and RefreshActive keep the lists and flags up to date but make no calls
    // to the scene.
    bool _live = false;
    bool _destroyQueued = false;
    std::size_t _sceneIndex = 0;
    // Declared before _components, so the components are destroyed first, while the transform
    // still exists.
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Loom
