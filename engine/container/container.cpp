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
    // An injection may resolve a lazy single whose own injection joins the queue: index, do not iterate.
    for (std::size_t i = 0; i < _injections.size(); ++i) {
        auto inject = std::move(_injections[i]);  // the call may grow the queue under it
        inject(*this);
    }
    _injections.clear();
    _started = true;
    for (auto& b : _order)
        if (b->object && b->initializable) b->initializable->Initialize();
}

}  // namespace Loom
