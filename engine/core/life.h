#pragma once
#include <memory>

namespace Loom {

// Shared by an object and every handle to it; cleared when the object is destroyed, so a handle can
// tell a live object from a destroyed one without ever touching freed memory.
struct LifeState {
    bool alive = true;
};

using LifePtr = std::shared_ptr<LifeState>;

inline bool IsAlive(const LifePtr& life) {
    return life && life->alive;
}

}  // namespace Loom
