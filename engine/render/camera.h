#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/camera_registry.h"
#include "engine/scene/component.h"

namespace Loom {

class RenderTexture;
class Scene;

enum class CameraClear {
    Color,      // clear to clearColor first
    DepthOnly,  // draw over what earlier cameras drew
};

// A camera looking down its object's +z. Screen points are pixels with the origin at the lower left; a
// screen point's z is its distance in front of the camera in world units.
class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    Color clearColor = Color::Hex(0xf4efe6);
    int depth = 0;                          // cameras draw from low to high depth
    std::shared_ptr<RenderTexture> target;  // renders here instead of the screen when set
    CameraClear clearFlags = CameraClear::Color;
    unsigned cullingMask = ~0u;  // bit n: draws objects on layer n

    // The scene's main camera: the first enabled camera on an object tagged "MainCamera".
    static Camera* Main(const Scene& scene);

    // The size of what the camera renders into, in pixels.
    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 ViewToWorld(Vec3 view) const;

    CameraListing _listing;
};

}  // namespace Loom
