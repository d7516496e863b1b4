/*
 * Turns a camera's fields and its object's transform into matrices, and converts points between
 * pixels and world space. The projection matrix and both point conversions derive the half size of
 * the view separately from the same fields, so a change to that formula has to be made in all
 * three. Setting target moves the pixel space of all of them, since PixelSize feeds every
 * conversion.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/loop/world.h"
#include "engine/render/render_texture.h"

namespace Loom {

Camera* Camera::Main(const Scene& scene) {
    std::vector<GameObject*> roots;
    scene.Roots(roots);
    for (GameObject* r : roots) {
        std::vector<Camera*> cams;
        r->GetComponentsInChildren(cams);
        for (Camera* c : cams)
            if (c->Enabled() && c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    _listing.Join(world().Subsystem<CameraRegistry>(), *this);
}

void Camera::OnDisable() {
    _listing.Leave();
}

Vec2 Camera::PixelSize() const {
    if (target) return target->Size();
    const Screen& s = world().screen();
    return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}

float Camera::Aspect() const {
    Vec2 size = PixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    return Mat4::TRS(transform().Position(), transform().Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * Aspect();
        return Mat4::Orthographic(-w, w, -h, h, nearClip, farClip);
    }
    return Mat4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

Vec3 Camera::ViewToWorld(Vec3 view) const {
    return transform().Position() + transform().Rotation() * view;
}

// Scales the pixel to -1..1, then by half the view's size at distance z. With fieldOfView 60, an
// 800x600 target and screen (800, 300, 10): halfH is tan(30°) * 10 = 5.77, halfW is 7.70, and the
// view point is (7.70, 0, 10).
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 size = PixelSize();
    float nx = size.x > 0 ? 2 * screen.x / size.x - 1 : 0;
    float ny = size.y > 0 ? 2 * screen.y / size.y - 1 : 0;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * screen.z;
    float halfW = halfH * Aspect();
    return ViewToWorld({nx * halfW, ny * halfH, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = transform().Rotation().Inverse() * (world - transform().Position());
    Vec2 size = PixelSize();
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * v.z;
    float halfW = halfH * Aspect();
    // In perspective a point level with the camera has no height to divide by, so it maps to the
    // centre.
    if (std::fabs(halfH) < 1e-12f) return {size.x * 0.5f, size.y * 0.5f, v.z};
    return {(v.x / halfW + 1) * 0.5f * size.x, (v.y / halfH + 1) * 0.5f * size.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    if (orthographic) {
        // Orthographic rays are parallel, so each starts at its own point on the near plane.
        Vec3 o = ScreenToWorldPoint({screen.x, screen.y, nearClip});
        return {o, transform().Forward()};
    }
    Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 1});
    return {transform().Position(), (p - transform().Position()).Normalized()};
}

}  // namespace Loom
