#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crafting/board_cell.h"
#include "crafting/pegboard_base.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scene/bead_templates.h"
#include "support/crafting_world.h"
#include "support/gpu_world.h"

using namespace Loom;

namespace {

// A row of cells of pitch 1 on their pegboard under a camera straight above, lit as a sunny room: the first
// left empty, the others hinted, each in one colour.
class BoardLookTest : public LoomTest::GpuWorldTest {
protected:
    struct Hint {
        const char* name;
        unsigned rgb;
    };
    // White and cream were lost on a pale board; a dark and a mid-tone colour for the other end.
    static constexpr Hint kHints[] = {
        {"white", 0xffffff}, {"cream", 0xfff8e1}, {"dark brown", 0x3e2723}, {"grey blue", 0x90a4ae}};
    static constexpr int kCells = 5;

    Camera* camera = nullptr;
    std::vector<GameObject*> cells;

    void SetUp() override {
        GpuWorldTest::SetUp();
        Scene& scene = world.scene();
        GameObject& cellTemplate = Pegloom::BeadTemplates::BuildBoardCell(scene, 1);
        GameObject& baseTemplate = Pegloom::BeadTemplates::BuildBoardBase(scene);
        GameObject& sun = scene.CreateObject("Sun");
        sun.transform().SetEulerAngles({60, 30, 0});
        sun.AddComponent<Light>();
        scene.Instantiate(baseTemplate).GetComponent<Pegloom::PegboardBase>()->Fit(kCells, 1, 1);
        for (int i = 0; i < kCells; ++i) {
            cells.push_back(&scene.Instantiate(cellTemplate));
            cells.back()->transform().SetPosition({0, 0, static_cast<float>(i) - (kCells - 1) * 0.5f});
        }
        camera = &AddCamera({0, 5.5f, 0}, {0, 0, 0}, kRoom);
        camera->transform().SetEulerAngles({90, 0, 0});
    }

    // The hint's own colour as seen: the mean over points between the symbol and its ring.
    Color SeenAround(const Bitmap& frame, int cell) const {
        Color sum(0, 0, 0, 1);
        constexpr int kPoints = 8;
        for (int k = 0; k < kPoints; ++k) {
            float a = 6.2831853f * static_cast<float>(k) / kPoints;
            Vec3 at = cells[static_cast<std::size_t>(cell)]->transform().Position() +
                      Vec3{std::cos(a) * 0.27f, 0.02f, std::sin(a) * 0.27f};
            Vec3 s = camera->WorldToScreenPoint(at);
            Color c = frame.At(static_cast<int>(s.x), static_cast<int>(s.y));
            sum = Color(sum.r + c.r / kPoints, sum.g + c.g / kPoints, sum.b + c.b / kPoints, 1);
        }
        return sum;
    }
    static float Apart(Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    static constexpr Color kRoom{1.0f, 0.98f, 0.94f, 1};
};

// Every hint colour, white and cream as much as a dark one, stands well apart from an empty cell, and the
// board stands apart from the room behind it.
TEST_F(BoardLookTest, EveryHintColourStandsClearlyApartFromAnEmptyCell) {
    for (int i = 1; i < kCells; ++i)
        cells[static_cast<std::size_t>(i)]->GetComponent<Pegloom::BoardCell>()->PaintHint(
            Color::Hex(kHints[i - 1].rgb), Pegloom::Common::BeadSymbol::Dot);
    const Bitmap frame = Frame();
    const Color empty = SeenAround(frame, 0);
    EXPECT_GT(Apart(empty, kRoom), 0.6f) << "the board against the room";
    for (int i = 1; i < kCells; ++i)
        EXPECT_GT(Apart(SeenAround(frame, i), empty), 0.6f) << kHints[i - 1].name;
}

// The board under a stage is one slab spanning every cell, with a peg standing under each; the cells carry
// nothing of it, only their hint and its symbol, so no seam can open between them.
class BoardBaseTest : public LoomTest::CraftingWorldTest {};

TEST_F(BoardBaseTest, TheBoardIsOneSlabWithAPegUnderEveryCell) {
    MakeLevel({{{0}, {"R..", "...", "..R", "R.R"}}});
    BuildBoard();
    std::vector<Pegloom::PegboardBase*> bases;
    boardRoot->GetComponentsInChildren(bases);
    ASSERT_EQ(bases.size(), 1u);
    const MeshPtr& mesh = bases[0]->gameObject().GetComponent<MeshRenderer>()->GetMesh();
    ASSERT_TRUE(mesh);
    Vec3 min, max;
    mesh->Bounds(min, max);
    LoomTest::ExpectNear(bases[0]->transform().LocalPosition(), {0, 0, 0});
    EXPECT_NEAR(min.x, -1.5f, 1e-4f);
    EXPECT_NEAR(max.x, 1.5f, 1e-4f);
    EXPECT_NEAR(min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(max.z, 2.0f, 1e-4f);
    ASSERT_EQ(mesh->SubMeshCount(), 2) << "the slab, then every peg";

    // Each peg's top: the highest vertices of the pegs' part, one group under each cell.
    const Loom::SubMesh pegs = mesh->GetSubMesh(1);
    std::vector<int> underCell(static_cast<std::size_t>(board.RowsCount() * board.ColumnsCount()), 0);
    float top = 0;
    for (std::uint32_t i = pegs.firstIndex; i < pegs.firstIndex + pegs.indexCount; ++i)
        top = std::max(top, mesh->vertices[mesh->indices[i]].position.y);
    for (int r = 0; r < board.RowsCount(); ++r)
        for (int c = 0; c < board.ColumnsCount(); ++c) {
            Vec3 cell = board(r, c)->transform().LocalPosition();
            for (std::uint32_t i = pegs.firstIndex; i < pegs.firstIndex + pegs.indexCount; ++i) {
                Vec3 p = mesh->vertices[mesh->indices[i]].position;
                if (p.y > top - 1e-4f && std::fabs(p.x - cell.x) < 0.2f && std::fabs(p.z - cell.z) < 0.2f) {
                    ++underCell[static_cast<std::size_t>(r * board.ColumnsCount() + c)];
                    break;
                }
            }
            std::vector<MeshRenderer*> drawn;
            board(r, c)->GetComponentsInChildren(drawn, true);
            EXPECT_EQ(drawn.size(), 2u) << "hint and symbol only, at " << r << ", " << c;
        }
    for (std::size_t i = 0; i < underCell.size(); ++i) EXPECT_EQ(underCell[i], 1) << "cell " << i;
}

}  // namespace
