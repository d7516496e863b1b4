/*
 * Checks how a scene creates, activates, copies, reparents and destroys objects, and when
 * component hooks fire on the way. Probe components append "id:hook" strings to one shared list,
 * and tests compare the whole list, so a missing, extra or misordered call fails. Create and
 * enable run as soon as a live, active object gets its component; start and update wait for Step.
 * Destroy only queues, so tests step before they expect handles to read empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

// Outlives each test, so the fixture empties it before the next one; events left from an earlier
// test would break the exact comparisons.
std::vector<std::string> g_events;

class Probe : public ComponentOf<Probe> {
public:
    // Travels with the component when a template is copied: a Probe made as "body" logs
    // "body:create" from every copy.
    std::string id;
    explicit Probe(std::string id_ = "") : id(std::move(id_)) {}
    void OnCreate() override { g_events.push_back(id + ":create"); }
    void OnStart() override { g_events.push_back(id + ":start"); }
    void OnUpdate() override { g_events.push_back(id + ":update"); }
    void OnEnable() override { g_events.push_back(id + ":enable"); }
    void OnDisable() override { g_events.push_back(id + ":disable"); }
    void OnDestroy() override { g_events.push_back(id + ":destroy"); }
};

// A component that points at a child inside its own template.
class Holder : public ComponentOf<Holder> {
public:
    Ref<Probe> child;
    Ref<GameObject> outside;
    // Swaps a reference for its counterpart in the new copy when the map has one and leaves it
    // alone otherwise. A reference to an object inside the template that is left out here would
    // not follow the copy.
    void Remap(const CloneMap& map) override {
        map.Remap(child);
        map.Remap(outside);
    }
};

// Logs nothing; the value lets lookup tests tell one instance from another.
class Marker : public ComponentOf<Marker> {
public:
    int value = 0;
};

class SceneTest : public LoomTest::WorldTest {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(SceneTest, CreationNowFirstFrameStepNextFrame) {
    auto& o = scene.CreateObject("A");
    o.AddComponent<Probe>("a");
    // No step has run yet, so both hooks must have fired inside AddComponent.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:create", "a:enable"}));
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationAndGetNoSteps) {
    auto& o = scene.CreateObject("A");
    // Switched off before the component is added, so even the create hook is held back until
    // activation.
    o.SetActive(false);
    o.AddComponent<Probe>("a");
    Step(2);
    EXPECT_TRUE(g_events.empty());
    o.SetActive(true);
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update"}));
    // Cleared so that the last check sees only what deactivation adds: one disable, and no update
    // from the frame after it.
    g_events.clear();
    o.SetActive(false);
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:disable"}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsAncestors) {
    auto& parent = scene.CreateObject("P");
    auto& child = scene.CreateObject("C", &parent.transform());
    parent.SetActive(false);
    // The child's own flag is untouched by its parent; only the hierarchy answer combines the two.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Moving to the root drops the inactive ancestor, so the child reads active without any
    // SetActive call on it.
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    auto& parent = scene.CreateObject("P");
    auto& child = scene.CreateObject("C", &parent.transform());
    child.AddComponent<Probe>("c");
    Ref<GameObject> parentRef(parent);
    Ref<Probe> probe(child.GetComponent<Probe>());
    // Drops the create and enable events, which leaves the teardown alone in the final comparison.
    g_events.clear();
    scene.Destroy(parent);
    // The destroy is only queued here, so both handles still resolve, including the one to a
    // component on the child.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(probe);
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);
    // Only the parent was named in Destroy, yet the child's component is torn down too, disable
    // before destroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:disable", "c:destroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, DestroyingAChildAndItsParentInOneFrame) {
    auto& parent = scene.CreateObject("P");
    auto& child = scene.CreateObject("C", &parent.transform());
    auto& keep = scene.CreateObject("K", &parent.transform());
    Ref<GameObject> keepRef(keep);
    scene.Destroy(child);
    Step();
    EXPECT_EQ(parent.transform().ChildCount(), 1);
    // This child is now due to go twice, by its own request and as part of its parent, and the
    // count must still come out at zero.
    scene.Destroy(keep);
    scene.Destroy(parent);
    Step();
    EXPECT_FALSE(keepRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Queues its own object for destroy and then makes a child under it, in one frame step.
class LastWish : public ComponentOf<LastWish> {
public:
    // The test sets this right after AddComponent and before the first step, because OnUpdate
    // writes through it unconditionally.
    Ref<GameObject>* made = nullptr;
    void OnUpdate() override {
        // The object stays usable for the rest of the frame, which is why its transform can still
        // take a child on the next line.
        gameObject().scene().Destroy(gameObject());
        GameObject& late = gameObject().scene().CreateObject("Late", &transform());
        late.AddComponent<Probe>("late");
        *made = &late;
    }
};

// A child made under an object already queued for destroy goes with it, before its first frame step.
TEST_F(SceneTest, AChildMadeUnderADoomedParentGoesWithIt) {
    Ref<GameObject> lateRef;
    scene.CreateObject("P").AddComponent<LastWish>().made = &lateRef;
    Step();  // the wish's first step comes in the frame after its creation
    Step();
    EXPECT_FALSE(lateRef);
    Step(3);
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // The child gets create and enable because its parent still counts as active when it is made,
    // then goes straight to teardown with no start or update. The single create also shows that
    // the wish updated only once.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"late:create", "late:enable", "late:disable", "late:destroy"}));
}

// Survivors keep creation order: the main camera and the light are chosen by it.
TEST_F(SceneTest, RootsKeepCreationOrderWhenObjectsGo) {
    // Joins the root names into one string such as "ACD". The children here have lower-case names,
    // so one reported as a root by mistake would show.
    auto names = [this] {
        std::vector<GameObject*> roots;
        scene.Roots(roots);
        std::string s;
        for (GameObject* r : roots) s += r->Name();
        return s;
    };
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    scene.CreateObject("b", &b.transform());
    scene.CreateObject("C");
    auto& a1 = scene.CreateObject("a", &a.transform());
    scene.CreateObject("D");
    // Takes its child along and must close the gap in order. Filling the gap with the last root
    // would give "ADC" instead of "ACD".
    scene.Destroy(b);
    Step();
    EXPECT_EQ(names(), "ACD");
    scene.Destroy(a1);
    scene.Destroy(a);
    // Made while A and its child are still waiting to go, and it must still end up last. Three
    // objects remain: C, D and E.
    scene.CreateObject("E");
    Step();
    EXPECT_EQ(names(), "CDE");
    EXPECT_EQ(scene.ObjectCount(), 3u);
}

TEST_F(SceneTest, DestroyedComponentLeavesItsObject) {
    auto& o = scene.CreateObject("A");
    auto& m = o.AddComponent<Marker>();
    Ref<Marker> ref(m);
    scene.Destroy(m);
    // Lookups stop finding a component as soon as it is queued for destroy; the handle and the
    // object's component list are checked after the step.
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o.Components().empty());
}

TEST_F(SceneTest, TemplateCopiesPointIntoTheCopy) {
    auto& outside = scene.CreateObject("Outside");
    auto& tmpl = scene.CreateTemplate("Bead");
    // Parenting under a template makes this object part of it, so the Probe added below logs
    // nothing.
    auto& child = scene.CreateObject("Body", &tmpl.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    auto& holder = tmpl.AddComponent<Holder>();
    holder.child = &child.AddComponent<Probe>("body");
    holder.outside = &outside;
    EXPECT_TRUE(g_events.empty());  // templates never run steps

    auto& a = scene.Instantiate(tmpl);
    auto& b = scene.Instantiate(tmpl);
    Holder* ha = a.GetComponent<Holder>();
    Holder* hb = b.GetComponent<Holder>();
    // Stops the test if either lookup failed, since the checks below dereference both pointers.
    ASSERT_TRUE(ha && hb);
    // Each copy's reference leads to its own child, not to the other copy's or the template's. The
    // outside object has no counterpart in the copy, so that reference stays as it was.
    EXPECT_EQ(ha->child.Get(), a.transform().GetChild(0).gameObject().GetComponent<Probe>());
    EXPECT_NE(ha->child.Get(), hb->child.Get());
    EXPECT_NE(ha->child.Get(), holder.child.Get());
    EXPECT_EQ(ha->outside.Get(), &outside);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"body:create", "body:enable", "body:create", "body:enable"}));
}

TEST_F(SceneTest, InstantiationPlacement) {
    auto& tmpl = scene.CreateTemplate("Piece");
    tmpl.transform().SetLocalPosition({1, 2, 3});
    tmpl.transform().SetLocalScale({2, 2, 2});
    auto& slot = scene.CreateObject("Slot");
    slot.transform().SetPosition({10, 0, 0});
    // This quarter turn sends local (x, y, z) to (z, y, -x). The template's (1, 2, 3) becomes (3,
    // 2, -1), and adding the slot's (10, 0, 0) gives (13, 2, -1).
    slot.transform().SetRotation(Quat::Euler(0, 90, 0));

    auto& asChild = scene.Instantiate(tmpl, &slot.transform());
    ExpectNear(asChild.transform().LocalPosition(), {1, 2, 3});
    ExpectNear(asChild.transform().Position(), {13, 2, -1});
    ExpectNear(asChild.transform().LocalScale(), {2, 2, 2});

    // The given position replaces the template's own (1, 2, 3), and without a parent argument the
    // copy becomes a root.
    auto& placed = scene.Instantiate(tmpl, {5, 0, 5}, Quat::Identity());
    ExpectNear(placed.transform().Position(), {5, 0, 5});
    EXPECT_EQ(placed.transform().Parent(), nullptr);
}

TEST_F(SceneTest, ReparentKeepsWorldOrLocalPlacement) {
    auto& parent = scene.CreateObject("P");
    parent.transform().SetPosition({0, 0, 10});
    parent.transform().SetRotation(Quat::Euler(0, 90, 0));
    auto& a = scene.CreateObject("A");
    a.transform().SetPosition({1, 0, 0});
    // Passing true keeps the world position, so the local one has to change to suit the moved and
    // turned parent.
    a.transform().SetParent(&parent.transform(), true);
    ExpectNear(a.transform().Position(), {1, 0, 0});
    auto& b = scene.CreateObject("B");
    b.transform().SetPosition({1, 0, 0});
    // Passing false keeps the local numbers, so the object moves: (1, 0, 0) turns into (0, 0, -1),
    // and the parent's (0, 0, 10) makes it (0, 0, 9).
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().LocalPosition(), {1, 0, 0});
    ExpectNear(b.transform().Position(), {0, 0, 9});
}

TEST_F(SceneTest, ComponentLookups) {
    auto& root = scene.CreateObject("Root");
    auto& a = scene.CreateObject("A", &root.transform());
    auto& a1 = scene.CreateObject("A1", &a.transform());
    auto& b = scene.CreateObject("B", &root.transform());
    a1.AddComponent<Marker>().value = 1;
    b.AddComponent<Marker>().value = 2;
    std::vector<Marker*> all;
    root.GetComponentsInChildren(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->value, 1);  // depth first
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 1);

    // Only A's own flag changes, yet the marker on A1 below it is skipped until the caller passes
    // true to include inactive objects.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 2);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->value, 1);
    // The upward search begins at the object itself, and an inactive ancestor does not hide the
    // result.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->value, 1);
    EXPECT_EQ(root.transform().Find("A/A1"), &a1.transform());
    EXPECT_EQ(scene.Find("B"), &b);
    EXPECT_EQ(scene.Find("A1"), nullptr);  // inactive
}

TEST_F(SceneTest, SpawnBringsATreeBuiltInCodeToLife) {
    auto& root = scene.CreateTemplate("Screen");
    auto& panel = scene.CreateObject("Panel", &root.transform());
    panel.AddComponent<Probe>("panel");
    EXPECT_TRUE(g_events.empty());
    // Brings the template itself to life instead of copying it, so the reference to the panel
    // taken earlier names the very object that logs the events.
    scene.Spawn(root);
    EXPECT_EQ(g_events, (std::vector<std::string>{"panel:create", "panel:enable"}));
    EXPECT_TRUE(panel.IsLive());
}

}  // namespace
