/*
 * Creates the objects, materials and camera pose that furniture is built from. A drawn part starts
 * as a group, which gets its parent and local pose, then receives a renderer; a stretched part
 * sets its scale last. The materials and the framing are static and need no scene.
 */
#include "scene/furniture/furniture_kit.h"

#include <algorithm>
#include <cmath>

namespace Pegloom {

MeshRenderer& FurnitureKit::Part(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                                 Quat rotation, Transform* under) {
    return Group(name, position, rotation, under)
        .AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

MeshRenderer& FurnitureKit::Scaled(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                                   Vec3 scale, Quat rotation, Transform* under) {
    MeshRenderer& part = Part(name, std::move(mesh), std::move(material), position, rotation, under);
    part.transform().SetLocalScale(scale);
    return part;
}

GameObject& FurnitureKit::Group(const std::string& name, Vec3 position, Quat rotation, Transform* under) {
    GameObject& o = _scene.CreateObject(name, under ? under : &_root);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalRotation(rotation);
    return o;
}

MaterialPtr FurnitureKit::Paint(const std::string& name, Color color, float smoothness) {
    MaterialPtr m = MakeMaterial(name, color);
    m->SetSmoothness(smoothness);
    return m;
}

MaterialPtr FurnitureKit::Textured(const std::string& name, TexturePtr texture, float smoothness) {
    MaterialPtr m = Paint(name, Color::White(), smoothness);
    m->SetTexture(std::move(texture));
    return m;
}

MaterialPtr FurnitureKit::Glass(const std::string& name, Color tint, float opacity) {
    // The opacity becomes the alpha, and the tint's own alpha is dropped.
    MaterialPtr m = MakeMaterial(name, {tint.r, tint.g, tint.b, opacity});
    m->SetTransparent(true);
    m->SetSmoothness(0.95f);
    return m;
}

// In the camera's axes each corner bounds the camera's offset across the view and how far back it stands;
// the nearest place that keeps every corner inside centres the box on both axes.
OverviewPose FurnitureKit::Frame(Vec3 min, Vec3 max, float pitch, float fieldOfView) {
    const Quat rotation = Quat::Euler(pitch, 0, 0);
    const Quat toView = rotation.Inverse();
    const float tanY = std::tan(fieldOfView * kDeg2Rad * 0.5f) * kFill, tanX = tanY * kAspect;
    const Vec3 centre = (min + max) * 0.5f;
    float upX = -1e9f, lowX = 1e9f, upY = -1e9f, lowY = 1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose max over min for x, y and z, so corner 5 is (max.x, min.y,
        // max.z).
        Vec3 c{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        Vec3 v = toView * (c - centre);
        // A corner stays inside the right edge while offset.x + tanX * back >= v.x - tanX * v.z;
        // the left edge mirrors this, and the tightest corner sets each limit.
        upX = std::max(upX, v.x - tanX * v.z);
        lowX = std::min(lowX, v.x + tanX * v.z);
        upY = std::max(upY, v.y - tanY * v.z);
        lowY = std::min(lowY, v.y + tanY * v.z);
    }
    // The more demanding axis decides. A cube of side 2 at pitch 0 and 40 degrees needs 6.55 for
    // its width and 4.12 for its height, so back is 6.55.
    float back = std::max((upX - lowX) / (2 * tanX), (upY - lowY) / (2 * tanY));
    Vec3 offset{(upX + lowX) * 0.5f, (upY + lowY) * 0.5f, -back};
    return {centre + rotation * offset, rotation, fieldOfView};
}

}  // namespace Pegloom
