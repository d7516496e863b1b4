#include "scene/collections_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering.h"
#include "platform/virtual_cameras.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"

namespace Pegloom {

namespace {

// Soft tints, one per collection, so the boards tell apart until they are dressed; none the backdrop's pink.
const Color kTints[Common::kCollectionTypeCount] = {
    Color::Hex(0xf1f5f9), Color::Hex(0xe7f2dc), Color::Hex(0xe2ece9), Color::Hex(0xdfe7fd),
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

CollectionsBuilder::Items ItemsOf(const Levels::LevelContent& content, Common::CollectionType type) {
    CollectionsBuilder::Items items;
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            if (level->Collection() == type) items.levels.push_back(level->LevelName());
    for (const Levels::LevelContent::DecorEntry& entry : content.Decor())
        if (entry.collection == type) items.decor.push_back(entry.name);
    return items;
}

int RowsFor(std::size_t count) {
    return static_cast<int>((count + CollectionsBuilder::kSlotsPerRow - 1) /
                            CollectionsBuilder::kSlotsPerRow);
}

// Across the row, centred on the board.
float ColumnX(std::size_t index) {
    int column = static_cast<int>(index) % CollectionsBuilder::kSlotsPerRow;
    return CollectionsBuilder::kSlotPitch *
           (static_cast<float>(column) - (CollectionsBuilder::kSlotsPerRow - 1) * 0.5f);
}

}  // namespace

CollectionsList& CollectionsBuilder::Build(Scene& scene, const Levels::LevelContent& content) {
    GameObject& root = scene.CreateObject("Collections");
    std::vector<Ref<CraftCollection>> collections;
    for (int t = 0; t < Common::kCollectionTypeCount; ++t) {
        auto type = static_cast<Common::CollectionType>(t);
        collections.emplace_back(&BuildCollection(scene, type, ItemsOf(content, type), root.transform()));
    }
    return root.AddComponent<CollectionsList>(std::move(collections));
}

// The board stands upright at z = 0 facing -z; level slots fill it row by row from the top left, decor
// slots the rows below them, each row of decor on a shelf.
CraftCollection& CollectionsBuilder::BuildCollection(Scene& scene, Common::CollectionType type,
                                                     const Items& items, Transform& parent) {
    const int t = static_cast<int>(type);
    GameObject& object = scene.CreateObject(std::string(Common::CollectionTypeName(type)), &parent);
    const int levelRows = std::max(1, RowsFor(items.levels.size())), decorRows = RowsFor(items.decor.size());
    const float gap = decorRows > 0 ? kDecorGap : 0;
    const float width = kSlotPitch * kSlotsPerRow + 0.6f,
                height = kSlotPitch * static_cast<float>(levelRows + decorRows) + gap * 2 + 0.6f;
    const Vec3 centre{kFirstX + kSpacing * static_cast<float>(t), kStandY + height * 0.5f, 0};
    object.transform().SetPosition(centre);
    // The middle of the top row, and of the first row of decor.
    const float top = height * 0.5f - 0.3f - kSlotPitch * 0.5f,
                firstShelf = top - kSlotPitch * static_cast<float>(levelRows) - gap;

    GameObject& board = scene.CreateObject("Board", &object.transform());
    board.transform().SetLocalPosition({0, 0, 0.15f});
    // Lit from behind by the scene's sun, so drawn flat in its tint until the collections are dressed.
    MaterialPtr tint = MakeMaterial("Collection Board", kTints[t]);
    tint->SetUnlit(true);
    board.AddComponent<MeshRenderer>(Primitives::RoundedBox({width, height, 0.3f}, 0.12f), tint);

    for (std::size_t i = 0; i < items.levels.size(); ++i) {
        float y = top - kSlotPitch * static_cast<float>(static_cast<int>(i) / kSlotsPerRow);
        BuildSlot(scene, items.levels[i], {ColumnX(i), y, -0.05f}, {0, 0.3f, -3.6f}, object.transform());
    }
    MaterialPtr wood = MakeMaterial("Shelf", Color::Hex(0xfdf0d5));
    wood->SetSmoothness(0.15f);
    for (int row = 0; row < decorRows; ++row) {
        float y = firstShelf - kSlotPitch * static_cast<float>(row);
        GameObject& shelf = scene.CreateObject("Shelf", &object.transform());
        shelf.transform().SetLocalPosition({0, y - 0.5f - 0.04f, -kDecorDepth});
        shelf.AddComponent<MeshRenderer>(
            Primitives::RoundedBox({width - 0.3f, 0.08f, kDecorDepth * 2}, 0.03f), wood);
    }
    for (std::size_t i = 0; i < items.decor.size(); ++i) {
        float y = firstShelf - kSlotPitch * static_cast<float>(static_cast<int>(i) / kSlotsPerRow);
        // A little closer and from higher up, onto the shelf.
        BuildSlot(scene, items.decor[i], {ColumnX(i), y, -kDecorDepth}, {0, 0.6f, -3.0f}, object.transform());
    }
    return object.AddComponent<CraftCollection>(type,
                                                &BuildOverview(scene, object.transform(), {width, height}));
}

// Framed on the board's corners, so the whole board fits the width of a portrait screen of any shape.
VirtualCamera& CollectionsBuilder::BuildOverview(Scene& scene, Transform& collection, Vec2 board) {
    Vec3 centre = collection.Position();
    VirtualCamera& overview =
        CameraLookingAt(scene, "Overview Camera", collection,
                        centre + Vec3{0, 1.2f, -std::max(board.x, board.y) * 2}, centre, 50);
    auto& group = overview.gameObject().AddComponent<CameraTargetGroup>();
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        GameObject& mark = scene.CreateObject("Frame Corner", &collection);
        mark.transform().SetLocalPosition({corner.x * board.x * 0.5f, corner.y * board.y * 0.5f, 0});
        group.targets.push_back({&mark.transform(), 1, 0.2f});
    }
    overview.framing = &group;
    overview.framingSettings.margin = kOverviewMargin;
    return overview;
}

void CollectionsBuilder::BuildSlot(Scene& scene, const std::string& name, Vec3 local, Vec3 eye,
                                   Transform& collection) {
    GameObject& slot = scene.CreateObject(name, &collection);
    slot.transform().SetLocalPosition(local);
    GameObject& placeholder = scene.CreateObject("Placeholder", &slot.transform());
    Vec3 at = slot.transform().Position();
    VirtualCamera& close = CameraLookingAt(scene, "Camera", slot.transform(), at + eye, at, 40);
    slot.AddComponent<CraftItemPosition>(&close, &placeholder.transform());
}

}  // namespace Pegloom
