#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "scene/collection_furniture.h"
#include "scene/collections_builder.h"
#include "scene/furniture/slot_rows.h"
#include "scene/room_builder.h"
#include "support/gpu_world.h"

using namespace Pegloom;
using Common::CollectionType;

namespace {

constexpr float kHalf = CollectionFurniture::kPieceSize * 0.5f;
// Finished pieces are flat; this is thicker than any of them.
constexpr float kHalfThickness = 0.1f;
// Small and full collections, and one past the usual size, where the furniture grows.
constexpr int kCounts[] = {1, 2, 4, 7, 12, 15};

std::string Name(CollectionType type, int count) {
    return std::string(Common::CollectionTypeName(type)) + " with " + std::to_string(count);
}

// A piece in a slot as a thin box: centre, axes and half extents.
struct Piece {
    Vec3 centre;
    Vec3 axes[3];
    float half[3];
};

Piece PieceIn(const FurniturePose& slot) {
    return {slot.position,
            {slot.rotation * Vec3::Right(), slot.rotation * Vec3::Up(), slot.rotation * Vec3::Forward()},
            {kHalf, kHalf, kHalfThickness}};
}

// Separating axes: two boxes overlap when no face normal nor edge cross product keeps them apart.
bool Overlap(const Piece& a, const Piece& b) {
    std::vector<Vec3> axes(a.axes, a.axes + 3);
    axes.insert(axes.end(), b.axes, b.axes + 3);
    for (const Vec3& u : a.axes)
        for (const Vec3& v : b.axes)
            if (Vec3 c = Cross(u, v); c.SqrLength() > 1e-6f) axes.push_back(c.Normalized());
    const Vec3 between = b.centre - a.centre;
    for (const Vec3& axis : axes) {
        float reach = 0;
        for (int i = 0; i < 3; ++i)
            reach +=
                a.half[i] * std::fabs(Dot(a.axes[i], axis)) + b.half[i] * std::fabs(Dot(b.axes[i], axis));
        if (std::fabs(Dot(between, axis)) >= reach - 1e-4f) return false;
    }
    return true;
}

std::vector<Vec3> FaceCorners(const FurniturePose& slot, float half = kHalf) {
    std::vector<Vec3> corners;
    for (float x : {-half, half})
        for (float y : {-half, half}) corners.push_back(slot.position + slot.rotation * Vec3{x, y, 0});
    return corners;
}

TEST(SlotRows, FillsAsFewRowsAsHoldThePiecesFullerRowsFirstEachCentred) {
    using Cell = SlotRows::Cell;
    const struct {
        int count, columns, minRows, rows;
        std::vector<Cell> cells;
    } cases[] = {
        {1, 3, 4, 4, {{0, 0}}},
        {4, 3, 4, 4, {{0, -0.5f}, {0, 0.5f}, {1, -0.5f}, {1, 0.5f}}},
        {7, 3, 4, 4, {{0, -1}, {0, 0}, {0, 1}, {1, -0.5f}, {1, 0.5f}, {2, -0.5f}, {2, 0.5f}}},
        // Spread evenly over the rows it needs, not four and a lone one.
        {5, 4, 3, 3, {{0, -1}, {0, 0}, {0, 1}, {1, -0.5f}, {1, 0.5f}}},
        {14, 3, 4, 5, {{4, -0.5f}, {4, 0.5f}}},  // the last two of five rows
        {0, 3, 4, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.columns) + " columns");
        SlotRows rows(c.count, c.columns, c.minRows);
        EXPECT_EQ(rows.Rows(), c.rows);
        const int first = c.count - static_cast<int>(c.cells.size());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            Cell got = rows.At(first + static_cast<int>(i));
            EXPECT_EQ(got.row, c.cells[i].row) << i;
            EXPECT_FLOAT_EQ(got.column, c.cells[i].column) << i;
        }
    }
}

TEST(CollectionFurniture, PiecesInTheirSlotsNeverOverlap) {
    for (int t = 0; t < Common::kCollectionTypeCount; ++t)
        for (int count : kCounts) {
            const auto type = static_cast<CollectionType>(t);
            SCOPED_TRACE(Name(type, count));
            std::vector<Piece> pieces;
            for (int i = 0; i < count; ++i)
                pieces.push_back(PieceIn(CollectionFurniture::Slot(type, i, count)));
            for (int i = 0; i < count; ++i)
                for (int j = i + 1; j < count; ++j)
                    EXPECT_FALSE(Overlap(pieces[i], pieces[j])) << i << " and " << j;
        }
}

TEST(CollectionFurniture, TheOverviewOfAPortraitPhoneSeesEverySlotFaceOn) {
    Loom::World world;
    auto& camera = world.scene().CreateObject("Camera").AddComponent<Loom::Camera>();
    camera.target = std::make_shared<Loom::RenderTexture>(1080, 1920);
    for (int t = 0; t < Common::kCollectionTypeCount; ++t)
        for (int count : kCounts) {
            const auto type = static_cast<CollectionType>(t);
            SCOPED_TRACE(Name(type, count));
            const OverviewPose view = CollectionFurniture::Overview(type, count);
            camera.transform().SetPositionAndRotation(view.position, view.rotation);
            camera.fieldOfView = view.fieldOfView;
            for (int i = 0; i < count; ++i) {
                const FurniturePose slot = CollectionFurniture::Slot(type, i, count);
                for (Vec3 corner : FaceCorners(slot)) {
                    Vec3 screen = camera.WorldToScreenPoint(corner);
                    EXPECT_GT(screen.z, camera.nearClip) << i;
                    EXPECT_GE(screen.x, 0) << i;
                    EXPECT_LE(screen.x, 1080) << i;
                    EXPECT_GE(screen.y, 0) << i;
                    EXPECT_LE(screen.y, 1920) << i;
                }
                // The picture side, not the back, is towards the camera.
                const Vec3 face = slot.rotation * Vec3::Back();
                EXPECT_GT(Dot(face, (view.position - slot.position).Normalized()), 0.3f) << i;
            }
        }
}

// Every overview stands over the room's floor and sees nothing but the room: each corner of its view meets
// the floor or the wall within the room's bounds, so the backdrop never shows at the edges.
TEST(CollectionFurniture, EveryOverviewStandsOverTheFloorAndSeesOnlyTheRoom) {
    const RoomBuilder::Bays bays{CollectionsBuilder::kFirstX, CollectionsBuilder::kSpacing,
                                 Common::kCollectionTypeCount};
    const float left = bays.firstX - bays.spacing * 0.5f,
                right = bays.firstX + bays.spacing * (static_cast<float>(bays.count) - 0.5f);
    Loom::World world;
    auto& camera = world.scene().CreateObject("Camera").AddComponent<Loom::Camera>();
    camera.target = std::make_shared<Loom::RenderTexture>(1080, 1920);
    for (int t = 0; t < Common::kCollectionTypeCount; ++t)
        for (int count : {1, 12, 15}) {
            const auto type = static_cast<CollectionType>(t);
            SCOPED_TRACE(Name(type, count));
            const OverviewPose view = CollectionFurniture::Overview(type, count);
            const Vec3 at = Vec3{bays.firstX + bays.spacing * static_cast<float>(t), 0, 0} + view.position;
            // Over the floor, in front of the wall.
            EXPECT_LT(at.z, 0);
            EXPECT_GT(at.z, -RoomBuilder::kDepth);
            EXPECT_GT(at.y, 0);
            camera.transform().SetPositionAndRotation(at, view.rotation);
            camera.fieldOfView = view.fieldOfView;
            for (Vec2 corner : {Vec2{0, 0}, Vec2{1080, 0}, Vec2{0, 1920}, Vec2{1080, 1920}}) {
                const Loom::Ray ray = camera.ScreenPointToRay(corner);
                // The nearer of the wall's plane and the floor's.
                float toWall = ray.direction.z > 1e-6f ? -ray.origin.z / ray.direction.z : 1e9f;
                float toFloor = ray.direction.y < -1e-6f ? -ray.origin.y / ray.direction.y : 1e9f;
                const float distance = std::min(toWall, toFloor);
                ASSERT_LT(distance, 1e8f) << corner.x << ", " << corner.y;
                const Vec3 hit = ray.origin + ray.direction * distance;
                EXPECT_GE(hit.x, left);
                EXPECT_LE(hit.x, right);
                EXPECT_LE(hit.y, RoomBuilder::kWallHeight + 1e-3f);
                EXPECT_GE(hit.z, -RoomBuilder::kDepth - 1e-3f);
            }
        }
}

// Nothing of the furniture may stand in front of a piece: drawn alone in a loud colour over the furniture,
// most of each piece's face shows.
class FurnitureVisibilityTest : public LoomTest::GpuWorldTest {
protected:
    // Each type far from the others, so only its own furniture is in view.
    GameObject& Furnished(CollectionType type, int count, int pieceSlots) {
        GameObject& holder = world.scene().CreateObject("Collection");
        holder.transform().SetPosition({200.0f * static_cast<float>(type), 0, 0});
        CollectionFurniture::Build(world.scene(), holder.transform(), type, count, pieceSlots);
        return holder;
    }
    // Pixels that change clearly between the two frames.
    static int Shown(const Loom::Bitmap& with, const Loom::Bitmap& without) {
        int shown = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color a = with.At(x, y), b = without.At(x, y);
                if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f) ++shown;
            }
        return shown;
    }
    // The screen area of a face from its corners in the order FaceCorners gives them.
    static float Area(const Loom::Camera& camera, std::vector<Vec3> c) {
        for (Vec3& p : c) p = camera.WorldToScreenPoint(p);
        const Vec3 round[] = {c[0], c[1], c[3], c[2]};
        float area = 0;
        for (int k = 0; k < 4; ++k)
            area += round[k].x * round[(k + 1) % 4].y - round[(k + 1) % 4].x * round[k].y;
        return std::fabs(area) * 0.5f;
    }
};

TEST_F(FurnitureVisibilityTest, EveryPieceShowsOverTheFurnitureInFrontOfIt) {
    constexpr int kCount = 12;
    Loom::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0}, Color::Hex(0x202020));
    auto mesh =
        Loom::Primitives::Box({CollectionFurniture::kPieceSize, CollectionFurniture::kPieceSize, 0.2f});
    auto loud = Unlit(Color(1, 0, 1, 1));
    for (int t = 0; t < Common::kCollectionTypeCount; ++t) {
        const auto type = static_cast<CollectionType>(t);
        SCOPED_TRACE(Name(type, kCount));
        GameObject& holder = Furnished(type, kCount, kCount);
        std::vector<GameObject*> pieces;
        for (int i = 0; i < kCount; ++i) {
            const FurniturePose slot = CollectionFurniture::Slot(type, i, kCount);
            GameObject& piece = world.scene().CreateObject("Piece", &holder.transform());
            piece.transform().SetLocalPosition(slot.position);
            piece.transform().SetLocalRotation(slot.rotation);
            piece.AddComponent<Loom::MeshRenderer>(mesh, loud);
            piece.SetActive(false);
            pieces.push_back(&piece);
        }
        const OverviewPose view = CollectionFurniture::Overview(type, kCount);
        camera.transform().SetPositionAndRotation(holder.transform().Position() + view.position,
                                                  view.rotation);
        camera.fieldOfView = view.fieldOfView;
        const Loom::Bitmap without = Frame();
        for (int i = 0; i < kCount; ++i) {
            pieces[static_cast<std::size_t>(i)]->SetActive(true);
            const Loom::Bitmap with = Frame();
            pieces[static_cast<std::size_t>(i)]->SetActive(false);
            const int shown = Shown(with, without);
            FurniturePose slot = CollectionFurniture::Slot(type, i, kCount);
            slot.position += holder.transform().Position();
            const float area = Area(camera, FaceCorners(slot));
            EXPECT_GT(static_cast<float>(shown), 0.7f * area)
                << "piece " << i << ": " << shown << " of " << area;
        }
        holder.SetActive(false);
    }
}

// The slots after the pieces are left bare for decor, their surface on the outside of the furniture: a
// flat card lying on it, as a magnet or a saucer does, shows almost whole to a camera in front of it and a
// little above, as the slot's close-up stands. A picture frame left at the slot, or a surface inside the
// furniture, would hide it.
TEST_F(FurnitureVisibilityTest, DecorSlotsAreBareAndOnTheOutside) {
    constexpr int kCount = 10, kPieces = 6;
    constexpr float kCard = 1.2f;
    Loom::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0}, Color::Hex(0x202020));
    camera.fieldOfView = 40;
    auto card = Loom::Primitives::Box({kCard, kCard, 0.08f});
    auto loud = Unlit(Color(1, 0, 1, 1));
    for (int t = 0; t < Common::kCollectionTypeCount; ++t) {
        const auto type = static_cast<CollectionType>(t);
        SCOPED_TRACE(Name(type, kCount));
        GameObject& holder = Furnished(type, kCount, kPieces);
        GameObject& probe = world.scene().CreateObject("Card", &holder.transform());
        probe.AddComponent<Loom::MeshRenderer>(card, loud);
        for (int i = kPieces; i < kCount; ++i) {
            const FurnitureSurface surface = CollectionFurniture::Surface(type, i, kCount);
            const Vec3 n = surface.normal;
            EXPECT_NEAR(n.Length(), 1, 1e-4f) << i;
            // Its thin side along the normal, a hair off the surface.
            const Vec3 up = std::fabs(n.y) > 0.5f ? Vec3::Back() : Vec3::Up();
            FurniturePose pose{surface.point + n * 0.06f, Quat::LookRotation(-n, up)};
            probe.transform().SetLocalPosition(pose.position);
            probe.transform().SetLocalRotation(pose.rotation);
            const Vec3 at = holder.transform().Position() + pose.position;
            camera.transform().SetPosition(at + Vec3{0, 2, -6.8f});
            camera.transform().LookAt(at);
            probe.SetActive(false);
            const Loom::Bitmap without = Frame();
            probe.SetActive(true);
            const Loom::Bitmap with = Frame();
            const int shown = Shown(with, without);
            const float area = Area(camera, FaceCorners({at, pose.rotation}, kCard * 0.5f));
            EXPECT_GT(static_cast<float>(shown), 0.8f * area)
                << "slot " << i << ": " << shown << " of " << area;
        }
        holder.SetActive(false);
    }
}

}  // namespace
