#pragma once
#include "platform/scene.h"
#include "platform/virtual_cameras.h"

namespace Pegloom {

// One slot of a collection, on a scene object named after the item it holds: the slot's close-up camera
// and the parent under which the item's model is placed.
class CraftItemPosition : public ComponentOf<CraftItemPosition> {
public:
    CraftItemPosition() = default;
    CraftItemPosition(VirtualCamera* camera, Transform* placeholder)
        : _camera(camera), _placeholder(placeholder) {}

    VirtualCamera* Camera() const { return _camera.Get(); }
    Transform* Placeholder() const { return _placeholder.Get(); }

    void Remap(const CloneMap& map) override {
        map.Remap(_camera);
        map.Remap(_placeholder);
    }

private:
    Ref<VirtualCamera> _camera;
    Ref<Transform> _placeholder;
};

}  // namespace Pegloom
