#include "crafting/iron.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "crafting/iron_screen.h"
#include "support/crafting_world.h"

using namespace Loom;

namespace {

// Beads placed by the tweezers stage, then ironed as the beads screen would start it.
class IronTest : public LoomTest::CraftingWorldTest {
protected:
    void Iron(std::initializer_list<StageSpec> stages) {
        Play(stages);
        while (tweezers->IsPlacing()) tweezers->PlaceNextBead(-1);
        StepSeconds(0.4f);
        ASSERT_EQ(reports.size(), 1u);
        beads = reports[0].beads;
        tweezers->Hide();
        ironing->StartStage(board, beads, camera->transform().Position());
        iron = ironing->GetIron();
        ASSERT_NE(iron, nullptr);
        rest = iron->transform().Position();
        center = ScreenPoint(rest);
    }
    // The pointer one unit in front of the camera moves by `worldAtDepthOne` along x.
    float PixelsFor(float worldAtDepthOne) const {
        Vec3 a = camera->ScreenToWorldPoint({0, 0, 1}), b = camera->ScreenToWorldPoint({1, 0, 1});
        return worldAtDepthOne / (b - a).Length();
    }
    void Hold(Vec2 at) {
        world.input().SetPointerPosition(at);
        world.input().SetPointerDown(true);
    }
    void Release() { world.input().SetPointerDown(false); }
    float Heading() const { return iron->transform().EulerAngles().y; }
    Vec3 Position() const { return iron->transform().Position(); }

    Pegloom::BeadListPtr beads;
    Pegloom::Iron* iron = nullptr;
    Vec3 rest;
    Vec2 center;
};

const LoomTest::CraftingWorldTest::StageSpec kRow{{0}, {"RRR"}, {false, true, false}};
// Beads far to both sides of where the iron comes in: it can be moved about without melting anything.
const LoomTest::CraftingWorldTest::StageSpec kApart{{0}, {"R.......R"}, {false, true, false}};

TEST_F(IronTest, ComesInAtTheBoardEdgeWhereThePlacingBeganFacingTheCamera) {
    Iron({{{0}, {"RR", "RR", "RR"}, {false, true, false}}});
    Vec3 p = iron->transform().Position();
    EXPECT_NEAR(p.x, camera->transform().Position().x, 1e-4f);
    EXPECT_NEAR(p.y, ironing->transform().Position().y, 1e-4f);
    EXPECT_NEAR(p.z, CellPosition(2, 0).z, 1e-4f);
    LoomTest::ExpectNear(iron->transform().Forward(), Vec3::Back(), 1e-4f);
    EXPECT_TRUE(iron->IsActive());
    EXPECT_EQ(iron->gameObject().GetComponent<Pegloom::SkinPrefab>()->SkinName(),
              Pegloom::ToolTemplates::kIronClassic);
}

TEST_F(IronTest, AHeldPointerLowersItOnceWithSteamSoundAndAThumpWhenDown) {
    Iron({kApart});
    float heading = Heading();
    Hold(center);
    Step();
    EXPECT_TRUE(iron->IsPressed());
    EXPECT_TRUE(iron->Steam()->IsPlaying());
    EXPECT_EQ(Sounds("iron"), 1u);
    EXPECT_EQ(Pulses(HapticKind::HeavyImpact), 0u);
    StepSeconds(0.3f);
    EXPECT_EQ(Pulses(HapticKind::HeavyImpact), 1u);
    EXPECT_NEAR(Position().y, rest.y - iron->DownHeight(), 1e-4f);
    StepSeconds(1);
    EXPECT_EQ(Sounds("iron"), 1u);
    EXPECT_EQ(Pulses(HapticKind::HeavyImpact), 1u);
    EXPECT_NEAR(Position().x, rest.x, 1e-5f);
    EXPECT_NEAR(Position().z, rest.z, 1e-5f);
    EXPECT_NEAR(Heading(), heading, 1e-3f) << "not turned";
    EXPECT_NEAR(iron->Body()->LocalEulerAngles().x, 0, 1e-3f) << "the body lies flat";
}

TEST_F(IronTest, APressDuringTheLiftLowersFromTheRestingHeightAndTheReleaseGoesBackToIt) {
    Iron({kApart});
    Hold(center);
    StepSeconds(0.4f);
    Release();
    StepSeconds(0.1f);
    float between = Position().y;
    EXPECT_GT(between, rest.y - iron->DownHeight());
    EXPECT_LT(between, rest.y);
    Hold(center);
    StepSeconds(0.4f);
    EXPECT_NEAR(iron->RestingHeight(), rest.y, 1e-5f);
    EXPECT_NEAR(Position().y, rest.y - iron->DownHeight(), 1e-4f);
    Release();
    StepSeconds(0.5f);
    EXPECT_NEAR(Position().y, rest.y, 1e-4f);
    EXPECT_NEAR(iron->Body()->LocalEulerAngles().x, 45, 1e-3f) << "tilted on its nose again";
}

TEST_F(IronTest, QuickTapsNeverTakeItBelowTheDownHeight) {
    Iron({kApart});
    float lowest = rest.y - iron->DownHeight();
    float reached = rest.y;
    // Ten taps of each length, one after the other, each half held and half released.
    for (float tap : {0.1f, 0.2f}) {
        for (int i = 0; i < 10; ++i) {
            Hold(center);
            StepSeconds(tap / 2);
            Release();
            StepSeconds(tap / 2);
            reached = std::min(reached, Position().y);
        }
        EXPECT_GE(reached, lowest - 1e-4f) << tap << " s taps";
        EXPECT_NEAR(iron->RestingHeight(), rest.y, 1e-5f) << tap;
    }
    StepSeconds(0.5f);
    EXPECT_NEAR(Position().y, rest.y, 1e-4f);
}

TEST_F(IronTest, SlowDragsAddUpUntilTheyCount) {
    Iron({kApart});
    Hold(center);
    StepSeconds(0.4f);
    float px = PixelsFor(0.002f);
    Vec2 at = center;
    for (int i = 0; i < 2; ++i) {
        at.x += px;
        Hold(at);
        StepSeconds(0.12f);  // 0.002 a move: under the 0.005 dead zone, even added up twice
        EXPECT_NEAR(Position().x, rest.x, 1e-5f) << i;
    }
    at.x += px;
    Hold(at);
    StepSeconds(0.12f);
    EXPECT_NEAR(Position().x, rest.x + 0.006f * Pegloom::Iron::kDragGain, 2e-3f) << "the three moves at once";
}

TEST_F(IronTest, AFlickMovesItAtMostSixTenthsAndTurnsItTheWayOfTheDrag) {
    Iron({kApart});
    Hold(center);
    StepSeconds(0.4f);
    Hold(center + Vec2{PixelsFor(0.5f), 0});
    Step();
    StepSeconds(0.4f);
    EXPECT_NEAR(Position().x - rest.x, 0.6f, 1e-3f);
    EXPECT_NEAR(Position().z, rest.z, 1e-4f);
    EXPECT_NEAR(Heading(), 90, 0.5f) << "a drag towards +x turns it to 90 degrees";
    Hold(center);
    Step();
    StepSeconds(0.4f);
    EXPECT_NEAR(Position().x - rest.x, 0, 1e-3f);
    EXPECT_NEAR(Heading(), 270, 0.5f) << "towards -x: -90";
}

TEST_F(IronTest, EachMeltedBeadPulsesOnceAndTheLastSendsTheIronAway) {
    Iron({kRow});
    Hold(center);
    int steps = 0;
    while (!beads->empty() && steps++ < 200) Step();
    ASSERT_TRUE(beads->empty()) << "the caller's list is emptied as beads melt";
    EXPECT_EQ(Pulses(HapticKind::LightImpact), 3u);
    EXPECT_FALSE(iron->IsActive());
    for (int r = 0; r < 1; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_FALSE(
                board(r, c)->GetComponentInChildren<Pegloom::Bead>()->OnIronCollision.HasListeners());
    Ref<GameObject> object(iron->gameObject());
    StepSeconds(1.16f);
    EXPECT_EQ(ironReports, 0);
    StepSeconds(0.06f);
    EXPECT_EQ(ironReports, 1);
    EXPECT_FALSE(object) << "gone with the report";
    StepSeconds(1);
    EXPECT_EQ(ironReports, 1);
    EXPECT_EQ(Pulses(HapticKind::LightImpact), 3u);
}

TEST_F(IronTest, ABeadOutOfReachKeepsTheStageGoingWithTheIronUsable) {
    Iron({kApart});
    Hold(center);
    StepSeconds(2);
    EXPECT_EQ(beads->size(), 2u);
    EXPECT_EQ(ironReports, 0);
    EXPECT_TRUE(iron->IsActive());
    // Dragged over to the right one: it melts, the left one still waits.
    for (int i = 0; i < 12; ++i) {
        Hold(center + Vec2{PixelsFor(0.03f) * static_cast<float>(i + 1), 0});
        Step();
    }
    StepSeconds(1);
    EXPECT_EQ(beads->size(), 1u);
    EXPECT_EQ(ironReports, 0);
}

TEST_F(IronTest, NothingLeftToMeltEndsTheStageAfterTheDeparture) {
    MakeLevel({kRow});
    BuildBoard();
    ironing->StartStage(board, std::make_shared<Pegloom::BeadList>(1), camera->transform().Position());
    ASSERT_NE(ironing->GetIron(), nullptr);
    EXPECT_FALSE(ironing->GetIron()->IsActive());
    StepSeconds(1.3f);
    EXPECT_EQ(ironReports, 1);
}

// However far the finger goes, the iron stays over the board and a margin round it, on every side.
TEST_F(IronTest, ADragPastTheBoardStopsAtItsMargin) {
    Iron({kApart});
    // Deaf beads never melt, so the stage lasts through every sweep.
    for (const Ref<Pegloom::Bead>& bead : *beads) bead->OnIronCollision.Clear();
    const float margin = Pegloom::IronScreen::kBoardMargin;
    struct Case {
        const char* way;
        Vec2 direction;  // on the screen; the camera looks straight down, +x right, +y towards +z
        float x, z;      // where the iron ends, or NAN for the axis it keeps
    };
    for (Case c : {Case{"right", {1, 0}, CellPosition(0, 8).x + margin, NAN},
                   Case{"left", {-1, 0}, CellPosition(0, 0).x - margin, NAN},
                   Case{"up", {0, 1}, NAN, CellPosition(0, 0).z + margin},
                   Case{"down", {0, -1}, NAN, CellPosition(0, 0).z - margin}}) {
        Vec2 at = center;
        Hold(at);
        StepSeconds(0.4f);
        // Small steps, each given time to finish, so the finger stays on the screen and the iron keeps up.
        for (int i = 0; i < 50; ++i) {
            at = at + c.direction * PixelsFor(0.006f);
            Hold(at);
            StepSeconds(0.1f);
        }
        StepSeconds(0.4f);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(Position().x, c.x, 1e-3f) << c.way;
        }
        if (!std::isnan(c.z)) {
            EXPECT_NEAR(Position().z, c.z, 1e-3f) << c.way;
        }
        Release();
        StepSeconds(0.4f);
        iron->transform().SetPosition(rest);
    }
}

// The prompt shows in each ironing stage until the player's first press, and never again this session.
TEST_F(IronTest, ThePromptShowsUntilTheFirstPressOfTheSession) {
    Pegloom::IronPrompt* prompt = ironing->Prompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->IsShown()) << "hidden before any ironing";
    Iron({kApart});
    EXPECT_TRUE(prompt->IsShown());
    StepSeconds(1);
    EXPECT_TRUE(prompt->IsShown()) << "waiting does not count";
    Hold(center);
    Step();
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_TRUE(ironing->PressedThisSession());
    Release();
    Step();

    // The next stage, after a press: no prompt.
    ironing->StartStage(board, std::make_shared<Pegloom::BeadList>(), camera->transform().Position());
    EXPECT_FALSE(prompt->IsShown());
}

// With nothing to melt the stage ends at once and takes the prompt with it; not having pressed, the
// player still gets it at the next stage.
TEST_F(IronTest, AStageWithNothingToIronLeavesNoPromptAndTheNextStillExplains) {
    Pegloom::IronPrompt* prompt = ironing->Prompt();
    MakeLevel({kRow});
    BuildBoard();
    ironing->StartStage(board, std::make_shared<Pegloom::BeadList>(), camera->transform().Position());
    EXPECT_FALSE(prompt->IsShown());
    StepSeconds(1.3f);
    beadsScreen->RemoveBeadContainer();
    StepSeconds(0.5f);
    Iron({kApart});
    EXPECT_TRUE(prompt->IsShown());
}

TEST_F(IronTest, TheIronComesInTheLastCollectedSkin) {
    profile.AddReward(Pegloom::ToolTemplates::kIronRetro);
    Iron({kRow});
    EXPECT_EQ(iron->gameObject().GetComponent<Pegloom::SkinPrefab>()->SkinName(),
              Pegloom::ToolTemplates::kIronRetro);
}

}  // namespace
