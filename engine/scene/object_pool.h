#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Loom {

class Scene;

// Copies of one template, made ahead and handed out again once returned, for objects that come and go
// often: taking one from the pool allocates nothing once the pool holds enough. A copy taken is live and
// active, placed as Instantiate would place it; one taken again is first put back to the template's state
// (names, tags, layers, active flags and placement of the whole tree, every component's enabled flag and
// its own ResetFrom). A returned copy is inactive, its routines stopped; handles to it stay valid, and a
// tween still aimed at it keeps playing, so its owner stops those first.
//
// The pool lives on an offstage object (a template root: never stepped or drawn) whose children are the
// copies waiting; destroying that object destroys them. A copy destroyed while handed out (with the board
// it sits on) simply leaves the pool.
class ObjectPool : public ComponentOf<ObjectPool> {
public:
    // A pool of `original` on an offstage object of its own, named after it.
    static ObjectPool& Create(Scene& scene, const GameObject& original);

    explicit ObjectPool(const GameObject* original = nullptr) : _original(original) {}
    // A copy is an empty pool of the same template.
    ObjectPool(const ObjectPool& o) : ComponentOf(o), _original(o._original) {}

    // Null once the template is gone.
    const GameObject* Original() const { return _original.Get(); }

    // Makes copies ahead until `count` wait in the pool, with room to hand them all out.
    void Reserve(std::size_t count);
    // Under `parent` with the template's local placement, or at a world position and rotation; null only
    // when the template is gone and no copy waits.
    GameObject* Take(Transform* parent = nullptr);
    GameObject* Take(Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Back into the pool; false, and nothing done, for an object this pool has not handed out.
    bool Return(GameObject& object);
    // Back into `pool` when it handed the object out, else destroyed.
    static void Release(ObjectPool* pool, GameObject& object);

    // Copies waiting, and copies handed out that still exist.
    std::size_t FreeCount() const;
    std::size_t TakenCount() const;

private:
    GameObject* Take(Transform* parent, const Vec3* position, const Quat* rotation);
    GameObject* NextFree();
    void Track(GameObject& copy);

    Ref<const GameObject> _original;
    std::vector<Ref<GameObject>> _free;   // the newest on top (at the back)
    std::vector<Ref<GameObject>> _taken;  // in the order taken
};

}  // namespace Loom
