/*
 * Tests beads and bead boxes in a small crafting world that advances only when a test steps it.
 * The bead tests move a block over a bead and away again, then read its progress, its melting
 * state and the weight its renderer shows. The box tests press the pointer at a box and count the
 * hits it raises. Moving an object or the pointer has no effect on contacts or taps until the next
 * step, so the order of moves and steps is part of each test.
 */
#include "crafting/bead.h"

#include <gtest/gtest.h>

#include "crafting/bead_box.h"
#include "engine/physics/box_collider.h"
#include "support/crafting_world.h"

using namespace Loom;

namespace {

// A bead on the board with a flat iron-like block that can be moved over it, and a listener.
class BeadTest : public LoomTest::CraftingWorldTest {
protected:
    // The base class must be set up first, as it provides the world and the settings used here.
    // The block starts out of reach and without a tag; a test that wants it to act as the iron
    // tags it itself.
    void SetUp() override {
        CraftingWorldTest::SetUp();
        bead = world.scene()
                   .Instantiate(*settings->BeadPrefab().Get(), Vec3::Zero(), Quat::Identity())
                   .GetComponent<Pegloom::Bead>();
        block = &world.scene().CreateObject("Block");
        block->AddComponent<BoxCollider>(Vec3{1, 0.2f, 1});
        Away();
        Step();
    }
    // Kept out of SetUp because a bead melts only if someone is listening when the iron arrives,
    // and some tests need it unheard.
    void Listen() {
        bead->OnIronCollision.Subscribe([this](Pegloom::Bead& b) {
            ++melted;
            EXPECT_EQ(&b, bead);
        });
    }
    void Over() { block->transform().SetPosition({0, 0.5f, 0}); }
    void Away() { block->transform().SetPosition({5, 0.5f, 0}); }
    // The melt as drawn: 0 for an untouched bead, 1 for a fully melted one.
    float Weight() { return bead->gameObject().GetComponentInChildren<DeformableRenderer>()->Weight(); }

    Pegloom::Bead* bead = nullptr;
    GameObject* block = nullptr;
    int melted = 0;
};

// Progress grows by 4 a second, so 0.15 s gives about 0.6. The second pass would bring 1.2, which
// passes the limit of 1 and raises the event once.
TEST_F(BeadTest, TwoPassesOfFifteenHundredthsOfASecondMeltIt) {
    block->SetTag("Iron");
    Listen();
    Over();
    StepSeconds(0.15f);
    Away();
    Step();
    EXPECT_NEAR(bead->IronProgress(), 0.6f, 0.05f);
    EXPECT_EQ(melted, 0);
    EXPECT_GT(Weight(), 0.4f) << "the animator's Progress drives the melt";
    StepSeconds(0.5f);
    EXPECT_NEAR(bead->IronProgress(), 0.6f, 0.05f) << "progress never resets";
    Over();
    StepSeconds(0.15f);
    EXPECT_EQ(melted, 1);
    EXPECT_GE(bead->IronProgress(), 1);
    EXPECT_FALSE(bead->IsMelting());
    Step();
    EXPECT_FLOAT_EQ(Weight(), 1);
    // The block is still over the bead. Another 0.5 s would be worth 2 more, enough for a second
    // event if melting had gone on.
    StepSeconds(0.5f);
    EXPECT_EQ(melted, 1) << "melting stops until the iron comes again";
}

TEST_F(BeadTest, WithoutAListenerTheIronLeavesNoMark) {
    block->SetTag("Iron");
    Over();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bead->IronProgress(), 0);
    Listen();  // the ironing stage starts listening while the iron is already inside
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bead->IronProgress(), 0);
    EXPECT_FLOAT_EQ(Weight(), 0);
    Away();
    // This step lets the world see the block leave. Moving it away and back without a step between
    // would look like one unbroken contact, and melting starts only on a new one.
    Step();
    Over();
    StepSeconds(0.5f);
    EXPECT_EQ(melted, 1) << "a fresh contact melts it";
}

TEST_F(BeadTest, OnlyTheIronStartsMeltingButAnythingLeavingStopsIt) {
    Listen();
    Over();  // untagged
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bead->IronProgress(), 0);
    Away();
    Step();

    GameObject& iron = world.scene().CreateObject("Iron");
    iron.SetTag("Iron");
    iron.AddComponent<BoxCollider>(Vec3{1, 0.2f, 1});
    iron.transform().SetPosition({0, 0.5f, 0});
    Over();
    StepSeconds(0.1f);
    ASSERT_TRUE(bead->IsMelting());
    float before = bead->IronProgress();
    Away();  // the untagged block leaves, the iron stays
    Step(2);
    EXPECT_FALSE(bead->IsMelting());
    // Two steps pass but only one counts: the bead still gains its 4 * kFrame in the step where
    // the block leaves, and nothing in the next.
    EXPECT_NEAR(bead->IronProgress(), before + kFrame * 4, 1e-4f);
}

TEST_F(BeadTest, RollbackJumpsBackToWhereItsLastJumpStartedAndVanishes) {
    Vec3 box{1, 3, -2};
    bead->transform().SetPosition(box);
    // Jump only returns the tween, and the caller must add it to the world for the bead to move.
    // Rollback below starts its flight without such help.
    world.tweens().Add(bead->Jump({0, 0.1f, 0}));
    StepSeconds(0.1f);
    LoomTest::ExpectNear(bead->transform().Position(), {0, 0.1f, 0});
    bead->Rollback();
    // The plain pointer dangles once the bead is destroyed, so the end of its life is watched
    // through a Ref, which then turns false.
    Ref<Pegloom::Bead> handle(bead);
    StepSeconds(0.28f);
    ASSERT_TRUE(handle);
    EXPECT_LT(Distance(bead->transform().Position(), box), 0.2f) << "nearly home";
    Step();  // the flight ends: the bead goes with the frame
    EXPECT_FALSE(handle);
}

// Only undone beads go back to a pool, but a bead handed out again must never carry a melt or a
// listener over from before.
TEST_F(BeadTest, ABeadHandedOutAgainIsUnmeltedAndUnheard) {
    Pegloom::ObjectPool& pool = Pegloom::ObjectPool::Create(world.scene(), *settings->BeadPrefab().Get());
    GameObject& object = *pool.Take(Vec3::Zero(), Quat::Identity());
    // From here the helpers work on the pooled bead. The one made in SetUp still lies at the same
    // spot, but nobody listens to it, so the block leaves it alone.
    bead = object.GetComponent<Pegloom::Bead>();
    block->SetTag("Iron");
    Listen();
    Step();
    Over();
    StepSeconds(0.15f);
    ASSERT_TRUE(bead->IsMelting());
    ASSERT_GT(Weight(), 0.2f);
    pool.Return(object);
    Step();
    // Getting the same object back is what gives the checks below their meaning: a newly made bead
    // would be unmelted anyway. It was returned halfway through a melt, the hardest state to
    // clear.
    ASSERT_EQ(pool.Take(Vec3::Zero(), Quat::Identity()), &object);
    EXPECT_FLOAT_EQ(bead->IronProgress(), 0);
    EXPECT_FALSE(bead->IsMelting());
    EXPECT_FALSE(bead->OnIronCollision.HasListeners());
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Weight(), 0) << "the iron over it leaves no mark without a listener";
    EXPECT_EQ(melted, 0);
}

TEST_F(BeadTest, SetMaterialColoursTheDeformableAndThePlainRenderer) {
    auto red = MakeMaterial("Red", Color::Hex(0xff0000));
    auto& fused = *bead->gameObject().transform().Find("Fused");
    fused.gameObject().SetActive(false);  // the plain renderer is found even when inactive
    bead->SetMaterial(red);
    EXPECT_EQ(bead->gameObject().GetComponentInChildren<DeformableRenderer>()->SharedMaterial(), red);
    EXPECT_EQ(fused.gameObject().GetComponent<MeshRenderer>()->SharedMaterial(), red);
}

// A box in front of the camera, tapped through the pointer.
class BeadBoxTest : public LoomTest::CraftingWorldTest {
protected:
    // The scale is set before Init, and 0.6 is the size the box must come back to after a punch.
    // The pointer is placed on the box once, so a test only has to press.
    void SetUp() override {
        CraftingWorldTest::SetUp();
        GameObject& object =
            world.scene().Instantiate(*settings->BoxPrefab().Get(), {0, 8, 0}, Quat::Identity());
        object.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        box = object.GetComponent<Pegloom::BeadBox>();
        box->Init(colour);
        token = box->OnBoxHit.Subscribe([this] { ++hits; });
        world.input().SetPointerPosition(ScreenPoint({0, 8, 0}));
    }
    // Presses for the given frames, then releases for one more, so that the next call counts as a
    // new press. Hold(1) therefore takes two steps.
    void Hold(int frames) {
        world.input().SetPointerDown(true);
        Step(frames);
        world.input().SetPointerDown(false);
        Step();
    }

    MaterialPtr colour = MakeMaterial("Blue", Color::Hex(0x1e88e5));
    Pegloom::BeadBox* box = nullptr;
    EventToken token;
    int hits = 0;
};

TEST_F(BeadBoxTest, InitPutsTheColourInTheSecondSlotAndRestsAtItsScale) {
    auto* renderer = box->gameObject().GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->MaterialCount(), 2);
    EXPECT_EQ(renderer->SharedMaterial(1), colour);
    EXPECT_EQ(renderer->SharedMaterial(0)->Name(), "Tray");
    LoomTest::ExpectNear(box->transform().LocalScale(), {0.6f, 0.6f, 0.6f});
    EXPECT_FALSE(box->IsPunching());
}

TEST_F(BeadBoxTest, ATapRaisesOnceAndTheBoxPunches) {
    Hold(1);
    EXPECT_EQ(hits, 1);
    Step(3);
    EXPECT_GT(box->transform().LocalScale().x, 0.6f);
    Step(10);
    LoomTest::ExpectNear(box->transform().LocalScale(), {0.6f, 0.6f, 0.6f});
    EXPECT_EQ(hits, 1);
}

// The second tap comes two steps after the first, while the box is still punching, and is lost
// instead of queued. Eight more steps let the punch end.
TEST_F(BeadBoxTest, ATapDuringThePunchIsIgnored) {
    Hold(1);
    Hold(1);
    EXPECT_EQ(hits, 1);
    Step(8);
    Hold(1);
    EXPECT_EQ(hits, 2);
}

TEST_F(BeadBoxTest, HoldingRaisesAgainEachTimeThePunchHasEnded) {
    // With a punch of eight frames the hits fall on frames 1, 9, 17, 25 and 33, which makes five
    // in forty.
    Hold(8 * 5);
    EXPECT_EQ(hits, 5);
}

TEST_F(BeadBoxTest, ADeactivatedBoxNeverReportsAgain) {
    // Deactivating also drops the listeners, among them the fixture's own, so the box cannot be
    // used again without subscribing anew.
    box->Deactivate();
    EXPECT_FALSE(box->OnBoxHit.HasListeners());
    Hold(20);
    EXPECT_EQ(hits, 0);
}

TEST_F(BeadBoxTest, AColliderNearerToTheCameraTakesTheTap) {
    // The camera looks down from above: at height 10 the cover is in front of the box at 8, and at
    // 4 it is behind. It takes the tap although it does nothing with it.
    GameObject& cover = world.scene().CreateObject("Cover");
    cover.AddComponent<BoxCollider>(Vec3{2, 0.1f, 2});
    cover.transform().SetPosition({0, 10, 0});
    Hold(1);
    EXPECT_EQ(hits, 0);
    cover.transform().SetPosition({0, 4, 0});  // now behind the box
    Hold(1);
    EXPECT_EQ(hits, 1);
}

}  // namespace
