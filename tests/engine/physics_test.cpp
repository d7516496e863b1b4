/*
 * Checks ray queries, trigger enter and exit reports, and the search for overlapping pairs. Small
 * helpers build spheres and boxes whose TriggerLog components write into one list in the fixture,
 * so a test can compare both what was reported and in which order. Ray queries answer straight
 * away, even for objects moved in the same frame, while trigger reports are read after a Step. The
 * last test compares the grid with testing every pair, on a random scene that moves between
 * rounds.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

// Writes down every trigger callback its object gets, with the other object's name.
class TriggerLog : public ComponentOf<TriggerLog> {
public:
    // Must be set before the first Step, since the callbacks use it without a check. The helpers
    // do so right after adding the component.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().Name() + " enter " + other.gameObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().Name() + " exit " + other.gameObject().Name());
    }
};

// Like a bead: starts melting only when something tagged "Iron" enters, stops when anything leaves.
class IronDetector : public ComponentOf<IronDetector> {
public:
    bool touched = false;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().CompareTag("Iron")) touched = true;
    }
    // Takes no notice of who leaves, so the flag drops even while the iron is still inside.
    void OnTriggerExit(Collider&) override { touched = false; }
};

class PhysicsTest : public LoomTest::WorldTest {
protected:
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    std::vector<std::string> log;

    // The collider is solid unless asked otherwise. The object also gets a TriggerLog on the
    // shared list, so a solid's callbacks are recorded next to the trigger's.
    GameObject& Sphere(const std::string& name, Vec3 at, float radius, bool trigger = false) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>(radius).SetTrigger(trigger);
        o.AddComponent<TriggerLog>().log = &log;
        return o;
    }
    GameObject& Box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>(size).SetTrigger(trigger);
        o.AddComponent<TriggerLog>().log = &log;
        return o;
    }
    // Gives an empty string for a miss, so hits and misses can be compared the same way. The
    // unlimited distance is spelled out because the triggers argument comes after it.
    std::string Hit(const Ray& ray, bool triggers = true) {
        RaycastHit hit;
        if (!physics.Raycast(ray, hit, std::numeric_limits<float>::infinity(), triggers)) return "";
        return hit.collider->gameObject().Name();
    }
};

TEST_F(PhysicsTest, RayFindsTheNearestColliderAtAnyDistance) {
    Box("far box", {0, 0, 1000}, {2, 2, 2});
    Sphere("near sphere", {0, 0, 10}, 1);
    // Closer to the ray's start than the near sphere, about 7.1 against 10, but off its line, so
    // picking by plain distance between centres would give the wrong answer.
    Sphere("beside", {5, 0, 5}, 1);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "near sphere");
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    LoomTest::ExpectNear(hit.point, {0, 0, 9});

    // Farther along the same line, once the nearer one is gone.
    scene.Find("near sphere")->SetActive(false);
    // Asked in the same frame as the deactivation, so the sphere must drop out of queries without
    // a Step.
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "far box");
    // The box's front face is at 1000 - 1. The tolerance is wider than before because floats near
    // 999 lie much further apart than floats near 9.
    EXPECT_NEAR(hit.distance, 999, 1e-2f);
}

TEST_F(PhysicsTest, RayAgainstTurnedAndScaledShapes) {
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1});
    // A unit box stretched to 4 along its own x and then turned 90 degrees covers z from 8 to 12
    // and x from -0.5 to 0.5. The cases below are worked out from these faces.
    box.transform().SetLocalScale({4, 1, 1});
    box.transform().SetEulerAngles({0, 90, 0});  // its long side now runs along z
    auto& sphere = Sphere("sphere", {3, 0, 0}, 0.5f);
    sphere.transform().SetLocalScale({2, 2, 2});

    struct Case {
        Ray ray;
        std::string expected;
        float distance;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, "box", 8},       // long side along z: enters at 10 - 2
        {{{1, 0, 10}, {-1, 0, 0}}, "box", 0.5f},  // short side across x
        {{{0, 0, 0}, {1, 0, 0}}, "sphere", 2},    // radius scaled to 1
        {{{0, 5, 0}, {0, 0, 1}}, "", 0},          // passes above everything
        {{{0, 0, 12}, {0, 0, 1}}, "", 0},         // beyond the box, pointing away
        {{{0, 0, 10}, {0, 0, 1}}, "", 0},         // starts inside the box: no hit on it
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = physics.Raycast(c.ray, hit);
        EXPECT_EQ(got ? hit.collider->gameObject().Name() : "", c.expected);
        // Rows that expect a miss carry a distance of 0 as filler, so the distance is compared for
        // hits alone.
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.expected;
        }
    }
}

TEST_F(PhysicsTest, TriggersCanBeLeftOutOfRays) {
    Sphere("trigger", {0, 0, 5}, 1, true);
    Sphere("solid", {0, 0, 10}, 1);
    EXPECT_EQ(Hit({{0, 0, 0}, {0, 0, 1}}), "trigger");
    // The trigger's surface at 4 hides the solid's at 9. Leaving triggers out has to let the ray
    // go on to the solid, not end it at the trigger.
    EXPECT_EQ(Hit({{0, 0, 0}, {0, 0, 1}}, false), "solid");
}

TEST_F(PhysicsTest, RayThroughAScreenPointFromACamera) {
    // Set before the projection further down, since the pixel found there depends on the screen's
    // size.
    world.screen().SetSize(1000, 1000);
    auto& camObject = scene.CreateObject("camera");
    auto& cam = camObject.AddComponent<Camera>();
    camObject.transform().SetPosition({0, 10, 0});
    camObject.transform().SetEulerAngles({90, 0, 0});  // looking straight down
    Box("left box", {-2, 0, 0}, {1, 1, 1});
    Box("right box", {2, 0, 0}, {1, 1, 1});
    // Projects the box's centre and then casts through that very pixel, so the two conversions are
    // checked against each other and no pixel has to be worked out by hand.
    Vec3 right = cam.WorldToScreenPoint({2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(cam, {right.x, right.y}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "right box");
    // The middle of the screen looks down at the origin. The boxes cover x from 1.5 to 2.5 on
    // either side, so the ray passes between them.
    EXPECT_FALSE(physics.Raycast(cam, {500, 500}, hit));
}

TEST_F(PhysicsTest, RayQueriesSeeObjectsMovedThisFrame) {
    auto& box = Box("box", {0, 0, 10}, {1, 1, 1});
    EXPECT_EQ(Hit({{0, 0, 0}, {0, 0, 1}}), "box");
    // No Step follows the move, so the query has to use the new position. The box now covers y
    // from 4.5 to 5.5, clear of the ray.
    box.transform().SetPosition({0, 5, 10});
    EXPECT_EQ(Hit({{0, 0, 0}, {0, 0, 1}}), "");
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceToBothSides) {
    Box("bead", {0, 0, 0}, {1, 1, 1}, true);
    auto& iron = Sphere("iron", {5, 0, 0}, 0.5f);
    Step();
    EXPECT_TRUE(log.empty());

    // The bead's face is at 0.5 and the iron reaches in to 0.8 - 0.5 = 0.3, so they overlap. At 5
    // they are well apart.
    iron.transform().SetPosition({0.8f, 0, 0});
    Step(3);  // stays inside: one enter only
    // The order is part of the check: the trigger's side is told first, then the solid's.
    EXPECT_EQ(log, (std::vector<std::string>{"bead enter iron", "iron enter bead"}));

    log.clear();
    iron.transform().SetPosition({5, 0, 0});
    // The second step would show an exit being reported twice.
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"bead exit iron", "iron exit bead"}));
}

TEST_F(PhysicsTest, TagDecidesWhoStartsAndAnyLeaverStops) {
    auto& bead = scene.CreateObject("bead");
    bead.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    auto& detector = bead.AddComponent<IronDetector>();
    // Centres 0.5 apart with radii 0.5 and 0.3 overlap from the start. The iron later goes to the
    // opposite side at the same distance, so both are inside when the finger leaves.
    auto& finger = Sphere("finger", {0, 0, 0.5f}, 0.3f);
    auto& iron = Sphere("iron", {5, 0, 0}, 0.3f);
    // The tag is read when the enter arrives, so it has to be set before the iron moves in.
    iron.SetTag("Iron");

    Step();
    EXPECT_FALSE(detector.touched) << "an untagged collider does not start it";
    iron.transform().SetPosition({0, 0, -0.5f});
    Step();
    EXPECT_TRUE(detector.touched);
    finger.transform().SetPosition({5, 5, 5});
    Step();
    EXPECT_FALSE(detector.touched) << "any collider leaving stops it";
}

// Both pairs overlap deeply, with centres 0.5 apart and radii adding up to 2, so the empty log
// comes from their kinds and not from distance. The pairs stand about 10 apart so that no trigger
// meets a solid.
TEST_F(PhysicsTest, TwoTriggersAndTwoSolidsNeverPair) {
    Sphere("trigger a", {0, 0, 0}, 1, true);
    Sphere("trigger b", {0.5f, 0, 0}, 1, true);
    Sphere("solid a", {10, 0, 0}, 1);
    Sphere("solid b", {10.5f, 0, 0}, 1);
    Step(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ColliderThatLeavesReportsItsExitsAtOnce) {
    struct Case {
        const char* how;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer; scene and object are therefore passed in.
        void (*leave)(Scene&, GameObject&);
    };
    const Case cases[] = {
        {"deactivated", [](Scene&, GameObject& o) { o.SetActive(false); }},
        {"collider disabled", [](Scene&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        {"destroyed", [](Scene& s, GameObject& o) { s.Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Also drops whatever the clean-up of the previous round wrote, as destroying its objects
        // may report exits as well.
        log.clear();
        auto& bead = Box("bead", {0, 0, 0}, {1, 1, 1}, true);
        auto& iron = Sphere("iron", {0, 0, 0}, 0.5f);
        // In the destroyed case the iron is gone after the Step, so the clean-up asks this handle
        // before destroying it; the plain reference would dangle.
        Ref<GameObject> ironRef(iron);
        Step();
        ASSERT_EQ(log.size(), 2u);
        log.clear();
        c.leave(scene, iron);
        Step();
        // The bead hears the exit; the iron's own log hears it while its object still runs (an object
        // being destroyed runs until the end of the frame).
        std::vector<std::string> expected{"bead exit iron"};
        // A deactivated object gets no callback, so its own line is missing. In the other two
        // cases the iron's TriggerLog is still running.
        if (std::string(c.how) != "deactivated") expected.push_back("iron exit bead");
        EXPECT_EQ(log, expected);
        log.clear();
        Step(2);
        EXPECT_TRUE(log.empty()) << "no second exit";
        scene.Destroy(bead);
        if (ironRef) scene.Destroy(*ironRef);
        Step();
    }
}

TEST_F(PhysicsTest, ColliderSwitchedBackOnInsideEntersAgain) {
    Box("bead", {0, 0, 0}, {1, 1, 1}, true);
    auto& iron = Sphere("iron", {0, 0, 0}, 0.5f);
    Step();
    iron.SetActive(false);
    Step();
    // Throws away the first enter and the exit, so what follows comes from switching the iron back
    // on. It has not moved in between.
    log.clear();
    iron.SetActive(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"bead enter iron", "iron enter bead"}));
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParent) {
    auto& board = scene.CreateObject("board");
    auto& bead = scene.CreateObject("bead", &board.transform());
    bead.transform().SetLocalPosition({1, 0, 0});
    bead.AddComponent<SphereCollider>(0.4f).SetTrigger(true);
    bead.AddComponent<TriggerLog>().log = &log;
    Sphere("iron", {11, 0, 0}, 0.4f);
    Step();
    EXPECT_TRUE(log.empty());
    // The bead's world x becomes 10 + 1 = 11, right where the iron stands, while its local
    // position stays the same.
    board.transform().SetPosition({10, 0, 0});  // only the parent moves
    Step();
    EXPECT_EQ(log.front(), "bead enter iron");
}

// Switches a collider off from inside a trigger callback.
class Switcher : public ComponentOf<Switcher> {
public:
    // Has to be set before the Step in which something enters, since the callback uses it without
    // a check.
    Collider* target = nullptr;
    // Chooses between two ways out: deactivating the object also silences its other components,
    // while disabling the collider leaves them running.
    bool wholeObject = true;
    void OnTriggerEnter(Collider&) override {
        if (wholeObject)
            target->gameObject().SetActive(false);
        else
            target->SetEnabled(false);
    }
};

// The iron overlaps both triggers, at 0.2 from a and 0.3 from b, so one step finds two pairs. The
// handler on a switches the iron off in the middle of the reports, and the bookkeeping for b must
// still come out whole. The exact order is left open; what counts is the order within one listener
// and partner.
TEST_F(PhysicsTest, HandlerSwitchingAPartnerOffKeepsEveryEnterBeforeItsExit) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object deactivated" : "collider disabled");
        log.clear();
        auto& a = Sphere("a", {0, 0, 0}, 1, true);
        auto& b = Sphere("b", {0.5f, 0, 0}, 1, true);
        auto& iron = Sphere("iron", {0.2f, 0, 0}, 0.3f);
        auto& switcher = a.AddComponent<Switcher>();
        switcher.target = iron.GetComponent<Collider>();
        switcher.wholeObject = wholeObject;
        Step();
        // Per listener and partner, enters and exits alternate and start with an enter.
        std::map<std::string, int> open;
        for (const std::string& line : log) {
            bool enter = line.find(" enter ") != std::string::npos;
            // Joins the first and last word, so "a enter iron" and "a exit iron" both become "a
            // iron". An enter adds 1 and an exit takes 1 off: an exit without its enter would give
            // -1, and a repeated enter 2.
            std::string who = line.substr(0, line.find(' ')) + line.substr(line.rfind(' '));
            open[who] += enter ? 1 : -1;
            EXPECT_TRUE(open[who] == 0 || open[who] == 1) << line;
        }
        // The iron is switched off within the step, so no pair may still be open at its end.
        for (auto& [who, n] : open) EXPECT_EQ(n, 0) << who;
        for (GameObject* o : {&a, &b, &iron}) scene.Destroy(*o);
        Step();
    }
}

// Random spheres and boxes, turned and scaled, some moving between frames, and a trigger too big for the
// grid: the grid must find exactly the pairs that testing every pair finds.
TEST_F(PhysicsTest, GridFindsTheSamePairsAsBruteForce) {
    // The fixed seed repeats the same scene on every run. How the distributions turn it into
    // floats is up to the standard library, so another library may give another layout.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20, 20), size(0.1f, 3), angle(0, 360);
    std::vector<GameObject*> movers;
    for (int i = 0; i < 400; ++i) {
        auto& o = scene.CreateObject("o" + std::to_string(i));
        // Heights are squeezed to between -4 and 4, which packs the objects closely enough to
        // overlap. The braces also matter: they draw the random numbers from left to right, which
        // call arguments in parentheses would not promise.
        o.transform().SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
        o.transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        bool trigger = i % 3 != 0;
        if (i % 2)
            o.AddComponent<BoxCollider>(Vec3{size(rng), size(rng), size(rng)}).SetTrigger(trigger);
        else
            o.AddComponent<SphereCollider>(size(rng) * 0.5f).SetTrigger(trigger);
        // Uneven scale reaches spheres as well as boxes, since the tenth object, for example, is a
        // sphere and is scaled here.
        if (i % 5 == 0) o.transform().SetLocalScale({size(rng), 1, size(rng)});
        if (i % 7 == 0) movers.push_back(&o);
    }
    auto& floor = scene.CreateObject("floor");
    floor.AddComponent<BoxCollider>(Vec3{60, 0.2f, 60}).SetTrigger(true);
    // Smaller than the largest boxes, whose sides go up to 3, so shapes reach into several cells.
    // A pair that shares more than one cell must still be listed once.
    physics.SetCellSize(1.5f);

    for (int frame = 0; frame < 5; ++frame) {
        std::vector<ColliderPair> grid, brute;
        physics.FindPairs(BroadPhase::Grid, grid);
        // Must be read before the brute-force search, which replaces the count with its own.
        std::size_t gridTests = physics.LastPairTests();
        physics.FindPairs(BroadPhase::BruteForce, brute);
        // Compares the lists element by element, so both searches must also give their pairs in
        // the same order.
        EXPECT_EQ(grid, brute) << "frame " << frame;
        // Keeps the comparison from passing on two empty or nearly empty lists.
        EXPECT_GT(brute.size(), 20u);
        EXPECT_LT(gridTests, physics.LastPairTests() / 4);
        for (GameObject* m : movers) m->transform().Translate({pos(rng) * 0.1f, 0, pos(rng) * 0.1f});
    }
}

}  // namespace
