/*
 * Recycles copies of one template object instead of creating and destroying one for each use. Idle
 * copies wait in _free under the pool's own offstage object. Take brings one out, resets it if it
 * was used before, places it and then wakes it; Return switches it off and moves it back. _taken
 * lists the copies that are out, so Return accepts no others. Both lists hold handles, since a
 * copy may be destroyed while listed, and such entries are dropped along the way.
 */
#include "engine/scene/object_pool.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Loom {

namespace {

bool Gone(const Ref<GameObject>& copy) {
    // An object queued for destruction keeps a live handle until it is really destroyed, so an
    // empty handle alone would not be enough of a test.
    return !copy || copy->DestroyPending();
}

// The same component types and children, in the same order, as the template: what a reset can restore.
bool SameShape(const GameObject& copy, const GameObject& original) {
    const auto& components = copy.Components();
    const auto& originals = original.Components();
    const auto& children = copy.transform().Children();
    const auto& originalChildren = original.transform().Children();
    if (components.size() != originals.size() || children.size() != originalChildren.size()) return false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        const Component& o = *originals[i];
        // Compares the actual types behind the references, because ResetFrom casts the original to
        // its own type unchecked.
        if (typeid(c) != typeid(o)) return false;
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!SameShape(children[i]->gameObject(), originalChildren[i]->gameObject())) return false;
    return true;
}

// Everything as the template has it; the root's active flag is left to the caller, which sets it last.
void ResetTree(GameObject& copy, const GameObject& original, bool root) {
    if (copy.Name() != original.Name()) copy.SetName(original.Name());
    if (copy.Tag() != original.Tag()) copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    // The root was switched off by Return and stays off during the reset, so turning a child on
    // here changes its flag but wakes nothing yet.
    if (!root) copy.SetActive(original.ActiveSelf());
    Transform& t = copy.transform();
    const Transform& o = original.transform();
    t.SetLocalPosition(o.LocalPosition());
    t.SetLocalRotation(o.LocalRotation());
    t.SetLocalScale(o.LocalScale());
    const auto& components = copy.Components();
    // One index serves both trees because NextFree has checked them with SameShape first.
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& from = *original.Components()[i];
        components[i]->SetEnabled(from.Enabled());
        components[i]->ResetFrom(from);
    }
    for (std::size_t i = 0; i < t.Children().size(); ++i)
        ResetTree(t.Children()[i]->gameObject(), o.Children()[i]->gameObject(), false);
}

void PrepareTree(GameObject& copy) {
    for (const auto& c : copy.Components()) c->Prepare();
    for (Transform* child : copy.transform().Children()) PrepareTree(child->gameObject());
}

void StopRoutines(GameObject& object) {
    for (const auto& c : object.Components()) c->StopAllRoutines();
    for (Transform* child : object.transform().Children()) StopRoutines(child->gameObject());
}

}  // namespace

ObjectPool& ObjectPool::Create(Scene& scene, const GameObject& original) {
    GameObject& offstage = scene.CreateTemplate(original.Name() + " Pool");
    return offstage.AddComponent<ObjectPool>(&original);
}

// The count is a target for idle copies, not a number to add: with 3 free, Reserve(5) makes 2
// more.
void ObjectPool::Reserve(std::size_t count) {
    std::erase_if(_free, Gone);
    std::erase_if(_taken, Gone);
    // Leaves room for that many more copies to be taken before Track has to grow the list.
    _taken.reserve(_taken.size() + count);
    const GameObject* original = _original.Get();
    if (!original) return;
    _free.reserve(count);
    Scene& scene = gameObject().scene();
    // Under the offstage object they stay out of the live scene until taken.
    while (_free.size() < count) {
        GameObject& copy = scene.Instantiate(*original, &transform());
        PrepareTree(copy);
        _free.emplace_back(&copy);
    }
}

GameObject* ObjectPool::Take(Transform* parent) {
    return Take(parent, nullptr, nullptr);
}

GameObject* ObjectPool::Take(Vec3 position, Quat rotation, Transform* parent) {
    return Take(parent, &position, &rotation);
}

GameObject* ObjectPool::Take(Transform* parent, const Vec3* position, const Quat* rotation) {
    const GameObject* original = _original.Get();
    GameObject* copy = NextFree();
    // Making a new copy needs the template alive; without it only idle copies can be handed out,
    // and null is returned when none is left.
    if (!copy && original) copy = &gameObject().scene().Instantiate(*original, &transform());
    if (!copy) return nullptr;
    Transform& t = copy->transform();
    // A returned copy is still switched off at this point, so the move to its new parent does not
    // wake it.
    t.SetParent(parent, false);
    // Placed before it wakes, so its first steps see where it is.
    if (position) t.SetPositionAndRotation(*position, *rotation);
    // A returned copy is live already and only needs its flag set. A fresh one has yet to be
    // spawned, and under a parent that is not live it stays unspawned.
    if (copy->IsLive())
        copy->SetActive(original ? original->ActiveSelf() : true);
    else if (!parent || parent->gameObject().IsLive())
        copy->scene().Spawn(*copy);
    Track(*copy);
    return copy;
}

GameObject* ObjectPool::NextFree() {
    const GameObject* original = _original.Get();
    while (!_free.empty()) {
        Ref<GameObject> next = std::move(_free.back());
        _free.pop_back();
        if (Gone(next)) continue;
        GameObject& copy = *next;
        // One never handed out is as its template made it.
        if (!copy.IsLive()) return &copy;
        // With the template gone there is nothing to compare with or reset to, so a used copy is
        // destroyed as well.
        if (original && SameShape(copy, *original)) {
            ResetTree(copy, *original, true);
            return &copy;
        }
        // Changed beyond what a reset restores: it goes, and the next one is tried.
        copy.scene().Destroy(copy);
    }
    return nullptr;
}

void ObjectPool::Track(GameObject& copy) {
    // Copies destroyed with what they sat on leave the list before it would grow.
    if (_taken.size() == _taken.capacity()) std::erase_if(_taken, Gone);
    _taken.emplace_back(&copy);
}

bool ObjectPool::Return(GameObject& object) {
    // Searched from the back, where the copies taken last are found soonest.
    auto it = std::find(_taken.rbegin(), _taken.rend(), &object);
    if (it == _taken.rend() || object.DestroyPending()) return false;
    // A reverse iterator's base() lies one past its element, so it is advanced first: for index 2,
    // base() gives 3 and next(it).base() gives 2. With the entry gone, a second Return of the same
    // copy is refused and cannot list it as free twice.
    _taken.erase(std::next(it).base());
    // Switched off before the move, so anything that runs on deactivation still finds the copy
    // under its old parent.
    object.SetActive(false);
    // Follows the deactivation, so a routine started during it is stopped too.
    StopRoutines(object);
    object.transform().SetParent(&transform(), false);
    _free.emplace_back(&object);
    return true;
}

void ObjectPool::Release(ObjectPool* pool, GameObject& object) {
    // Without a pool, or when the pool does not list the object as taken, the object is destroyed
    // instead.
    if (!pool || !pool->Return(object)) object.scene().Destroy(object);
}

std::size_t ObjectPool::FreeCount() const {
    // The size of the list would be too high, since destroyed copies stay listed until Reserve or
    // NextFree comes across them.
    return static_cast<std::size_t>(
        std::count_if(_free.begin(), _free.end(), [](const Ref<GameObject>& c) { return !Gone(c); }));
}

std::size_t ObjectPool::TakenCount() const {
    // Dead entries are left out here too; they may stay in _taken until Reserve runs or Track
    // finds the list full.
    return static_cast<std::size_t>(
        std::count_if(_taken.begin(), _taken.end(), [](const Ref<GameObject>& c) { return !Gone(c); }));
}

}  // namespace Loom
