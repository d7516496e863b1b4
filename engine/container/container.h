#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Loom {

class Container;

// Bound objects with this interface get Initialize() once, after every binding has been made and every
// member injection done.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Scene components whose members the container fills: the composition root finds them in the scene (a
// plain service bound as a single gets Inject called without this interface).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;
};

// Objects with an Inject(Container&) member.
template <class T>
concept Injectable = requires(T& t, Container& c) {
    t.Inject(c);
};

class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A small typed container: instances owned elsewhere, single instances it creates and owns, bindings under
// interfaces, eager creation, member injection through an explicit Inject(Container&), and an after-binding
// Initialize(). Resolution is by exact bound type. Start runs, in order: the eager singles' creation, every
// queued injection (a single with Inject is queued when it is made), then Initialize in binding order.
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // An object owned elsewhere, under its own type and any interfaces listed.
    template <class T, class... Interfaces>
    void BindInstance(T& instance) {
        auto b = std::make_shared<Binding>();
        b->object = &instance;
        b->initializable = AsInitializable(&instance);
        Register<T, Interfaces...>(b, &instance);
    }

    // One instance made by `make` (given the container, so constructors receive their collaborators), under
    // its own type and the interfaces listed; made on first use, or at Start when eager.
    template <class T, class... Interfaces>
    void BindSingle(std::function<std::unique_ptr<T>(Container&)> make, bool eager = false) {
        auto b = std::make_shared<Binding>();
        b->eager = eager;
        b->make = [make = std::move(make), raw = b.get()](Container& c) {
            std::unique_ptr<T> made = make(c);
            T* p = made.get();
            raw->initializable = AsInitializable(p);
            raw->owned = std::shared_ptr<void>(made.release(), [](void* v) { delete static_cast<T*>(v); });
            raw->object = p;
            raw->casts.clear();
            raw->casts[std::type_index(typeid(T))] = p;
            (raw->casts.emplace(std::type_index(typeid(Interfaces)), static_cast<Interfaces*>(p)), ...);
            if constexpr (Injectable<T>) c.QueueForInject(*p);
        };
        Register<T, Interfaces...>(b, nullptr);
    }

    // Queues an object whose Inject(Container&) fills its members at Start; after Start it is filled at once.
    template <Injectable T>
    void QueueForInject(T& object) {
        if (_started)
            object.Inject(*this);
        else
            _injections.push_back([&object](Container& c) { object.Inject(c); });
    }

    template <class T>
    T* TryResolve() {
        auto it = _bindings.find(std::type_index(typeid(T)));
        if (it == _bindings.end()) return nullptr;
        Binding& b = *it->second;
        if (!b.object) Create(b);
        return static_cast<T*>(b.casts.at(std::type_index(typeid(T))));
    }
    template <class T>
    T& Resolve() {
        if (T* t = TryResolve<T>()) return *t;
        throw ContainerError(std::string("nothing bound for ") + typeid(T).name());
    }

    // Creates the eager singles, runs queued injections, then Initialize() on every bound initializable
    // in binding order.
    void Start();

private:
    struct Binding {
        void* object = nullptr;
        std::shared_ptr<void> owned;
        std::unordered_map<std::type_index, void*> casts;
        std::function<void(Container&)> make;
        IInitializable* initializable = nullptr;
        bool eager = false;
        bool creating = false;
    };

    template <class T>
    static IInitializable* AsInitializable(T* p) {
        if constexpr (std::is_base_of_v<IInitializable, T>)
            return static_cast<IInitializable*>(p);
        else
            return nullptr;
    }

    template <class T, class... Interfaces>
    void Register(const std::shared_ptr<Binding>& b, T* instance) {
        if (instance) {
            b->casts[std::type_index(typeid(T))] = instance;
            (b->casts.emplace(std::type_index(typeid(Interfaces)), static_cast<Interfaces*>(instance)), ...);
        }
        Add(std::type_index(typeid(T)), b);
        (Add(std::type_index(typeid(Interfaces)), b), ...);
        _order.push_back(b);
    }
    void Add(std::type_index key, const std::shared_ptr<Binding>& b);
    void Create(Binding& b);

    std::unordered_map<std::type_index, std::shared_ptr<Binding>> _bindings;
    std::vector<std::shared_ptr<Binding>> _order;
    std::vector<std::function<void(Container&)>> _injections;
    bool _started = false;
};

}  // namespace Loom
