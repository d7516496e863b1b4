#include "scene/furniture/mannequin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/furniture/slot_rows.h"

namespace Pegloom {

namespace {

// The torso: its bottom, where the badges start above it, the rounded shoulders and how flat it is
// front to back.
constexpr float kBottom = 4.3f, kBadgesFrom = 0.9f, kShoulder = 1.9f, kDepth = 0.58f, kNeck = 1.3f;
// Its axis stands this far out from the wall.
constexpr float kAxis = 4.2f;
constexpr float kBust = 4.55f;
// The torso's frame in the furniture's.
constexpr Vec3 kTorso{0, kBottom, -kAxis};

float TorsoHeight(int count) {
    const float rows = static_cast<float>(SlotRows(count, Mannequin::kColumns, Mannequin::kMinRows).Rows());
    return kBadgesFrom + rows * Mannequin::kPitchY + kShoulder + 0.4f;
}

// The torso's half width at height y above its bottom: hips, waist and bust, then round shoulders.
float Radius(float y, float height) {
    const float body = height - kShoulder;
    if (y >= body) {
        const float s = std::min(1.0f, (y - body) / kShoulder);
        return kNeck + (4.4f - kNeck) * std::sqrt(std::max(0.0f, 1 - s * s));
    }
    static constexpr float keys[][2] = {{0, 3.9f}, {0.15f, 4.5f}, {0.45f, 4.0f}, {0.78f, kBust}, {1, 4.4f}};
    const float f = std::clamp(y / body, 0.0f, 1.0f);
    int k = 0;
    while (k < 3 && f > keys[k + 1][0]) ++k;
    const float t = (f - keys[k][0]) / (keys[k + 1][0] - keys[k][0]);
    const float smooth = (1 - std::cos(t * FurnitureKit::kPi)) * 0.5f;
    return keys[k][1] + (keys[k + 1][1] - keys[k][1]) * smooth;
}

// Inside the torso, in its own frame (axis at the origin, y from its bottom).
bool Inside(Vec3 p, float height) {
    if (p.y < 0 || p.y > height) return false;
    const float a = Radius(p.y, height), b = a * kDepth;
    return (p.x / a) * (p.x / a) + (p.z / b) * (p.z / b) < 1;
}

// The torso's front at (x, y) in its frame, and the outward normal there.
FurnitureSurface Front(float x, float y, float height) {
    const float a = Radius(y, height), b = a * kDepth;
    const float z = -b * std::sqrt(std::max(0.0f, 1 - (x / a) * (x / a)));
    return {{x, y, z}, Vec3{x / (a * a), 0, z / (b * b)}.Normalized()};
}

// The badge's pose in the torso's frame: on the front, turned with the surface, and out far enough that
// no part of it sinks into the body.
FurniturePose Badge(float x, float y, float height) {
    const FurnitureSurface front = Front(x, y, height);
    const Vec3 normal = front.normal, surface = front.point;
    const Quat rotation = Quat::LookRotation(-normal);
    float out = 0.12f;
    auto sinks = [&](float d) {
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f})
                if (Inside(surface + normal * d + rotation * Vec3{sx, sy, 0.1f}, height)) return true;
        return false;
    };
    while (sinks(out) && out < 3) out += 0.04f;
    return {surface + normal * out, rotation};
}

// Where slot `index` is on the torso's front, across and up from its bottom.
Vec2 Place(int index, int count) {
    const SlotRows rows(count, Mannequin::kColumns, Mannequin::kMinRows);
    const SlotRows::Cell cell = rows.At(index);
    return {cell.column * Mannequin::kPitchX,
            kBadgesFrom + (static_cast<float>(rows.Rows() - cell.row) - 0.5f) * Mannequin::kPitchY};
}

MeshPtr TorsoMesh(float height) {
    std::vector<Vec2> profile = {{0, 0}, {Radius(0, height) - 0.2f, 0}, {Radius(0, height) - 0.2f, 0}};
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        const float y = height * static_cast<float>(i) / kSteps;
        profile.push_back({Radius(y, height), y});
    }
    profile.push_back({kNeck, height});
    profile.push_back({0, height});
    return Primitives::Lathe(profile, 48);
}

}  // namespace

void Mannequin::Build(FurnitureKit& kit, int count, int pieces) {
    const float height = TorsoHeight(count);
    MaterialPtr fabric = FurnitureKit::Paint("Linen", Color::Hex(0xf4cdbf), 0.08f);
    MaterialPtr wood = FurnitureKit::Paint("Walnut", Color::Hex(0xb07d55), 0.5f);
    MaterialPtr ribbon = FurnitureKit::Paint("Ribbon", Color::Hex(0xe0909e), 0.35f);

    kit.Part("Base",
             Primitives::Lathe(
                 {{0, 0}, {2.3f, 0}, {2.3f, 0}, {2.25f, 0.25f}, {1.7f, 0.5f}, {0.6f, 0.75f}, {0, 0.8f}}),
             wood, {0, 0, -kAxis});
    kit.Part("Pole", Primitives::Cylinder(0.22f, kBottom, 20), wood, {0, kBottom * 0.5f + 0.4f, -kAxis});
    GameObject& torso = kit.Group("Torso", kTorso);
    kit.Scaled("Body", TorsoMesh(height), fabric, {}, {1, 1, kDepth}, Quat::Identity(), &torso.transform());
    kit.Scaled("Hem", Primitives::RoundedCylinder(Radius(0, height) + 0.05f, 0.3f, 0.12f, 48), wood,
               {0, 0.05f, 0}, {1, 1, kDepth}, Quat::Identity(), &torso.transform());
    // The narrowest place of the body, below the bust.
    const float waist = 0.45f * (height - kShoulder);
    kit.Scaled("Ribbon",
               Primitives::Tube(Radius(waist, height) + 0.06f, Radius(waist, height) - 0.3f, 0.32f, 0.1f, 48),
               ribbon, {0, waist, 0}, {1, 1, kDepth}, Quat::Identity(), &torso.transform());
    kit.Part("Neck Cap", Primitives::RoundedCylinder(kNeck + 0.15f, 0.35f, 0.12f, 32), wood,
             {0, height + 0.1f, 0}, Quat::Identity(), &torso.transform());
    kit.Part("Finial", Primitives::Sphere(0.42f), wood, {0, height + 0.6f, 0}, Quat::Identity(),
             &torso.transform());

    // Each badge hangs from a pin with a bright head.
    const MaterialPtr heads[] = {FurnitureKit::Paint("Pin", Color::Hex(0xf25f7a), 0.8f),
                                 FurnitureKit::Paint("Pin", Color::Hex(0x4fa3e0), 0.8f),
                                 FurnitureKit::Paint("Pin", Color::Hex(0xf2c14e), 0.8f),
                                 FurnitureKit::Paint("Pin", Color::Hex(0x59c38b), 0.8f)};
    auto pin = Primitives::Sphere(0.14f, 10, 16);
    for (int i = 0; i < pieces; ++i) {
        FurniturePose p = Slot(i, count);
        kit.Part("Pin", pin, heads[i % 4], p.position + p.rotation * Vec3{0, 0.8f, -0.16f});
    }
}

FurniturePose Mannequin::Slot(int index, int count) {
    const Vec2 at = Place(index, count);
    FurniturePose badge = Badge(at.x, at.y, TorsoHeight(count));
    badge.position = badge.position + kTorso;
    return badge;
}

FurnitureSurface Mannequin::Surface(int index, int count) {
    const Vec2 at = Place(index, count);
    FurnitureSurface front = Front(at.x, at.y, TorsoHeight(count));
    front.point = front.point + kTorso;
    return front;
}

OverviewPose Mannequin::Overview(int count) {
    const float top = kBottom + TorsoHeight(count) + 1.1f;
    return FurnitureKit::Frame({-kBust, 0, -kAxis - kBust * kDepth - 1},
                               {kBust, top, -kAxis + kBust * kDepth}, 6, 40);
}

}  // namespace Pegloom
