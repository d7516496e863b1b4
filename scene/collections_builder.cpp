#include "scene/collections_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering.h"
#include "platform/virtual_cameras.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"

namespace Pegloom {

namespace {

// Soft tints, one per collection, so the boards tell apart until they are dressed.
const Color kTints[Common::kCollectionTypeCount] = {
    Color::Hex(0xf1f5f9), Color::Hex(0xfde2e4), Color::Hex(0xe2ece9), Color::Hex(0xdfe7fd),
    Color::Hex(0xfff1e6), Color::Hex(0xf0efeb), Color::Hex(0xe9e4f0),
};

VirtualCamera& CameraLookingAt(Scene& scene, const std::string& name, Transform& parent, Vec3 from, Vec3 at,
                               float fieldOfView) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.SetActive(false);
    o.transform().SetPosition(from);
    o.transform().LookAt(at);
    auto& camera = o.AddComponent<VirtualCamera>();
    camera.fieldOfView = fieldOfView;
    return camera;
}

std::vector<std::string> NamesOf(const Levels::LevelContent& content, Common::CollectionType type) {
    std::vector<std::string> names;
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            if (level->Collection() == type) names.push_back(level->LevelName());
    return names;
}

}  // namespace

CollectionsList& CollectionsBuilder::Build(Scene& scene, const Levels::LevelContent& content) {
    GameObject& root = scene.CreateObject("Collections");
    std::vector<Ref<CraftCollection>> collections;
    for (int t = 0; t < Common::kCollectionTypeCount; ++t) {
        auto type = static_cast<Common::CollectionType>(t);
        collections.emplace_back(&BuildCollection(scene, type, NamesOf(content, type), root.transform()));
    }
    return root.AddComponent<CollectionsList>(std::move(collections));
}

// The board stands upright at z = 0 facing -z; slots fill it row by row from the top left.
CraftCollection& CollectionsBuilder::BuildCollection(Scene& scene, Common::CollectionType type,
                                                     const std::vector<std::string>& itemNames,
                                                     Transform& parent) {
    const int t = static_cast<int>(type);
    GameObject& object = scene.CreateObject(std::string(Common::CollectionTypeName(type)), &parent);
    const Vec3 centre{kFirstX + kSpacing * static_cast<float>(t), 0, 0};
    object.transform().SetPosition(centre);
    const int rows = std::max(1, static_cast<int>((itemNames.size() + kSlotsPerRow - 1) / kSlotsPerRow));
    const float width = kSlotPitch * kSlotsPerRow + 0.6f,
                height = kSlotPitch * static_cast<float>(rows) + 0.6f;

    GameObject& board = scene.CreateObject("Board", &object.transform());
    board.transform().SetLocalPosition({0, 0, 0.15f});
    // Lit from behind by the scene's sun, so drawn flat in its tint until the collections are dressed.
    MaterialPtr tint = MakeMaterial("Collection Board", kTints[t]);
    tint->SetUnlit(true);
    board.AddComponent<MeshRenderer>(Primitives::RoundedBox({width, height, 0.3f}, 0.12f), tint);

    for (std::size_t i = 0; i < itemNames.size(); ++i) {
        int row = static_cast<int>(i) / kSlotsPerRow, column = static_cast<int>(i) % kSlotsPerRow;
        Vec3 local{kSlotPitch * (static_cast<float>(column) - (kSlotsPerRow - 1) * 0.5f),
                   kSlotPitch * ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(row)), -0.05f};
        GameObject& slot = scene.CreateObject(itemNames[i], &object.transform());
        slot.transform().SetLocalPosition(local);
        GameObject& placeholder = scene.CreateObject("Placeholder", &slot.transform());
        Vec3 at = slot.transform().Position();
        VirtualCamera& close =
            CameraLookingAt(scene, "Camera", slot.transform(), at + Vec3{0, 0.3f, -3.6f}, at, 40);
        slot.AddComponent<CraftItemPosition>(&close, &placeholder.transform());
    }
    float distance = std::max(width, height) * 1.25f + 2;
    VirtualCamera& overview = CameraLookingAt(scene, "Overview Camera", object.transform(),
                                              centre + Vec3{0, 0.6f, -distance}, centre, 50);
    return object.AddComponent<CraftCollection>(type, &overview);
}

}  // namespace Pegloom
