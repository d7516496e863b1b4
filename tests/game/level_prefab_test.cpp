/*
 * Checks how a finished bead model is repainted with the wrong colours a player left in it. The
 * fixture instantiates the Mushroom level's prefab and takes a snapshot of the bead materials; the
 * painting tests then pass hand-built stage records to PaintWrongColors and compare a new snapshot
 * with the first. Records that match no bead, stage or palette colour must be logged and change
 * nothing. The remaining tests check that the copy and its template stay independent, and when the
 * craft completion event is raised.
 */
#include "levels/level_prefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/game_world_test.h"

namespace {

using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Levels::Config::LevelPrefab;
using Pegloom::Profile::WrongBeadColor;
using Pegloom::Profile::WrongStagesColors;

// Zero-based board position, used to index both the level's pixel matrix and the model's bead
// matrix, so the two must have the same shape.
struct Cell {
    int row, column;
};

// A copy of the shipped Mushroom's finished model (an outline stage, then a stage that fills it in), as the
// game places one, and a record of every bead's material.
class LevelPrefabTest : public LoomTest::GameWorldTest {
protected:
    // These three members depend on their order: the model is instantiated from this level's
    // prefab, and the snapshot reads the model. Members are initialised in declaration order, so
    // moving one up would read a reference that is not yet bound.
    LevelConfig& level = *root.Content().FindLevel("Mushroom");
    LevelPrefab& model = scene.Instantiate(*level.Prefab()->GetComponent<LevelPrefab>());
    std::vector<std::vector<Loom::MaterialPtr>> before = Materials();

    // Row by row, for every stage; null where the model has no bead.
    std::vector<std::vector<Loom::MaterialPtr>> Materials() const {
        std::vector<std::vector<Loom::MaterialPtr>> all;
        for (const auto& matrix : model.StagesMatrices()) {
            auto& stage = all.emplace_back();
            for (int r = 0; r < matrix.RowsCount(); ++r)
                for (int c = 0; c < matrix.ColumnsCount(); ++c)
                    stage.push_back(matrix(r, c) ? matrix(r, c)->SharedMaterial() : nullptr);
        }
        return all;
    }
    // The bead is dereferenced without a null check, so the cell must hold one in that stage;
    // cells from Beads() do.
    Loom::MaterialPtr MaterialAt(std::size_t stage, Cell cell) const {
        return model.StagesMatrices()[stage](cell.row, cell.column)->SharedMaterial();
    }
    // Flattens a cell the way Materials() lays a stage out. On a board 10 columns wide, row 3 and
    // column 7 give 3 * 10 + 7 = 37. The width comes from stage 0, so using this for stage 1
    // relies on both stages being equally wide.
    std::size_t IndexOf(Cell cell) const {
        return static_cast<std::size_t>(cell.row * level.LevelStages()[0].Pixels().ColumnsCount() +
                                        cell.column);
    }
    // The first `count` beads of a stage in row order.
    std::vector<Cell> Beads(std::size_t stage, int count) const {
        std::vector<Cell> cells;
        const auto& pixels = level.LevelStages()[stage].Pixels();
        // Both loops test the size, so the walk stops in the middle of a row once it has enough
        // cells. Negative pixels are skipped because a bead's pixel is its palette index. A stage
        // with too few beads gives a shorter list.
        for (int r = 0; r < pixels.RowsCount() && static_cast<int>(cells.size()) < count; ++r)
            for (int c = 0; c < pixels.ColumnsCount() && static_cast<int>(cells.size()) < count; ++c)
                if (pixels(r, c) >= 0) cells.push_back({r, c});
        return cells;
    }
    // A colour of the palette other than the cell's own.
    int OtherColor(std::size_t stage, Cell cell) const {
        int own = level.LevelStages()[stage].Pixels()(cell.row, cell.column);
        // Wraps at the end of the palette: with 4 colours, own colour 3 gives 0. The result
        // differs from the cell's own colour as long as the palette has at least two entries.
        return (own + 1) % static_cast<int>(level.Palette().size());
    }
    WrongBeadColor Wrong(std::size_t stage, Cell cell) const {
        return {cell.row, cell.column, OtherColor(stage, cell)};
    }
    static WrongStagesColors StageWith(std::vector<WrongBeadColor> beads) {
        WrongStagesColors stage;
        stage.WrongBeadColors() = std::move(beads);
        return stage;
    }
};

TEST_F(LevelPrefabTest, ALevelPlayedWithoutMistakesRepaintsNothing) {
    // The model has two stages, so zero or one record also shows that a list shorter than the
    // stages is accepted.
    for (std::size_t stages : {0u, 1u, 2u}) {
        model.PaintWrongColors(level, std::vector<WrongStagesColors>(stages));
        EXPECT_EQ(Materials(), before) << stages << " stage records";
    }
}

TEST_F(LevelPrefabTest, WrongBeadsOfOneStageRepaintOnlyThatStagesBeads) {
    std::vector<Cell> cells = Beads(1, 2);
    ASSERT_EQ(cells.size(), 2u);
    // Records are matched to stages by position, so the empty first record is needed to make the
    // second one apply to stage 1.
    model.PaintWrongColors(level, {WrongStagesColors(), StageWith({Wrong(1, cells[0]), Wrong(1, cells[1])})});

    std::vector<std::vector<Loom::MaterialPtr>> after = Materials();
    EXPECT_EQ(after[0], before[0]) << "stage 0 had no wrong bead";
    for (const Cell& cell : cells) {
        EXPECT_EQ(MaterialAt(1, cell), level.Palette()[static_cast<std::size_t>(OtherColor(1, cell))]);
        // Puts the old material back in the two painted entries, so the comparison below fails if
        // some other bead changed as well.
        after[1][IndexOf(cell)] = before[1][IndexOf(cell)];
    }
    EXPECT_EQ(after, before) << "nothing but the two beads changed";
}

TEST_F(LevelPrefabTest, AWrongBeadWhereTheModelHasNoneIsLoggedAndTheOthersArePainted) {
    // The test depends on this cell being empty in the shipped model; if the art changes, it stops
    // here and not at a puzzling log mismatch.
    ASSERT_EQ(level.LevelStages()[0].Pixels()(3, 7), Pegloom::Common::ColorsMatrix::Empty);
    std::vector<Cell> cells = Beads(0, 2);
    Loom::LogCapture log;
    // The bad record stands between two good ones, so finding the second good bead painted proves
    // that the loop goes on after logging.
    model.PaintWrongColors(level, {StageWith({Wrong(0, cells[0]), {3, 7, 1}, Wrong(0, cells[1])})});

    EXPECT_EQ(log.Lines(), std::vector<std::string>{"3 - 7"});
    for (const Cell& cell : cells)
        EXPECT_EQ(MaterialAt(0, cell), level.Palette()[static_cast<std::size_t>(OtherColor(0, cell))]);
}

TEST_F(LevelPrefabTest, RecordsOutsideTheModelAreLoggedAndPassedOver) {
    Cell bead = Beads(0, 1).front();
    struct Case {
        const char* what;
        std::vector<WrongStagesColors> stages;
        std::string line;
    };
    // The last two cases use a real bead's cell, so the position itself is valid and the rejection
    // must come from the stage index 2 or from colour 99.
    const Case cases[] = {
        {"a row past the board", {StageWith({{10, 2, 1}})}, "10 - 2"},
        {"a negative column", {StageWith({{2, -1, 1}})}, "2 - -1"},
        {"a stage the level does not have",
         {{}, {}, StageWith({{bead.row, bead.column, 1}})},
         std::to_string(bead.row) + " - " + std::to_string(bead.column)},
        {"a colour the palette does not have",
         {StageWith({{bead.row, bead.column, 99}})},
         std::to_string(bead.row) + " - " + std::to_string(bead.column) + ": the level has no colour 99"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps earlier lines out of the comparison. The model can be
        // shared because each case requires it to be left unpainted.
        Loom::LogCapture log;
        model.PaintWrongColors(level, c.stages);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.what;
        EXPECT_EQ(Materials(), before) << c.what;
    }
}

TEST_F(LevelPrefabTest, PaintingACopyLeavesTheTemplateAlone) {
    model.PaintWrongColors(level, {StageWith({Wrong(0, Beads(0, 1).front())})});
    // Without this check, the template comparison below would also pass if nothing had been
    // painted at all.
    EXPECT_NE(Materials(), before);

    const auto& original = *level.Prefab()->GetComponent<LevelPrefab>();
    for (std::size_t s = 0; s < original.StagesMatrices().size(); ++s) {
        const auto& matrix = original.StagesMatrices()[s];
        for (int r = 0; r < matrix.RowsCount(); ++r)
            for (int c = 0; c < matrix.ColumnsCount(); ++c)
                if (matrix(r, c)) {
                    // No snapshot of the template was taken, so its expected material is worked
                    // out from the level: the pixel value is an index into the palette.
                    int value = level.LevelStages()[s].Pixels()(r, c);
                    EXPECT_EQ(matrix(r, c)->SharedMaterial(),
                              level.Palette()[static_cast<std::size_t>(value)]);
                }
    }
}

TEST_F(LevelPrefabTest, ACopysHandlesPointIntoTheCopy) {
    Loom::Transform& copy = model.transform();
    ASSERT_NE(model.Animator(), nullptr);
    EXPECT_EQ(model.Animator(), model.gameObject().GetComponent<Loom::Animator>());
    // An empty list would let the loop below pass without checking a target.
    ASSERT_FALSE(model.AdditionalCameraTargets().empty());
    for (const auto& target : model.AdditionalCameraTargets())
        EXPECT_TRUE(target.target && target.target->IsChildOf(copy));
    int renderers = 0;
    for (const auto& matrix : model.StagesMatrices())
        for (int r = 0; r < matrix.RowsCount(); ++r)
            for (int c = 0; c < matrix.ColumnsCount(); ++c)
                if (matrix(r, c)) {
                    ++renderers;
                    EXPECT_TRUE(matrix(r, c)->transform().IsChildOf(copy)) << r << ", " << c;
                }
    // The loop skips null cells, so a copy that lost beads would go unnoticed without this count.
    EXPECT_EQ(renderers, level.LevelStages()[0].Pixels().GetNonEmptyCellsCount() +
                             level.LevelStages()[1].Pixels().GetNonEmptyCellsCount());
}

TEST_F(LevelPrefabTest, CompletingTheCraftRaisesOnlyForThoseListeningThen) {
    model.CompleteCraftAnimation();
    int raised = 0;
    Pegloom::EventToken token = model.OnCraftAnimationComplete.Subscribe([&] { ++raised; });
    // The first completion had no listener; stepping the world gives a postponed event the chance
    // to arrive, which would make the count 1.
    Step();
    EXPECT_EQ(raised, 0) << "a completion nobody heard is not kept for later";
    model.CompleteCraftAnimation();
    EXPECT_EQ(raised, 1);
    model.OnCraftAnimationComplete.Unsubscribe(token);
    model.CompleteCraftAnimation();
    EXPECT_EQ(raised, 1);
}

}  // namespace
