#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/stage_autopilot.h"
#include "engine/core/log.h"
#include "gallery/gallery_service.h"
#include "support/crafting_world.h"

using Pegloom::RecordedBead;

namespace {

constexpr int kRed = 0, kBlue = 1;

// Whole levels on the installed game's beads screen, recorded by its gallery.
class GalleryServiceTest : public LoomTest::CraftingWorldTest {
protected:
    Pegloom::GalleryService& gallery = Get<Pegloom::GalleryService>();
    int completions = 0;

    void SetUp() override {
        CraftingWorldTest::SetUp();
        beadsScreen->OnLevelComplete.Subscribe(
            [this](int, const Pegloom::Levels::Config::LevelConfig*) { ++completions; });
    }
    void StartLevel(std::initializer_list<StageSpec> stages) {
        MakeLevel(stages);
        beadsScreen->StartLevel(*level);
    }
    bool StepUntilPlacing() {
        return frames.StepUntil([this] { return tweezers->IsPlacing(); }, 500);
    }
    // A bead from box `box` (-1: the right one) into the current cell, and a few frames of its flight.
    void Place(int box = -1) {
        tweezers->PlaceNextBead(box);
        Step(3);
    }
    void Undo() {
        tweezers->Rollback();
        Step(3);
    }
    bool StepUntilComplete(int count = 1) {
        return frames.StepUntil([&] { return completions >= count; }, 3000);
    }
    const std::vector<RecordedBead>& Beads() const { return gallery.LastPiece()->beads; }
};

// The piece keeps the beads that stayed, in the order they were placed: an undone bead is gone, a wrong
// bead that stayed keeps its colour.
TEST_F(GalleryServiceTest, RecordsThePlacedBeadsInOrderWithoutTheUndoneOnes) {
    StartLevel({{{kRed, kBlue}, {"RB", "BR"}, {}}});
    ASSERT_TRUE(StepUntilPlacing());
    Place();       // (1, 0) red
    Place(kRed);   // (1, 1) wants blue: wrong...
    Undo();        // ...and taken back
    Place();       // (1, 1) blue
    Place(kBlue);  // (0, 1) wants red: wrong, and it stays
    Place();       // (0, 0) blue
    ASSERT_TRUE(StepUntilComplete());
    ASSERT_TRUE(gallery.LastPiece());
    std::vector<RecordedBead> expected = {
        {0, 1, 0, kRed, false}, {0, 1, 1, kBlue, false}, {0, 0, 1, kBlue, false}, {0, 0, 0, kBlue, false}};
    EXPECT_EQ(Beads(), expected);
    EXPECT_EQ(gallery.LastPiece()->levelName, "TestPicture");
    EXPECT_EQ(gallery.LastPiece()->title, "Test Picture");
    ASSERT_EQ(gallery.LastPiece()->boards.size(), 1u);
    EXPECT_FALSE(gallery.LastPiece()->boards[0].ironed);
}

// A stage added to the board shares its picture and its earlier beads are recorded once; a skipped stage's
// beads are there from the start; a stage on a new board gets a board of its own.
TEST_F(GalleryServiceTest, StagesOnOneBoardShareItAndSkippedStagesArePlacedAlready) {
    StartLevel({{{kBlue}, {"BB"}, {.skipStage = true}},
                {{kRed}, {"R.", ".R"}, {}},
                {{kBlue}, {".B", "B."}, {.addToPreviousStage = true}},
                {{kRed}, {"R"}, {}}});
    // The right bead every frame while a stage is placing.
    ASSERT_TRUE(frames.StepUntil(
        [this] {
            if (tweezers->IsPlacing()) tweezers->PlaceNextBead(-1);
            return completions > 0;
        },
        3000));
    ASSERT_TRUE(gallery.LastPiece());
    std::vector<RecordedBead> expected = {{0, 0, 0, kBlue, true},  {0, 0, 1, kBlue, true},   // skipped
                                          {1, 1, 0, kRed, false},  {1, 0, 1, kRed, false},   // played
                                          {1, 1, 1, kBlue, false}, {1, 0, 0, kBlue, false},  // added
                                          {2, 0, 0, kRed, false}};                           // new board
    EXPECT_EQ(Beads(), expected);
    const auto& boards = gallery.LastPiece()->boards;
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[0].columns, 2);
    EXPECT_EQ(boards[1].rows, 2);
    EXPECT_EQ(boards[2].rows, 1);
}

// Played by the autopilot with mistakes and undos, then ironed: every cell once, in placement order, in the
// colour its bead has on the board; the picture and the timelapse are in the data folder's gallery.
TEST_F(GalleryServiceTest, AnIronedLevelPlayedWithMistakesIsRecordedAsTheBoardEndsAndWritten) {
    StartLevel({{{kRed, kBlue}, {"RRB", "BRR", "R.B"}, {.needsIroning = true}}});
    Pegloom::StageAutopilot autopilot(*beadsScreen, *camera, 0.4, 11);
    std::vector<Loom::Color> onBoard;
    std::vector<Pegloom::PieceRecorder::Cell> order;
    Pegloom::BeadListPtr placed;
    tweezers->OnStageComplete.Subscribe(
        [&](Pegloom::BeadListPtr beads, Pegloom::Profile::WrongStagesColors, int) { placed = beads; });
    ASSERT_TRUE(frames.StepUntil([&] { return placed != nullptr; }, 5000));
    board = beadsScreen->BeadFieldMatrix();
    const auto& palette = level->Palette();
    for (auto it = placed->rbegin(); it != placed->rend(); ++it) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if ((*it)->transform().Parent() == &board(r, c)->transform()) order.push_back({r, c});
        onBoard.push_back(BeadColor(order.back().row, order.back().column));
    }
    ASSERT_TRUE(StepUntilComplete());
    EXPECT_GT(autopilot.WrongTaps(), 0) << "the seed should make mistakes";
    const std::vector<RecordedBead>& beads = Beads();
    ASSERT_EQ(beads.size(), 8u);
    ASSERT_EQ(order.size(), 8u);
    for (std::size_t i = 0; i < beads.size(); ++i) {
        EXPECT_EQ(beads[i].row, order[i].row) << i;
        EXPECT_EQ(beads[i].column, order[i].column) << i;
        EXPECT_EQ(palette[static_cast<std::size_t>(beads[i].color)]->GetColor(), onBoard[i]) << i;
    }
    EXPECT_TRUE(gallery.LastPiece()->boards[0].ironed);
    gallery.WaitForWrites();
    EXPECT_TRUE(data.Has("gallery/001-TestPicture.png"));
    EXPECT_TRUE(data.Has("gallery/001-TestPicture.webp"));
}

// A gallery that cannot be written is said once in the log, and the levels go on to their ends.
TEST_F(GalleryServiceTest, AGalleryThatCannotBeWrittenIsLoggedOnceAndTheLevelsGoOn) {
    data.Write("gallery", std::vector<std::uint8_t>{0});  // a file where the folder would be
    Loom::LogCapture log;
    for (int round = 1; round <= 2; ++round) {
        StartLevel({{{kRed}, {"R"}, {}}});
        ASSERT_TRUE(StepUntilPlacing()) << round;
        Place();
        ASSERT_TRUE(StepUntilComplete(round)) << round;
        gallery.WaitForWrites();
        Step(2);
    }
    int said = 0;
    for (const std::string& line : log.Lines()) said += line.rfind("gallery:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(completions, 2);
}

}  // namespace
