#include "engine/container/container.h"

namespace Loom {

Container::~Container() {
    // Singles go in reverse order of binding, so later ones may still use earlier ones while they die.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it) (*it)->owned.reset();
}

void Container::Add(std::type_index key, const std::shared_ptr<Binding>& b) {
    if (!_bindings.emplace(key, b).second) throw ContainerError(std::string("bound twice: ") + key.name());
}

void Container::Create(Binding& b) {
    if (b.object) return;
    if (!b.make) throw ContainerError("binding without an instance");
    if (b.creating) throw ContainerError("circular dependency while creating a single instance");
    b.creating = true;
    b.make(*this);
    b.creating = false;
}

void Container::Start() {
    for (auto& b : _order)
        if (b->eager) Create(*b);
    for (auto& inject : _injections) inject(*this);
    _injections.clear();
    for (auto& b : _order)
        if (b->object && b->initializable) b->initializable->Initialize();
}

}  // namespace Loom
