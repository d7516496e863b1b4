#include "scene/collections_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering.h"
#include "platform/virtual_cameras.h"
#include "scene/collection_furniture.h"
#include "scene/decor_templates.h"
#include "scene/room_builder.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"

namespace Pegloom {

namespace {

CollectionsBuilder::Items ItemsOf(const Levels::LevelContent& content, Common::CollectionType type) {
    CollectionsBuilder::Items items;
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            if (level->Collection() == type) items.levels.push_back(level->LevelName());
    for (const Levels::LevelContent::DecorEntry& entry : content.Decor())
        if (entry.collection == type) items.decor.push_back(entry);
    return items;
}

// Where a camera of the given lens sees the edges of its view at `distance` ahead: framing on these four
// points keeps that view's width on a taller screen, as a phone-shaped one shows it.
std::vector<Vec3> ViewEdges(const Transform& camera, float fieldOfView, float aspect, float distance) {
    float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad) * distance, halfWidth = halfHeight * aspect;
    Vec3 centre = camera.Position() + camera.Forward() * distance;
    Vec3 right = camera.Right() * halfWidth, up = camera.Up() * halfHeight;
    return {centre - right, centre + right, centre - up, centre + up};
}

// How decor rests at its slot: the placeholder's pose in the slot, which stands at the middle of the box
// the model fills, and that box's half size, both in the furniture's frame.
struct Resting {
    FurniturePose hold;
    Vec3 half;
    bool onLedge = false;
};

// Upright, on a ledge when the upright surface gives standing decor one, or else tipped back against it by
// its base, as a hat hangs on a pin.
Resting RestingOf(const DecorTemplates::Extent& extent, const FurnitureSurface& surface) {
    constexpr float kTip = 50 * kDeg2Rad;
    const Vec3 n = surface.normal;
    const bool upright = std::fabs(n.y) < 0.5f;
    Resting rest;
    rest.onLedge = extent.standing && upright && surface.ledge;
    if (extent.standing && upright && !surface.ledge)
        rest.hold.rotation = Quat::LookRotation(Vec3::Up() * std::sin(kTip) - n * std::cos(kTip),
                                                Vec3::Up() * std::cos(kTip) + n * std::sin(kTip));
    Vec3 lo = Vec3::One() * 1e9f, hi = Vec3::One() * -1e9f;
    for (float x : {extent.min.x, extent.max.x})
        for (float y : {extent.min.y, extent.max.y})
            for (float z : {extent.min.z, extent.max.z}) {
                const Vec3 p = rest.hold.rotation * Vec3{x, y, z} * (1 / CollectionsBuilder::kFurnitureScale);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
    rest.hold.position = -(lo + hi) * 0.5f;
    rest.half = (hi - lo) * 0.5f;
    return rest;
}

}  // namespace

CollectionsList& CollectionsBuilder::Build(Scene& scene, const Levels::LevelContent& content) {
    GameObject& room = RoomBuilder::Build(
        scene, nullptr,
        {kFirstX / kFurnitureScale, kSpacing / kFurnitureScale, Common::kCollectionTypeCount});
    room.transform().SetPosition({0, kFloorY, 0});
    room.transform().SetLocalScale(Vec3::One() * kFurnitureScale);
    GameObject& root = scene.CreateObject("Collections");
    std::vector<Ref<CraftCollection>> collections;
    for (int t = 0; t < Common::kCollectionTypeCount; ++t) {
        auto type = static_cast<Common::CollectionType>(t);
        collections.emplace_back(&BuildCollection(scene, type, ItemsOf(content, type), root.transform()));
    }
    return root.AddComponent<CollectionsList>(std::move(collections));
}

CraftCollection& CollectionsBuilder::BuildCollection(Scene& scene, Common::CollectionType type,
                                                     const Items& items, Transform& parent) {
    const int t = static_cast<int>(type);
    GameObject& object = scene.CreateObject(std::string(Common::CollectionTypeName(type)), &parent);
    object.transform().SetPosition({kFirstX + kSpacing * static_cast<float>(t), kFloorY, 0});
    object.transform().SetLocalScale(Vec3::One() * kFurnitureScale);
    const int levels = static_cast<int>(items.levels.size());
    const int count = levels + static_cast<int>(items.decor.size());
    GameObject& furniture =
        CollectionFurniture::Build(scene, object.transform(), type, std::max(count, 1), levels);

    Vec3 sum{};
    for (int i = 0; i < count; ++i) {
        FurniturePose pose = CollectionFurniture::Slot(type, i, count);
        if (i < levels)
            BuildSlot(scene, items.levels[static_cast<std::size_t>(i)], pose, false, {}, object.transform());
        else
            pose = BuildDecorSlot(scene, items.decor[static_cast<std::size_t>(i - levels)],
                                  CollectionFurniture::Surface(type, i, count), object.transform(),
                                  furniture.transform());
        sum += pose.position;
    }
    Vec3 middle = count > 0 ? sum * (1.0f / static_cast<float>(count)) : Vec3{0, 4, 0};
    VirtualCamera& overview = BuildOverview(scene, object.transform(),
                                            CollectionFurniture::Overview(type, std::max(count, 1)), middle);
    return object.AddComponent<CraftCollection>(type, &overview);
}

// Placed as the furniture wants it seen on a phone-shaped screen, and framed so a taller one shows as much
// across.
VirtualCamera& CollectionsBuilder::BuildOverview(Scene& scene, Transform& collection,
                                                 const OverviewPose& pose, Vec3 lookAt) {
    GameObject& o = scene.CreateObject("Overview Camera", &collection);
    o.SetActive(false);
    o.transform().SetLocalPosition(pose.position);
    o.transform().SetLocalRotation(pose.rotation);
    auto& overview = o.AddComponent<VirtualCamera>();
    overview.fieldOfView = pose.fieldOfView;
    Vec3 at = collection.TransformPoint(lookAt);
    float distance = Dot(at - o.transform().Position(), o.transform().Forward());
    auto& group = o.AddComponent<CameraTargetGroup>();
    for (Vec3 edge : ViewEdges(o.transform(), pose.fieldOfView, 9.0f / 16.0f, distance)) {
        GameObject& mark = scene.CreateObject("Frame Edge", &collection);
        mark.transform().SetPosition(edge);
        group.targets.push_back({&mark.transform(), 1, 0});
    }
    overview.framing = &group;
    overview.framingSettings.margin = kOverviewMargin;
    return overview;
}

// The slot stands at the middle of the box the model fills, so its close-up frames the model; the box
// rests on the surface along its normal, and standing decor on an upright surface gets a ledge.
FurniturePose CollectionsBuilder::BuildDecorSlot(Scene& scene, const Levels::LevelContent::DecorEntry& decor,
                                                 const FurnitureSurface& surface, Transform& collection,
                                                 Transform& furniture) {
    // An unknown model is a catalogue fault, told where the catalogue is read; its slot rests a unit box.
    const Result<DecorTemplates::Extent> measured = DecorTemplates::Measure(decor.model);
    const DecorTemplates::Extent extent =
        measured ? *measured : DecorTemplates::Extent{Vec3::One() * -0.5f, Vec3::One() * 0.5f, false};
    const Resting rest = RestingOf(extent, surface);
    const Vec3 n = surface.normal, half = rest.half;
    // Clear of the surface by a hair, so the two never flicker.
    const float reach = std::fabs(n.x) * half.x + std::fabs(n.y) * half.y + std::fabs(n.z) * half.z + 0.02f;
    const Vec3 at = surface.point + n * reach;
    if (rest.onLedge)
        CollectionFurniture::BuildLedge(scene, furniture, {surface.point - Vec3{0, half.y, 0}, n},
                                        half.x * 2 + 0.5f, half.z * 2 + 0.4f);
    BuildSlot(scene, decor.name, {at}, true, rest.hold, collection);
    return {at};
}

void CollectionsBuilder::BuildSlot(Scene& scene, const std::string& name, FurniturePose pose, bool upright,
                                   FurniturePose hold, Transform& collection) {
    GameObject& slot = scene.CreateObject(name, &collection);
    slot.transform().SetLocalPosition(pose.position);
    if (!upright) slot.transform().SetLocalRotation(pose.rotation);
    GameObject& placeholder = scene.CreateObject("Placeholder", &slot.transform());
    placeholder.transform().SetLocalPosition(hold.position);
    placeholder.transform().SetLocalRotation(hold.rotation);
    // Pieces and decor keep their own size in the scaled furniture.
    placeholder.transform().SetLocalScale(Vec3::One() / kFurnitureScale);
    Vec3 at = slot.transform().Position();
    // In front of the piece's face (its -z), a little above it.
    Vec3 eye = slot.transform().Rotation() * Vec3{0, upright ? 1.0f : 0.35f, -3.4f};
    GameObject& cameraObject = scene.CreateObject("Camera", &slot.transform());
    cameraObject.SetActive(false);
    cameraObject.transform().SetPosition(at + eye);
    cameraObject.transform().LookAt(at);
    auto& close = cameraObject.AddComponent<VirtualCamera>();
    close.fieldOfView = 40;
    slot.AddComponent<CraftItemPosition>(&close, &placeholder.transform());
}

}  // namespace Pegloom
