#include "crafting/tweezers_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "crafting/stage_layout.h"
#include "crafting/board_cell.h"
#include "scene/bead_templates.h"
#include "support/crafting_world.h"

using namespace Loom;
using Pegloom::Profile::WrongBeadColor;

namespace {

class TweezersScreenTest : public LoomTest::CraftingWorldTest {
protected:
    float Bar() const { return hud->BonusProgressImage()->FillAmount(); }
    // Where the tweezers come to rest over a cell.
    void ExpectTweezersOver(int row, int column) {
        StepSeconds(0.2f);
        LoomTest::ExpectNear(tweezers->Tweezers()->transform().Position(),
                             CellPosition(row, column) + Vec3{0, 0.1f, 0}, 1e-3f);
    }
};

// A 2 x 3 picture in two colours: the walk starts in row 1 (odd) at column 0.
const LoomTest::CraftingWorldTest::StageSpec kSmall{{0, 1}, {"RRB", "BRR"}};

TEST_F(TweezersScreenTest, StartsOnTheFirstCellThatWantsABead) {
    // Row 2 is even, so the walk starts at its column 2; columns 2 and 1 of it are empty.
    Play({{{0}, {"R..", "RRR", "RRR"}}});
    EXPECT_EQ(tweezers->CurrentRow(), 2);
    EXPECT_EQ(tweezers->CurrentColumn(), 0);
    ExpectTweezersOver(2, 0);
}

// A placement's sequence takes the tweezers' jump in: they leave with the bead's final drop, 0.08 s in.
// With no placement under way (a stage's first cell, an undo) they leave at once.
TEST_F(TweezersScreenTest, TheTweezersLeaveWithTheBeadsDropOrAtOnceWhenNoneIsFlying) {
    MakeLevel({kSmall});
    BuildBoard();
    auto tip = [&] { return tweezers->Tweezers()->transform().Position(); };
    auto over = [&](int row, int column) { return CellPosition(row, column) + Vec3{0, 0.1f, 0}; };
    // Called after the frame that asked for the jump: where the tweezers are 0.06 s and 0.2 s on.
    auto expectJump = [&](const char* after, Vec3 from, int row, int column, bool atOnce) {
        Step(2);
        if (atOnce)
            EXPECT_GT(Distance(tip(), from), 0.3f) << after << ": on their way";
        else
            EXPECT_LT(Distance(tip(), from), 1e-4f) << after << ": still waiting for the drop";
        Step(7);
        EXPECT_LT(Distance(tip(), over(row, column)), 1e-3f) << after << ": arrived";
    };

    tweezers->StartStage(*level, StageAt(0), board, 0);
    tweezers->ShowBoxes(camera->transform());
    Step();
    expectJump("the first cell", CellPosition(0, 0) + Vec3::Left(), 1, 0, true);
    StepSeconds(1);  // the boxes slide in

    world.input().SetPointerPosition(ScreenPoint(
        tweezers->Boxes().at(static_cast<std::size_t>(tweezers->RightBoxIndex()))->transform().Position()));
    world.input().SetPointerDown(true);
    Step();
    world.input().SetPointerDown(false);
    ASSERT_EQ(tweezers->PlacedBeads().size(), 1u);
    expectJump("a tap", over(1, 0), 1, 1, false);
    StepSeconds(0.5f);

    tweezers->Rollback();
    Step();
    expectJump("an undo", over(1, 1), 1, 0, true);
}

TEST_F(TweezersScreenTest, TintsTheCellsThatWantBeadsAndLeavesTheOthers) {
    Play({{{0, 1}, {"R.", "BR"}}});
    auto hint = [&](int r, int c) {
        return board(r, c)->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->GetColor();
    };
    Color red = hint(1, 0), empty = hint(1, 1), blue = hint(0, 0);
    EXPECT_FLOAT_EQ(red.r, level->Palette()[0]->GetColor().r);
    EXPECT_FLOAT_EQ(blue.b, level->Palette()[1]->GetColor().b);
    EXPECT_FLOAT_EQ(red.a, 2 * empty.a) << "twice the cell material's alpha";
    EXPECT_EQ(empty, settings->BoardPrefab()->GetComponent<MeshRenderer>()->SharedMaterial()->GetColor());
}

// Each hint and each box shows its colour's symbol, in ink that stands out from the colour under it; an
// empty cell shows none. A bead in the cell covers its symbol until it is taken back.
TEST_F(TweezersScreenTest, HintsAndBoxesShowTheColoursSymbolsUntilABeadCoversTheHint) {
    Play({{{0, 1, 2}, {"RW", ".B"}}});
    auto cellMark = [&](int r, int c) { return board(r, c)->GetComponent<Pegloom::BoardCell>()->Mark(); };
    auto textureOf = [&](int paletteIndex) {
        auto symbol = static_cast<std::size_t>(level->Symbols()[static_cast<std::size_t>(paletteIndex)]);
        return Pegloom::BeadTemplates::SymbolTextures()[symbol].get();
    };
    EXPECT_EQ(cellMark(0, 0)->ShownTexture(), nullptr) << "an empty cell";
    const int paletteAt[2][2] = {{-1, 1}, {0, 2}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            int colour = paletteAt[r][c];
            if (colour < 0) continue;
            Pegloom::SymbolMark* mark = cellMark(r, c);
            EXPECT_EQ(mark->ShownTexture(), textureOf(colour)) << r << "," << c;
        }
    auto ink = [&](int r, int c) {
        Color i = cellMark(r, c)->gameObject().GetComponent<MeshRenderer>()->SharedMaterial()->GetColor();
        return i.r + i.g + i.b;
    };
    EXPECT_LT(ink(1, 1), 1.0f) << "dark ink on white";
    EXPECT_GT(ink(1, 0), 2.0f) << "light ink on red";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tweezers->Boxes()[static_cast<std::size_t>(i)]->Mark()->ShownTexture(), textureOf(i)) << i;

    // The walk starts at row 1, column 0 (red).
    Pegloom::SymbolMark* first = cellMark(1, 0);
    TapRight();
    EXPECT_EQ(first->ShownTexture(), nullptr) << "covered by its bead";
    tweezers->Rollback();
    EXPECT_EQ(first->ShownTexture(), textureOf(0)) << "shown again once the bead is taken back";
}

TEST_F(TweezersScreenTest, ATapPlacesABeadOfTheTappedColourThatLandsWithAClickAndABuzz) {
    Play({kSmall});
    TapBox(1);  // blue on a red cell
    ASSERT_EQ(BeadsOn(1, 0), 1);
    EXPECT_EQ(BeadColor(1, 0), level->Palette()[1]->GetColor()) << "the bead shows the box tapped";
    StepSeconds(0.3f);
    LoomTest::ExpectNear(board(1, 0)->GetComponentInChildren<Pegloom::Bead>()->transform().Position(),
                         CellPosition(1, 0), 1e-4f);
    EXPECT_EQ(Sounds("bead"), 1u);
    EXPECT_EQ(Pulses(HapticKind::MediumImpact), 1u);
    EXPECT_EQ(tweezers->WrongColors().WrongBeadColors(), (std::vector<WrongBeadColor>{{1, 0, 1}}));
    ExpectTweezersOver(1, 1);
}

TEST_F(TweezersScreenTest, TwelveRightBeadsFillTheBarThenEachRightBeadPaysTwoCoins) {
    Play({{{0}, {"RRRRR", "RRRRR", "RRRRR"}}});
    for (int i = 1; i <= 12; ++i) {
        TapRight();
        if (i < 12) {
            EXPECT_NEAR(Bar(), i / 12.0f, 1e-5f) << "after " << i;
            EXPECT_EQ(tweezers->PerfectBonusCounter(), i);
        }
    }
    EXPECT_TRUE(tweezers->PerfectBonusActive());
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 0);
    EXPECT_TRUE(hud->BonusLabel()->gameObject().ActiveSelf());
    std::size_t coinSounds = Sounds("coin");
    TapRight();
    TapRight();
    EXPECT_EQ(tweezers->CoinsCount(), 4);
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 0) << "bonus beads do not count";
    EXPECT_EQ(Sounds("coin"), coinSounds + 2);
    EXPECT_NE(world.scene().Find("Coin"), nullptr) << "a coin flies up";
    StepSeconds(0.7f);
    EXPECT_EQ(world.scene().Find("Coin"), nullptr) << "and is gone after its flight";

    StepSeconds(5);  // the bonus runs out; counting starts again
    EXPECT_FALSE(tweezers->PerfectBonusActive());
    TapRight();
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 1);
    EXPECT_EQ(tweezers->CoinsCount(), 4);
}

TEST_F(TweezersScreenTest, ABonusRunningWhenAStageEndsRunsOnIntoTheNextUntilItsTimeIsUp) {
    MakeLevel({{{0}, {"RRRRR", "RRRRR", "RRR.."}}, {{0}, {"RRR"}}});
    BuildBoard(0);
    StartStage(0);
    for (int i = 0; i < 13; ++i) TapRight();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].coins, 2);
    ASSERT_TRUE(tweezers->PerfectBonusActive());

    BuildBoard(1);
    StartStage(1);
    EXPECT_TRUE(tweezers->PerfectBonusActive());
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 0);
    EXPECT_EQ(tweezers->CoinsCount(), 0) << "coins are counted per stage";
    EXPECT_GT(Bar(), 0) << "the bar drains on";
    TapRight();
    EXPECT_EQ(tweezers->CoinsCount(), 2);
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 0);

    StepSeconds(5);
    EXPECT_FALSE(tweezers->PerfectBonusActive());
    TapRight();
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 1);
    EXPECT_EQ(tweezers->CoinsCount(), 2);
}

TEST_F(TweezersScreenTest, AWrongBeadDuringTheBonusEndsItAndStaysInItsCell) {
    Play({{{0, 1}, {"RRRRR", "RRRRR", "RRRRR"}}});
    for (int i = 0; i < 12; ++i) TapRight();
    ASSERT_TRUE(tweezers->PerfectBonusActive());
    int row = tweezers->CurrentRow(), column = tweezers->CurrentColumn();
    TapBox(1);
    EXPECT_FALSE(tweezers->PerfectBonusActive());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_EQ(tweezers->WrongColors().WrongBeadColors(), (std::vector<WrongBeadColor>{{row, column, 1}}));
    EXPECT_EQ(BeadColor(row, column), level->Palette()[1]->GetColor());
}

TEST_F(TweezersScreenTest, UndoingAWrongBeadForgetsItsRecordAndTheRightOneThenCounts) {
    Play({kSmall});
    TapRight();
    TapBox(1);  // blue where (1, 1) wants red
    ASSERT_EQ(tweezers->WrongColors().WrongBeadColors(), (std::vector<WrongBeadColor>{{1, 1, 1}}));
    tweezers->Rollback();
    EXPECT_TRUE(tweezers->WrongColors().WrongBeadColors().empty());
    StepSeconds(0.4f);  // the wrong bead is back in its box and gone
    TapRight();
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 1) << "the undo reset the count; the right bead counts";
    EXPECT_EQ(BeadsOn(1, 1), 1);
    EXPECT_EQ(BeadColor(1, 1), level->Palette()[0]->GetColor());
}

// Undo ends the run of right beads as a wrong bead does; only right beads lead up to it here.
struct UndoBonusCase {
    const char* name;
    int rightBeads;
    bool bonusRunning;  // the label shows when the undo comes
};
void PrintTo(const UndoBonusCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoResetsTheBonus : public TweezersScreenTest, public ::testing::WithParamInterface<UndoBonusCase> {};

TEST_P(UndoResetsTheBonus, CounterBarAndLabel) {
    const UndoBonusCase& c = GetParam();
    Play({{{0}, {"RRRRR", "RRRRR", "RRRRR"}}});
    for (int i = 0; i < c.rightBeads; ++i) TapRight();
    ASSERT_EQ(tweezers->PerfectBonusActive(), c.bonusRunning);
    ASSERT_EQ(hud->BonusLabel()->gameObject().ActiveSelf(), c.bonusRunning);
    ASSERT_GT(Bar(), 0);
    tweezers->Rollback();
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 0);
    EXPECT_FALSE(tweezers->PerfectBonusActive());
    Step();
    EXPECT_EQ(hud->BonusLabel()->gameObject().ActiveSelf(), c.bonusRunning) << "the label pops away";
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_FALSE(hud->BonusLabel()->gameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Runs, UndoResetsTheBonus,
                         ::testing::Values(UndoBonusCase{"ThreeRightBeads", 3, false},
                                           UndoBonusCase{"RunningBonus", 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An undo soon after the taps, while their placements still play: the beads never land and the tweezers
// end over the first cell, not where a placement's own jump would take them.
struct UndoInFlightCase {
    const char* name;
    int taps;
    int framesAfterEachTap;  // 0: the undo comes in the tap's own step
};
void PrintTo(const UndoInFlightCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoRightAfterTheTaps : public TweezersScreenTest,
                              public ::testing::WithParamInterface<UndoInFlightCase> {};

TEST_P(UndoRightAfterTheTaps, StopsTheLandingAndTheTweezersJumpOn) {
    const UndoInFlightCase& c = GetParam();
    Play({kSmall});
    for (int i = 0; i < c.taps; ++i) {
        tweezers->PlaceNextBead(-1);
        Step(c.framesAfterEachTap);
    }
    for (int i = 0; i < c.taps; ++i) tweezers->Rollback();
    EXPECT_EQ(tweezers->CurrentRow(), 1);
    EXPECT_EQ(tweezers->CurrentColumn(), 0);
    ExpectTweezersOver(1, 0);
    StepSeconds(0.5f);
    ExpectTweezersOver(1, 0);
    EXPECT_EQ(Sounds("bead"), 0u);
    EXPECT_EQ(Pulses(HapticKind::MediumImpact), 0u);
    EXPECT_EQ(BeadsOn(1, 0) + BeadsOn(1, 1), 0) << "back in their boxes and gone";
}

INSTANTIATE_TEST_SUITE_P(Taps, UndoRightAfterTheTaps,
                         ::testing::Values(UndoInFlightCase{"InTheSameStep", 1, 0},
                                           UndoInFlightCase{"OneFrameOn", 1, 1},
                                           UndoInFlightCase{"ThreeFramesOn", 1, 3},
                                           UndoInFlightCase{"TwoTapsThenTwoUndos", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweezersScreenTest, UndoingARightBeadKeepsTheWrongRecords) {
    Play({kSmall});
    TapBox(1);  // wrong at (1, 0)
    TapRight();
    tweezers->Rollback();
    EXPECT_EQ(tweezers->WrongColors().WrongBeadColors(), (std::vector<WrongBeadColor>{{1, 0, 1}}));
    EXPECT_EQ(tweezers->CurrentRow(), 1);
    EXPECT_EQ(tweezers->CurrentColumn(), 1);
}

TEST_F(TweezersScreenTest, UndoAfterTheFirstBeadFliesItBackAndGreysTheButton) {
    Play({kSmall});
    Button& undo = *hud->UndoRectTransform()->gameObject().GetComponent<Button>();
    EXPECT_FALSE(undo.Interactable());
    TapRight();
    EXPECT_TRUE(undo.Interactable());
    Pegloom::Bead* bead = board(1, 0)->GetComponentInChildren<Pegloom::Bead>();
    Vec3 box = bead->InitialPosition();
    // Through the HUD's button, as a player would.
    world.input().SetPointerPosition(Centre(*hud->UndoRectTransform()));
    world.input().SetPointerDown(true);
    Step();
    world.input().SetPointerDown(false);
    Step();
    EXPECT_FALSE(undo.Interactable());
    EXPECT_EQ(tweezers->CurrentRow(), 1);
    EXPECT_EQ(tweezers->CurrentColumn(), 0);
    Ref<Pegloom::Bead> handle(bead);
    Step(13);  // the click came with the release: 0.28 s of the 0.3 s flight back
    ASSERT_TRUE(handle);
    EXPECT_LT(Distance(bead->transform().Position(), box), 0.2f);
    Step();
    // Back in its box it leaves the board for the pool, to be placed again.
    EXPECT_FALSE(bead->transform().IsChildOf(board(1, 0)->transform())) << "gone once back in its box";
    EXPECT_FALSE(bead->gameObject().ActiveInHierarchy());
    EXPECT_EQ(tweezers->BeadPool()->TakenCount(), 0u);
    EXPECT_EQ(BeadsOn(1, 0), 0);
    ExpectTweezersOver(1, 0);
    EXPECT_TRUE(tweezers->PlacedBeads().empty());
}

// An undone bead's trigger is wider than its box and ends its flight right over it.
TEST_F(TweezersScreenTest, ATapOnABoxWhileAnUndoneBeadFliesBackOverItPlacesABead) {
    Play({kSmall});
    for (int framesAfterUndo : {12, 13, 14}) {
        TapRight();
        tweezers->Rollback();
        Step(framesAfterUndo);
        ASSERT_EQ(BeadsOn(1, 0), 1) << "the undone bead is still flying back";
        world.input().SetPointerPosition(ScreenPoint(tweezers->Boxes()[0]->transform().Position()));
        world.input().SetPointerDown(true);
        Step();
        world.input().SetPointerDown(false);
        EXPECT_EQ(tweezers->PlacedBeads().size(), 1u) << framesAfterUndo << " frames after the undo";
        Step(kTapGapFrames);
        tweezers->Rollback();
        StepSeconds(0.4f);
        ASSERT_EQ(BeadsOn(1, 0), 0);
    }
}

// A stage makes a bead for each of its cells before it starts; an undone bead is placed again, in the
// colour tapped then, and the stage never needs another.
TEST_F(TweezersScreenTest, AnUndoneBeadIsPlacedAgainAndAStageMakesABeadPerCell) {
    Play({kSmall});
    Pegloom::ObjectPool& pool = *tweezers->BeadPool();
    EXPECT_EQ(pool.FreeCount(), 6u);
    TapRight();
    TapRight();
    Pegloom::Bead* undone = tweezers->PlacedBeads().back().Get();
    tweezers->Rollback();
    StepSeconds(0.4f);
    EXPECT_EQ(pool.FreeCount(), 5u) << "back once home";
    std::size_t clicks = Sounds("bead");
    TapBox(0);  // red on the blue cell
    ASSERT_EQ(BeadsOn(1, 1), 1);
    EXPECT_EQ(board(1, 1)->GetComponentInChildren<Pegloom::Bead>(), undone) << "the same bead again";
    EXPECT_EQ(BeadColor(1, 1), level->Palette()[0]->GetColor());
    StepSeconds(0.3f);
    LoomTest::ExpectNear(undone->transform().Position(), CellPosition(1, 1), 1e-4f);
    EXPECT_EQ(Sounds("bead"), clicks + 1) << "it lands with its click";
    while (tweezers->IsPlacing()) TapRight();
    EXPECT_EQ(pool.TakenCount(), 6u);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

// The beads screen destroys a board with every bead on it; the pool forgets those beads, and the next
// stage is filled and played as if nothing had been.
TEST_F(TweezersScreenTest, BeadsGoWithTheBoardTheBeadsScreenTakesAway) {
    MakeLevel({kSmall, kSmall});
    BuildBoard(0);
    StartStage(0);
    for (int i = 0; i < 3; ++i) TapRight();
    Pegloom::ObjectPool& pool = *tweezers->BeadPool();
    Ref<Pegloom::Bead> placed = tweezers->PlacedBeads().back();
    beadsScreen->RemoveBeadContainer();
    EXPECT_TRUE(tweezers->PlacedBeads().empty());
    StepSeconds(0.4f);
    ASSERT_FALSE(placed) << "destroyed with the board";
    EXPECT_EQ(pool.TakenCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 3u);
    tweezers->Rollback();  // nothing left to take back

    BuildBoard(1);
    StartStage(1);
    EXPECT_EQ(tweezers->BeadPool(), &pool);
    EXPECT_EQ(pool.FreeCount(), 6u);
    while (tweezers->IsPlacing()) TapRight();
    EXPECT_EQ(pool.TakenCount(), 6u);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(BeadsOn(r, c), 1) << r << ", " << c;
}

TEST_F(TweezersScreenTest, TheLastCellCompletesOnceWithTheBeadsNewestFirst) {
    Play({kSmall});
    std::vector<Pegloom::Bead*> placed;
    for (int i = 0; i < 6; ++i) {
        TapRight();
        placed.push_back(tweezers->PlacedBeads().back().Get());
    }
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].beads->size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*reports[0].beads)[static_cast<std::size_t>(i)].Get(),
                  placed[static_cast<std::size_t>(5 - i)]);
    EXPECT_FALSE(tweezers->IsPlacing());
    int beads = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) beads += BeadsOn(r, c);
    // The boxes are still leaving: taps and keys place nothing now.
    world.input().SetPointerPosition(ScreenPoint(tweezers->Boxes()[0]->transform().Position()));
    world.input().SetPointerDown(true);
    Step(3);
    world.input().SetPointerDown(false);
    PressKey(Key::Space);
    int after = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) after += BeadsOn(r, c);
    EXPECT_EQ(after, beads);
    EXPECT_EQ(reports.size(), 1u);
    StepSeconds(0.7f);
    EXPECT_EQ(world.scene().Find("Box Container"), nullptr);
}

TEST_F(TweezersScreenTest, UndoAfterTheLastCellTakesNothingBack) {
    Play({kSmall});
    for (int i = 0; i < 6; ++i) TapRight();
    tweezers->Rollback();
    PressKey(Key::Backspace);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 6u);
    EXPECT_FALSE(hud->UndoRectTransform()->gameObject().GetComponent<Button>()->Interactable());
}

TEST_F(TweezersScreenTest, KeyboardPlacesTheRightColourAndCountsForTheBonus) {
    Play({{{0, 1}, {"RBRB", "BRBR"}}});
    PressKey(Key::Space);
    PressKey(Key::Space);
    EXPECT_EQ(tweezers->PerfectBonusCounter(), 2);
    EXPECT_TRUE(tweezers->WrongColors().WrongBeadColors().empty());
    // Held with left control: one bead a frame.
    world.input().SetKeyDown(Key::LeftControl, true);
    world.input().SetKeyDown(Key::Space, true);
    Step(3);
    world.input().SetKeyDown(Key::Space, false);
    world.input().SetKeyDown(Key::LeftControl, false);
    Step();
    EXPECT_EQ(tweezers->PlacedBeads().size(), 6u) << "three held frames and the release";
    world.input().SetKeyDown(Key::LeftControl, true);
    world.input().SetKeyDown(Key::Backspace, true);
    Step(2);
    world.input().SetKeyDown(Key::Backspace, false);
    world.input().SetKeyDown(Key::LeftControl, false);
    Step();
    EXPECT_EQ(tweezers->PlacedBeads().size(), 3u);
    PressKey(Key::Backspace);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 2u);
}

TEST_F(TweezersScreenTest, WrongColoursAtSeveralCellsGiveOneRecordEachInPlacementOrder) {
    // Green is offered but never wanted: choosing it is always wrong.
    Play({{{0, 3}, {"RRR"}}});
    TapBox(1);
    TapBox(0);
    TapBox(1);
    EXPECT_EQ(reports.at(0).wrong.WrongBeadColors(), (std::vector<WrongBeadColor>{{0, 2, 3}, {0, 0, 3}}));
}

TEST_F(TweezersScreenTest, TheShortcutPlacesNothingOnAColourNoBoxOffers) {
    // Blue (1) is wanted but only red is offered.
    Play({{{0}, {"RB"}}});
    PressKey(Key::Space);  // (0, 1) wants blue
    EXPECT_TRUE(tweezers->PlacedBeads().empty());
    EXPECT_EQ(tweezers->RightBoxIndex(), -1);
    TapBox(0);
    EXPECT_EQ(tweezers->WrongColors().WrongBeadColors(), (std::vector<WrongBeadColor>{{0, 1, 0}}));
}

TEST_F(TweezersScreenTest, AStageWithNothingToPlaceCompletesAtOnceWithoutBoxes) {
    Play({{{0}, {"...", "..."}}});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].beads->empty());
    EXPECT_EQ(world.scene().Find("Box Container"), nullptr);
    EXPECT_FALSE(tweezers->IsPlacing());
}

TEST_F(TweezersScreenTest, AnEmptyStageWhoseHandlerStartsTheNextLeavesOneBoxRow) {
    MakeLevel({{{0}, {"..", ".."}}, {{0, 1}, {"RB", ".."}}});
    BuildBoard();
    // The handler starts the next stage at once, as the beads screen starts one.
    tweezers->OnStageComplete.Subscribe(
        [this](Pegloom::BeadListPtr, Pegloom::Profile::WrongStagesColors, int) {
            if (reports.size() == 1) StartStage(1, false);
        });
    StartStage(0);
    ASSERT_EQ(reports.size(), 1u);
    auto boxesShown = [&] {
        std::vector<Pegloom::BeadBox*> boxes;
        camera->gameObject().GetComponentsInChildren(boxes);
        return boxes.size();
    };
    EXPECT_EQ(boxesShown(), 2u) << "the second stage's two boxes, once";
    TapRight();
    TapRight();
    ASSERT_EQ(reports.size(), 2u);
    StepSeconds(0.7f);
    EXPECT_EQ(boxesShown(), 0u) << "no box row left listening";
}

// The row hangs below the view of the camera it was given; more colours make narrower trays, each in the
// middle of its share of the row, all resting side by side at one depth.
TEST_F(TweezersScreenTest, TheBoxRowShrinksWithMoreColoursAndHangsBelowTheView) {
    float lastScale = 1e9f;
    for (int colours : {1, 2, 5, 7}) {
        std::vector<int> sub;
        for (int i = 0; i < colours; ++i) sub.push_back(i % 4);
        MakeLevel({{sub, {"R"}}});
        BuildBoard();
        StartStage();
        const auto& boxes = tweezers->Boxes();
        ASSERT_EQ(static_cast<int>(boxes.size()), colours);
        float scale = boxes[0]->transform().LocalScale().x;
        EXPECT_LE(scale, lastScale) << colours;
        lastScale = scale;
        Pegloom::StageLayout layout(world.screen());
        Rect row = layout.BoxRow();
        for (int i = 0; i < colours; ++i) {
            const Transform& box = boxes[static_cast<std::size_t>(i)]->transform();
            EXPECT_NEAR(box.LocalPosition().z, 0.34f, 1e-5f);
            Vec2 at = ScreenPoint(box.Position());
            EXPECT_NEAR(at.x,
                        row.x + row.width * (static_cast<float>(i) + 0.5f) / static_cast<float>(colours), 1)
                << colours << " colours, box " << i;
            EXPECT_NEAR(at.y, row.y + row.height * 0.5f, 1) << colours << " colours, box " << i;
        }
        EXPECT_EQ(tweezers->BoxContainer()->transform().Parent(), &camera->transform());
        // Finish the stage, so the next case starts clean.
        while (tweezers->IsPlacing()) tweezers->PlaceNextBead(-1);
        StepSeconds(0.7f);
    }
}

// A wrong bead jiggles its look side to side once it has landed, and then rests where it was placed; a
// right one keeps still. Neither changes what the stage counts.
TEST_F(TweezersScreenTest, AWrongBeadWobblesOnceLandedAndARightOneKeepsStill) {
    struct Case {
        const char* what;
        bool wrong;
        int bonusCounter;
        std::size_t wrongRecords;
    };
    for (Case c : {Case{"right", false, 1, 0}, Case{"wrong", true, 0, 1}}) {
        Play({kSmall});
        int right = tweezers->RightBoxIndex();
        int row = tweezers->CurrentRow(), column = tweezers->CurrentColumn();
        TapBox(c.wrong ? 1 - right : right, 1);
        auto* bead = board(row, column)->GetComponentInChildren<Pegloom::Bead>();
        ASSERT_NE(bead, nullptr) << c.what;
        Transform& look = *bead->Look();
        Vec3 rest = look.LocalPosition();
        float swing = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            swing = std::max(swing, std::fabs(look.LocalPosition().x - rest.x));
        }
        if (c.wrong)
            EXPECT_GT(swing, Pegloom::Bead::kWobbleReach * 0.3f) << c.what;
        else
            EXPECT_EQ(swing, 0) << c.what;
        EXPECT_FALSE(bead->IsWobbling()) << c.what;
        LoomTest::ExpectNear(look.LocalPosition(), rest);
        LoomTest::ExpectNear(bead->transform().Position(), CellPosition(row, column), 1e-4f);
        EXPECT_EQ(tweezers->PerfectBonusCounter(), c.bonusCounter) << c.what;
        EXPECT_EQ(tweezers->CoinsCount(), 0) << c.what;
        EXPECT_EQ(tweezers->WrongColors().WrongBeadColors().size(), c.wrongRecords) << c.what;
        while (tweezers->IsPlacing()) tweezers->PlaceNextBead(-1);
        StepSeconds(0.7f);
        beadsScreen->RemoveBeadContainer();
        StepSeconds(0.5f);
    }
}

// Undone mid-wobble, a bead goes home with its look centred, so the pool hands it out straight.
TEST_F(TweezersScreenTest, AWobbleCutShortByUndoLeavesTheLookCentred) {
    Play({kSmall});
    TapBox(1 - tweezers->RightBoxIndex(), 1);
    auto* bead = tweezers->PlacedBeads().back().Get();
    Vec3 rest = bead->Look()->LocalPosition();
    ASSERT_TRUE(frames.StepUntil([&] { return bead->IsWobbling(); }, 50));
    Step(3);
    tweezers->Rollback();
    EXPECT_FALSE(bead->IsWobbling());
    LoomTest::ExpectNear(bead->Look()->LocalPosition(), rest);
}

// A quick tap right beside the box just tapped goes to the neighbour it was meant for, though the first
// box is still punching.
TEST_F(TweezersScreenTest, APunchingBoxKeepsToItsShareOfTheRow) {
    Play({{{0, 1, 2}, {"RBWRBW"}}});
    Pegloom::StageLayout layout(world.screen());
    Rect first = layout.BoxHitArea(0, 3);
    Vec2 besideIt{first.x + first.width + layout.Dp(2), first.y + first.height * 0.5f};
    world.input().SetPointerPosition(ScreenPoint(tweezers->Boxes()[0]->transform().Position()));
    world.input().SetPointerDown(true);
    Step();
    world.input().SetPointerDown(false);
    Step(3);
    ASSERT_TRUE(tweezers->Boxes()[0]->IsPunching());
    ASSERT_GT(tweezers->Boxes()[0]->transform().LocalScale().x,
              tweezers->Boxes()[1]->transform().LocalScale().x);
    std::size_t before = tweezers->PlacedBeads().size();
    world.input().SetPointerPosition(besideIt);
    world.input().SetPointerDown(true);
    Step();
    world.input().SetPointerDown(false);
    Step(kTapGapFrames);
    ASSERT_EQ(tweezers->PlacedBeads().size(), before + 1);
    EXPECT_EQ(BeadColor(0, 4), Loom::Color::Hex(0x1e88e5)) << "blue, from the second box";
}

TEST_F(TweezersScreenTest, BoxesSlideInOneAfterAnother) {
    MakeLevel({{{0, 1, 2}, {"RBW"}}});
    BuildBoard();
    StartStage(0, false);
    StepSeconds(0.2f);
    const auto& boxes = tweezers->Boxes();
    EXPECT_NEAR(boxes[0]->transform().LocalPosition().z, 0.34f, 1e-4f);
    EXPECT_LT(boxes[1]->transform().LocalPosition().z, 0.34f - 0.5f);
    EXPECT_NEAR(boxes[2]->transform().LocalPosition().z, -5, 1e-4f);
}

// A stage that adds to the board carries the earlier beads on the stack; undo never reaches them, and a
// board taken away takes its beads off the stack.
TEST_F(TweezersScreenTest, UndoStopsAtTheFirstCellOfTheStage) {
    MakeLevel({{{0}, {"R.", ".."}}, {{1}, {".B", ".."}, {true, false, false}}});
    BuildBoard();
    StartStage(0);
    TapRight();
    ASSERT_EQ(reports.size(), 1u);
    StartStage(1);
    Button& undo = *hud->UndoRectTransform()->gameObject().GetComponent<Button>();
    StepSeconds(0.2f);
    EXPECT_FALSE(undo.Interactable());
    PressKey(Key::Backspace);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 1u) << "the first stage's bead stays";
    EXPECT_EQ(BeadsOn(1, 0), 1);
    TapRight();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].beads->size(), 2u) << "the carried bead is reported again";

    tweezers->RemoveBeadsOf(*boardRoot);
    EXPECT_TRUE(tweezers->PlacedBeads().empty());
}

TEST_F(TweezersScreenTest, HideSendsTheTweezersAwayAndTheNextStageMakesNewOnes) {
    Play({{{0}, {"R"}}, {{0}, {"R"}}});
    TapRight();
    Ref<GameObject> first(tweezers->Tweezers());
    tweezers->Hide();
    EXPECT_TRUE(tweezers->PlacedBeads().empty());
    EXPECT_EQ(BeadsOn(0, 0), 1) << "the beads stay on the board";
    StepSeconds(0.5f);
    EXPECT_TRUE(first) << "still flying off";
    StepSeconds(0.2f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(hud->gameObject().ActiveSelf());
    BuildBoard(1);
    StartStage(1);
    ASSERT_NE(tweezers->Tweezers(), nullptr);
    EXPECT_TRUE(hud->gameObject().ActiveSelf());
}

TEST_F(TweezersScreenTest, TheTweezersComeInTheLastCollectedSkin) {
    profile.AddReward(Pegloom::ToolTemplates::kTweezersCandy);
    Play({kSmall});
    EXPECT_EQ(tweezers->Tweezers()->GetComponent<Pegloom::SkinPrefab>()->SkinName(),
              Pegloom::ToolTemplates::kTweezersCandy);
}

TEST_F(TweezersScreenTest, HoldingOnABoxPlacesABeadEachTimeItsPunchEnds) {
    Play({{{0}, {"RRRRRR"}}});
    world.input().SetPointerPosition(ScreenPoint(tweezers->Boxes()[0]->transform().Position()));
    world.input().SetPointerDown(true);
    Step(1);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 1u);
    Step(7);  // the punch takes 0.16 s: 8 frames, this one included
    EXPECT_EQ(tweezers->PlacedBeads().size(), 1u);
    Step(1);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 2u);
    Step(8);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 3u);
    world.input().SetPointerDown(false);
    Step(20);
    EXPECT_EQ(tweezers->PlacedBeads().size(), 3u);
}

}  // namespace
