/*
 * Follows pooled copies through being made ahead, handed out, returned, reset and destroyed. The
 * fixture builds a template with two children, a pool over it and a board to parent copies under.
 * A test takes a copy, changes or destroys something, and then looks at the pool's counts and at
 * the copy itself. Steps matter to the order: starts, animator output and the end of destroyed
 * objects are checked after a Step, while the pool's counts are expected to be right straight
 * after a call. Handles to objects about to die are made before the destroying call, so they can
 * be tested afterwards.
 */
#include "engine/scene/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/property_bindings.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/deformable_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

// Must hash the same text that Swell passes to AddFloat, or SetFloat would not reach the parameter
// that drives the scale.
const int kProgress = Animator::StringToHash("Progress");

// State a pooled copy changes in play, and what its steps saw.
class Piece : public ComponentOf<Piece> {
public:
    // The one field that ResetFrom restores. The counters below are left alone on purpose: they
    // show that a reused copy keeps its history, with creates still 1 and enables at 2 after a
    // second hand-out.
    int hits = 0;
    int creates = 0, starts = 0, enables = 0, disables = 0, ticks = 0;
    // The cast is unchecked, so the argument has to be a Piece. With the template's Piece, whose
    // hits stays 0, a 5 set in play goes back to 0.
    void ResetFrom(const Component& original) override { hits = static_cast<const Piece&>(original).hits; }
    void OnCreate() override { ++creates; }
    void OnStart() override { ++starts; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    // Waits before counting, so ticks stays 0 until a wait has run out. The loop has no end of its
    // own; the routine ends when something stops it, which is what returning a copy has to do.
    Routine Tick() {
        while (true) {
            co_await WaitSeconds(0.1f);
            ++ticks;
        }
    }
};

// "Progress" drives the scale of the child "Skin" from 1 to 2.
ControllerPtr Swell() {
    auto clip = std::make_shared<AnimationClip>("Swell");
    // The track finds its target by the child's name, so "Skin" here must match the object the
    // fixture creates.
    clip->AddTrack<Vec3>("Skin", PropertyBindings::LocalScale()).Key(0, Vec3::One()).Key(1, Vec3{2, 2, 2});
    auto c = std::make_shared<AnimatorController>();
    int progress = c->AddFloat("Progress");
    // Takes the clip's time from the parameter instead of a running clock. With keys at 0 and 1, a
    // Progress of 0.5 lands half-way and gives a scale of 1.5.
    c->GetState(c->AddState("Swell", clip)).timeParameter = progress;
    return c;
}

// Members are initialized in the order they are declared, and that order is needed: the template
// uses skin, and the pool is created from the finished template.
class ObjectPoolTest : public LoomTest::WorldTest {
protected:
    MaterialPtr skin = MakeMaterial("Skin", Color::Hex(0x336699));
    // The lambda runs at once as the member's initializer, so the whole tree, children included,
    // exists before the pool sees it. A component added to the template later would also change
    // what the tests compare copies with.
    GameObject& original = [this]() -> GameObject& {
        GameObject& root = scene.CreateTemplate("Piece");
        root.SetTag("Piece");
        root.AddComponent<Piece>();
        root.AddComponent<Animator>(Swell());
        auto& trigger = root.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        trigger.SetTrigger(true);
        GameObject& skinObject = scene.CreateObject("Skin", &root.transform());
        skinObject.transform().SetLocalPosition({0, 0.5f, 0});
        skinObject.AddComponent<DeformableRenderer>(Primitives::Box({1, 1, 1}), skin);
        GameObject& badge = scene.CreateObject("Badge", &root.transform());
        badge.AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), skin);
        return root;
    }();
    ObjectPool& pool = ObjectPool::Create(scene, original);
    GameObject& board = scene.CreateObject("Board");

    // The name must belong to an existing child, since the result of Find is dereferenced without
    // a check.
    static GameObject& Child(GameObject& o, const char* name) {
        return o.transform().Find(name)->gameObject();
    }
    // Counts colliders in the whole world. The template has one too, so a count of 0 shows that
    // neither it nor the waiting copies take part in physics.
    std::size_t Colliders() { return PhysicsWorld::Of(world).ColliderCount(); }
};

TEST_F(ObjectPoolTest, CopiesMadeAheadWaitOffstageAndAreHandedOutLiveActiveAndPlaced) {
    pool.Reserve(2);
    EXPECT_EQ(pool.FreeCount(), 2u);
    Step();
    EXPECT_EQ(scene.Find("Piece"), nullptr) << "waiting copies are not in the live scene";
    EXPECT_EQ(Colliders(), 0u);

    GameObject* copy = pool.Take({3, 0, 1}, Quat::Euler(0, 90, 0), &board.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsLive());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->transform().Parent(), &board.transform());
    ExpectNear(copy->transform().Position(), {3, 0, 1});
    // The child sits 0.5 up in its parent's space. Turning the parent 90 degrees about y leaves
    // that offset alone, so the world position is (3, 0 + 0.5, 1).
    ExpectNear(Child(*copy, "Skin").transform().Position(), {3, 0.5f, 1});
    auto& piece = *copy->GetComponent<Piece>();
    EXPECT_EQ(piece.creates, 1) << "created as it is handed out, like a fresh copy";
    Step();
    EXPECT_EQ(piece.starts, 1);
    EXPECT_EQ(Colliders(), 1u);
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(pool.TakenCount(), 1u);

    // One copy is still waiting: the first Take uses it and the second finds the pool empty. With
    // the copy taken earlier, that makes three handed out.
    GameObject* extra[2] = {pool.Take(), pool.Take()};
    EXPECT_NE(extra[1], nullptr) << "an empty pool makes another copy";
    EXPECT_EQ(pool.TakenCount(), 3u);
}

// The references to components and children are gathered before the return and used again after
// the second Take. That works because the same object comes back, which the test asserts before
// relying on it.
TEST_F(ObjectPoolTest, AReturnedCopyIsInactiveAndIsHandedOutAgainAsTheTemplate) {
    GameObject& copy = *pool.Take(&board.transform());
    auto& piece = *copy.GetComponent<Piece>();
    auto& animator = *copy.GetComponent<Animator>();
    auto& trigger = *copy.GetComponent<BoxCollider>();
    GameObject& skinObject = Child(copy, "Skin");
    auto& body = *skinObject.GetComponent<DeformableRenderer>();
    GameObject& badge = Child(copy, "Badge");
    auto& plain = *badge.GetComponent<MeshRenderer>();
    piece.StartRoutine(piece.Tick());
    // Gives Tick time to get past its first wait, so there is a running routine for the return to
    // stop.
    Step(2);

    // Everything play may change.
    piece.hits = 5;
    animator.SetFloat(kProgress, 0.5f);
    Step();
    ExpectNear(skinObject.transform().LocalScale(), {1.5f, 1.5f, 1.5f});
    copy.transform().SetLocalPosition({4, 4, 4});
    copy.SetName("Moved");
    copy.SetTag("Taken");
    copy.SetLayer(3);
    badge.SetActive(false);
    // GetMaterial gives this renderer a material of its own, so the red does not spread to the
    // shared skin. After the reset SharedMaterial has to be skin again.
    body.GetMaterial()->SetColor(Color::Hex(0xff0000));
    body.SetWeight(0.7f);
    plain.SetMaterial(MakeMaterial("Other", Color::White()));
    plain.castShadows = false;
    trigger.SetSize({3, 3, 3});
    trigger.SetCenter({0, 1, 0});
    trigger.SetTrigger(false);
    piece.SetEnabled(false);
    // Noted before the return and compared after three more steps. It has to be above zero, or a
    // routine that had not run at all would pass the check.
    int ticks = piece.ticks;
    ASSERT_GT(ticks, 0);

    ASSERT_TRUE(pool.Return(copy));
    EXPECT_FALSE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.transform().Parent(), &pool.transform()) << "off the board";
    // No Step lies between the return and this count, so the collider has to leave physics at
    // once.
    EXPECT_EQ(Colliders(), 0u) << "its collider has left";
    EXPECT_EQ(pool.FreeCount(), 1u);
    Step(3);
    EXPECT_EQ(piece.ticks, ticks) << "its routines have stopped";

    GameObject* again = pool.Take(&board.transform());
    ASSERT_EQ(again, &copy) << "reused, not made anew";
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Name(), "Piece");
    EXPECT_EQ(copy.Tag(), "Piece");
    EXPECT_EQ(copy.Layer(), 0);
    ExpectNear(copy.transform().LocalPosition(), Vec3::Zero());
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_TRUE(piece.Enabled());
    EXPECT_EQ(piece.hits, 0);
    EXPECT_EQ(piece.creates, 1) << "created once in its life";
    // One enable for the first hand-out and one for the second, although the component was
    // switched off by hand in between.
    EXPECT_EQ(piece.enables, 2);
    EXPECT_EQ(body.SharedMaterial(), skin) << "its own tinted copy is dropped";
    EXPECT_FLOAT_EQ(body.Weight(), 0);
    EXPECT_EQ(plain.SharedMaterial(), skin);
    EXPECT_TRUE(plain.castShadows);
    ExpectNear(trigger.Size(), {1, 1, 1});
    ExpectNear(trigger.Center(), Vec3::Zero());
    EXPECT_TRUE(trigger.IsTrigger());
    // No state is entered until the animator steps, so a value left from the earlier use would
    // show up here.
    EXPECT_EQ(animator.CurrentState(), -1) << "before its first step again";
    EXPECT_FLOAT_EQ(animator.GetFloat(kProgress), 0);
    Step();
    EXPECT_EQ(Colliders(), 1u);
    // Its tracks are still bound to its own tree.
    animator.SetFloat(kProgress, 1);
    Step();
    ExpectNear(skinObject.transform().LocalScale(), {2, 2, 2});
}

TEST_F(ObjectPoolTest, OnlyCopiesItHandedOutGoBack) {
    GameObject& stranger = scene.Instantiate(original);
    EXPECT_FALSE(pool.Return(stranger));
    EXPECT_TRUE(stranger.ActiveInHierarchy()) << "left as it was";
    // Made before the release, because the plain reference may not be used once the object is
    // gone; the handle can still be asked.
    Ref<GameObject> strangerHandle(stranger);
    ObjectPool::Release(&pool, stranger);
    Step();
    EXPECT_FALSE(strangerHandle) << "what the pool refuses, Release destroys";

    GameObject& copy = *pool.Take();
    EXPECT_TRUE(pool.Return(copy));
    EXPECT_FALSE(pool.Return(copy)) << "once";
    // Still one: a refused second return must not enter the copy twice, or two callers could be
    // given the same object.
    EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileHandedOutOrWaitingLeaveThePool) {
    pool.Reserve(4);
    for (int i = 0; i < 3; ++i) pool.Take(&board.transform());
    // The handles come from the board's children, so they must be collected before the board is
    // destroyed.
    std::vector<Ref<GameObject>> taken;
    for (int i = 0; i < board.transform().ChildCount(); ++i)
        taken.emplace_back(&board.transform().GetChild(i).gameObject());
    scene.Destroy(board);
    EXPECT_EQ(pool.TakenCount(), 0u) << "going with the board";
    Step();
    for (const auto& handle : taken) EXPECT_FALSE(handle);
    EXPECT_EQ(pool.TakenCount(), 0u);
    // Four were reserved and three taken, so the one left waiting is untouched by the board's end.
    EXPECT_EQ(pool.FreeCount(), 1u);

    // A waiting copy destroyed by somebody else is never handed out, not even in the same frame.
    GameObject& waiting = pool.transform().GetChild(0).gameObject();
    scene.Destroy(waiting);
    EXPECT_EQ(pool.FreeCount(), 0u);
    GameObject* next = pool.Take();
    ASSERT_NE(next, nullptr);
    // Comparing addresses works because no Step has run: the destroyed copy still occupies its
    // memory, so a new one cannot have the same address.
    EXPECT_NE(next, &waiting);
    Step();
    EXPECT_TRUE(next->ActiveInHierarchy());
    EXPECT_TRUE(pool.Return(*next));
}

TEST_F(ObjectPoolTest, ACopyChangedBeyondAResetIsDestroyedInsteadOfHandedOutAgain) {
    GameObject& copy = *pool.Take();
    // An extra component is something the reset does not undo. Return still accepts the copy, but
    // the next Take has to give another one whose component count matches the template's.
    copy.AddComponent<BoxCollider>();
    Ref<GameObject> handle(copy);
    ASSERT_TRUE(pool.Return(copy));
    GameObject* next = pool.Take();
    EXPECT_NE(next, &copy);
    EXPECT_EQ(next->Components().size(), original.Components().size());
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(ObjectPoolTest, DestroyingThePoolsObjectDestroysTheWaitingCopiesOnly) {
    pool.Reserve(2);
    GameObject& out = *pool.Take(&board.transform());
    // Two were reserved and one taken, so the pool's first child is the copy still waiting.
    Ref<GameObject> waiting(pool.transform().GetChild(0).gameObject());
    Ref<ObjectPool> handle(pool);
    scene.Destroy(pool.gameObject());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(out.ActiveInHierarchy()) << "a copy handed out stays where it is";
    // The handle is empty by now, so Release gets no pool to return the copy to and destroys it. A
    // plain pointer kept from before would dangle here.
    ObjectPool::Release(handle.Get(), out);
    Step();
    EXPECT_EQ(board.transform().ChildCount(), 0) << "released without its pool, it is destroyed";
}

}  // namespace
