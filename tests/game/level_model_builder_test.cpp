/*
 * Tests the bead models that LevelModelBuilder makes from level pictures. The first group goes
 * through the game's own levels and compares every model, cell by cell, with the stages it stands
 * for, then checks its size, facing and row order. The second builds small boards written in the
 * test to check how stages share, stack and melt. The last plays the craft and preview animations
 * on a copy of a finished model, stepping frames by hand and measuring how far the plates are from
 * their place in the untouched original.
 */
#include "scene/level_model_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/crafting_world.h"

namespace {

using Loom::GameObject;
using Loom::Vec3;
using Pegloom::LevelModelBuilder;
using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Levels::Config::LevelPrefab;

// World-space bounds of every bead of a model, their meshes included.
struct Bounds {
    // Starts inside out, with the minimum above the maximum, so that the first point added sets
    // both.
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    void Add(const Loom::MeshRenderer& renderer) {
        Vec3 lo, hi;
        renderer.GetMesh()->Bounds(lo, hi);
        // The mesh gives its bounds in its own space. All eight corners are carried to world space
        // because, under a rotation, the two extreme corners alone need not give the extremes
        // there.
        const Loom::Mat4& m = renderer.transform().LocalToWorld();
        for (int i = 0; i < 8; ++i) {
            // The three bits of `i` choose the corner: 5, binary 101, takes the high x, the low y
            // and the high z.
            Vec3 p = m.MultiplyPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
            for (int a = 0; a < 3; ++a) {
                min[a] = std::min(min[a], p[a]);
                max[a] = std::max(max[a], p[a]);
            }
        }
    }
};

// The pointers are borrowed from `content`, which has to outlive the list. Regular levels come
// before bonus levels.
std::vector<const LevelConfig*> AllLevels(const Pegloom::Levels::LevelContent& content) {
    std::vector<const LevelConfig*> levels;
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list) levels.push_back(level.get());
    return levels;
}

class ShippedModelsTest : public LoomTest::GameWorldTest {};

TEST_F(ShippedModelsTest, EveryLevelHasAModelWithABeadExactlyWhereItsPlayedStagesHaveOne) {
    std::vector<const LevelConfig*> levels = AllLevels(root.Content());
    // Without this check the loop would pass quietly if the list of bonus levels were empty.
    ASSERT_FALSE(root.Content().BonusLevels().empty()) << "bonus levels get their models too";
    for (const LevelConfig* level : levels) {
        SCOPED_TRACE(level->LevelName());
        ASSERT_TRUE(level->Prefab());
        const auto* model = level->Prefab()->GetComponent<LevelPrefab>();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->Animator(), nullptr);
        const auto& stages = level->LevelStages();
        // Skipped stages have a matrix too, so one index fits both lists.
        ASSERT_EQ(model->StagesMatrices().size(), stages.size());
        for (std::size_t s = 0; s < stages.size(); ++s) {
            const auto& pixels = stages[s].Pixels();
            const auto& matrix = model->StagesMatrices()[s];
            ASSERT_EQ(matrix.RowsCount(), pixels.RowsCount()) << "stage " << s;
            ASSERT_EQ(matrix.ColumnsCount(), pixels.ColumnsCount()) << "stage " << s;
            for (int r = 0; r < pixels.RowsCount(); ++r)
                for (int c = 0; c < pixels.ColumnsCount(); ++c) {
                    // A cell holds a palette index from 0 up, or a negative number when empty. A
                    // skipped stage keeps the size of its board but must have no bead on it.
                    bool bead = !stages[s].SkipStage() && pixels(r, c) >= 0;
                    // Comparing both ways finds surplus beads as well as missing ones. It is an
                    // ASSERT because the matrix cell is followed just below.
                    ASSERT_EQ(static_cast<bool>(matrix(r, c)), bead)
                        << "stage " << s << " " << r << ", " << c;
                    if (bead) {
                        // Compares the material itself and not its colour, so a bead that carried
                        // a copy of the palette entry would fail.
                        EXPECT_EQ(matrix(r, c)->SharedMaterial(),
                                  level->Palette()[static_cast<std::size_t>(pixels(r, c))]);
                    }
                }
        }
    }
}

// Collection slots are made for a piece of one size, whatever its board.
TEST_F(ShippedModelsTest, EveryModelStandsFacingTheViewerCentredInAUnitSquare) {
    for (const LevelConfig* level : AllLevels(root.Content())) {
        SCOPED_TRACE(level->LevelName());
        const auto& model = *level->Prefab()->GetComponent<LevelPrefab>();
        // Gathered over all the stages of a level, since the size and the centring apply to the
        // whole piece and not to one board.
        Bounds bounds;
        for (const auto& matrix : model.StagesMatrices())
            for (int r = 0; r < matrix.RowsCount(); ++r)
                for (int c = 0; c < matrix.ColumnsCount(); ++c)
                    if (matrix(r, c)) {
                        bounds.Add(*matrix(r, c));
                        // The bead's own up axis must point along negative z, towards the viewer.
                        LoomTest::ExpectNear(matrix(r, c)->transform().Up(), {0, 0, -1});
                    }
        // Only the longer side has to reach the full size. A board wider than it is high fills the
        // width and stays lower.
        EXPECT_NEAR(std::max(bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y),
                    LevelModelBuilder::kModelSize, 1e-3f);
        LoomTest::ExpectNear((bounds.min + bounds.max) * 0.5f, Vec3::Zero(), 1e-3f);
        EXPECT_LT(bounds.max.z - bounds.min.z, 0.2f) << "a flat piece";
    }
}

TEST_F(ShippedModelsTest, RowZeroIsTheBottomLineAndColumnZeroTheLeft) {
    // A matrix cell is read wherever the pixels of stage 0 hold a bead, so the first stage of
    // Heart must be a played one.
    const LevelConfig& level = *root.Content().FindLevel("Heart");
    const auto& pixels = level.LevelStages()[0].Pixels();
    const auto& matrix = level.Prefab()->GetComponent<LevelPrefab>()->StagesMatrices()[0];
    std::vector<std::pair<int, int>> beads;
    for (int r = 0; r < pixels.RowsCount(); ++r)
        for (int c = 0; c < pixels.ColumnsCount(); ++c)
            if (pixels(r, c) >= 0) beads.emplace_back(r, c);
    // The loops meet each pair in both orders, so it is enough to test the order in which the
    // second bead is higher, or further right in the same row.
    for (auto [r, c] : beads)
        for (auto [r2, c2] : beads) {
            Vec3 a = matrix(r, c)->transform().Position(), b = matrix(r2, c2)->transform().Position();
            if (r2 > r) {
                EXPECT_GT(b.y, a.y + 1e-4f);
            } else if (r2 == r) {
                // Beads of one row must be level with each other before their order from left to
                // right means anything.
                EXPECT_NEAR(b.y, a.y, 1e-4f);
                if (c2 > c) {
                    EXPECT_GT(b.x, a.x + 1e-4f);
                }
            }
        }
}

// Pictures written for the test, built by the model recipe.
class ModelLayoutTest : public LoomTest::CraftingWorldTest {
protected:
    // `level` is what MakeLevel set up, so that call comes first. The builder is gone when this
    // returns, while the tests go on using the model.
    LevelPrefab& Build() { return LevelModelBuilder(scene).Build(*level); }
    // Follows the matrix cell without a check, so ask only for cells that hold a bead.
    static Loom::MeshRenderer& At(const LevelPrefab& model, int stage, int row, int column) {
        return *model.StagesMatrices()[static_cast<std::size_t>(stage)](row, column);
    }
    // Beads hang directly under the plate of their stage, so the parent of any bead leads to that
    // plate.
    static Loom::Transform& Plate(const LevelPrefab& model, int stage, int row, int column) {
        return *At(model, stage, row, column).transform().Parent();
    }
};

TEST_F(ModelLayoutTest, AStageAddedToABoardSharesItsPlateAreaAndAnIronLaterMeltsBoth) {
    Pegloom::Levels::Config::LevelStage::Flags adds;
    adds.addToPreviousStage = true;
    adds.needsIroning = true;
    // Eight red beads leave the middle peg free and the added stage fills it with blue. Only the
    // second stage carries the ironing flag.
    MakeLevel({{{0}, {"RRR", "R.R", "RRR"}}, {{1}, {"...", ".B.", "..."}, adds}});
    const LevelPrefab& model = Build();

    // The two plates must lie in the same place, yet the next line wants them to be separate
    // objects.
    EXPECT_EQ(Plate(model, 0, 0, 0).LocalPosition(), Plate(model, 1, 1, 1).LocalPosition());
    EXPECT_NE(&Plate(model, 0, 0, 0), &Plate(model, 1, 1, 1)) << "a plate of its own, for the craft";
    // Row 1, column 1 is the middle of a 3 x 3 board, so its bead belongs at the centre of the
    // model.
    LoomTest::ExpectNear(At(model, 1, 1, 1).transform().Position(), Vec3::Zero(), 0.1f);
    // One and the same fused mesh for both beads shows that ironing the second stage reached back
    // to the first.
    EXPECT_EQ(At(model, 0, 0, 0).GetMesh(), At(model, 1, 1, 1).GetMesh())
        << "the first stage was ironed with the second";
    EXPECT_EQ(At(model, 0, 0, 0).GetMesh()->Name(), "FusedBead");
}

TEST_F(ModelLayoutTest, ABoardNeverIronedKeepsItsBeadsUprightAndAFurtherBoardHangsBelow) {
    Pegloom::Levels::Config::LevelStage::Flags skip, ironed;
    skip.skipStage = true;
    ironed.needsIroning = true;
    // The last stage is ironed but does not add to the previous board, so it starts a new one and
    // the ironing must not touch stage 0. The skipped 3 x 4 board between them must take up no
    // room.
    MakeLevel({{{0}, {"RR", "RR"}}, {{1}, {"BBBB", "BBBB", "BBBB"}, skip}, {{2}, {"WWWW", "W..W"}, ironed}});
    const LevelPrefab& model = Build();

    EXPECT_EQ(At(model, 0, 0, 0).GetMesh()->Name(), "LooseBead");
    EXPECT_EQ(At(model, 2, 0, 0).GetMesh()->Name(), "FusedBead");
    const auto& skipped = model.StagesMatrices()[1];
    EXPECT_EQ(skipped.RowsCount(), 3);
    EXPECT_EQ(skipped.ColumnsCount(), 4);
    // Plates are named after the index of their stage, so the skipped stage would have been "Plate
    // 1".
    EXPECT_EQ(model.transform().Find("Turntable/Piece/Plate 1"), nullptr) << "no plate for a skipped stage";

    float lowestOfFirst = At(model, 0, 0, 0).transform().Position().y;
    // "WWWW" is written first of two lines, which makes it row 1, the top of the second board.
    float topOfSecond = At(model, 2, 1, 0).transform().Position().y;
    // The distance between two neighbouring rows of one board. The gap between the boards must
    // equal it, so the lower board carries on the same spacing.
    float pitch = At(model, 0, 1, 0).transform().Position().y - lowestOfFirst;
    EXPECT_NEAR(lowestOfFirst - topOfSecond, pitch, 1e-4f) << "the next row down";
    // Columns 0 and 3 are the ends of the row. If it is centred, their x values cancel out.
    EXPECT_NEAR(At(model, 2, 1, 0).transform().Position().x + At(model, 2, 1, 3).transform().Position().x, 0,
                1e-4f)
        << "centred across";
}

TEST_F(ModelLayoutTest, ModelsOfOnePitchShareTheirMeshes) {
    MakeLevel({{{0}, {"RB", "WG"}}});
    // One builder makes both models, as the sharing is tested between calls on the same builder.
    LevelModelBuilder builder(scene);
    const LevelPrefab& first = builder.Build(*level);
    const LevelPrefab& second = builder.Build(*level);
    // Bottom left is white and top right is blue, so the mesh must depend neither on the colour
    // nor on the place.
    EXPECT_EQ(At(first, 0, 0, 0).GetMesh(), At(second, 0, 1, 1).GetMesh());
}

// The craft and the preview, played on a copy of the shipped Mushroom (two plates).
class ModelAnimationTest : public LoomTest::GameWorldTest {
protected:
    static constexpr float kFrame = 1.0f / 60;
    // Lets the test advance the world one fixed frame at a time, so timing does not depend on the
    // speed of the machine.
    Loom::HeadlessDriver frames{world, kFrame};
    // The shipped model itself is never played here and serves as the finished pose to measure
    // against. It has to stand above `model`, which is copied from it, because members are
    // initialised in the order of their declaration.
    const GameObject& original = *root.Content().FindLevel("Mushroom")->Prefab();
    LevelPrefab& model = scene.Instantiate(*original.GetComponent<LevelPrefab>());
    // The value of `clock` at each completion. Its length tells how often the craft completed, its
    // entries when.
    std::vector<float> completions;
    float clock = 0;

    void SetUp() override {
        GameWorldTest::SetUp();
        model.OnCraftAnimationComplete.Subscribe([this] { completions.push_back(clock); });
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it a quotient that comes out just
        // under a whole number would lose a frame. Run(0.5f) makes 30 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            // Moves on before the step, so a completion raised during a frame is recorded with the
            // time at the end of that frame.
            clock += kFrame;
            frames.Step();
        }
    }
    static Loom::Transform& Part(const GameObject& object, const char* path) {
        return *object.transform().Find(path);
    }
    // Adds up how far the two plates are from where the original has them; 0 means that both are
    // in their finished place.
    float PlatesApart() const {
        float apart = 0;
        for (const char* plate : {"Turntable/Piece/Plate 0", "Turntable/Piece/Plate 1"})
            apart += (Part(model.gameObject(), plate).LocalPosition() - Part(original, plate).LocalPosition())
                         .Length();
        return apart;
    }
};

TEST_F(ModelAnimationTest, TheCraftBringsThePlatesTogetherAndCompletesOnceAtItsEnd) {
    model.PlayCraftAnimation();
    // One frame has to pass before the animation has put the plates into their starting pose.
    Run(kFrame);
    EXPECT_GT(PlatesApart(), 1) << "the plates start apart";
    // With the frame already run, this stops about 0.08 seconds before the end, where no
    // completion may have come yet.
    Run(LevelModelBuilder::kCraftTime - 0.1f);
    EXPECT_TRUE(completions.empty());
    // Runs well past the end, so that a second completion would be caught.
    Run(3);
    ASSERT_EQ(completions.size(), 1u);
    // Two frames of leeway, because completion can only be seen at whole frames.
    EXPECT_NEAR(completions[0], LevelModelBuilder::kCraftTime, 2 * kFrame);
    EXPECT_NEAR(PlatesApart(), 0, 1e-4f) << "settled into the finished piece";
    LoomTest::ExpectNear(Part(model.gameObject(), "Turntable").LocalScale(), Vec3::One());
    // A unit quaternion with w = 1 is no rotation at all, so the turntable must end facing
    // straight ahead.
    EXPECT_NEAR(Part(model.gameObject(), "Turntable").LocalRotation().w, 1, 1e-4f);
}

TEST_F(ModelAnimationTest, PlayingTheCraftAgainRestartsItAndCompletesOnce) {
    model.PlayCraftAnimation();
    Run(0.5f);
    model.PlayCraftAnimation();
    // Lasts beyond the end of the second play. If the first one were still running, it would add
    // an entry of its own, about half a second earlier.
    Run(LevelModelBuilder::kCraftTime + 3);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], 0.5f + LevelModelBuilder::kCraftTime, 2 * kFrame);
}

TEST_F(ModelAnimationTest, ThePreviewSwaysOnWithoutCompletingACraft) {
    model.PlayPreviewAnimation();
    // Two whole rounds prove that it loops, and the extra quarter stops it in mid sway, where the
    // turn can be measured.
    Run(LevelModelBuilder::kPreviewTime * 2.25f);
    EXPECT_TRUE(model.Animator()->IsInState("Preview")) << "it loops";
    // For a turn about the upright axis, the sideways part of the forward direction is the sine of
    // the angle. The next lines therefore accept 5 to 20 degrees, about 0.09 to 0.34, and the
    // absolute value allows either side.
    float sideways = std::abs(Part(model.gameObject(), "Turntable").Forward().x);
    EXPECT_GT(sideways, std::sin(5 * Loom::kDeg2Rad)) << "turned a little";
    EXPECT_LT(sideways, std::sin(20 * Loom::kDeg2Rad)) << "never far round";
    EXPECT_NEAR(PlatesApart(), 0, 1e-4f);
    EXPECT_TRUE(completions.empty());
}

}  // namespace
