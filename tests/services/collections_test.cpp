/*
 * Checks the lookups of craft collections by type or scroll position, and of item slots by name
 * within a collection. The fixture assembles each collection as a template with a camera and
 * slots, spawns it, and hands the finished ones to a list whose order becomes the scroll order.
 * Lookups that find nothing answer with null or -1 instead of failing. A copied collection has to
 * answer with its own slots and cameras, not with those it was copied from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/collections_list.h"
#include "support/test_world.h"

using namespace Pegloom;

namespace {

class CollectionsTest : public LoomTest::WorldTest {
protected:
    Loom::LogCapture logs;

    // A collection with its overview camera and one slot per name; `hidden` slots sit under an inactive
    // object.
    CraftCollection& Collection(Common::CollectionType type, const std::vector<std::string>& slots,
                                const std::vector<std::string>& hidden = {}) {
        auto& root = scene.CreateTemplate("collection " + std::to_string(static_cast<int>(type)));
        auto& cam = scene.CreateObject("camera", &root.transform()).AddComponent<VirtualCamera>();
        cam.gameObject().SetActive(false);
        auto& shelf = scene.CreateObject("shelf", &root.transform());
        auto& drawer = scene.CreateObject("drawer", &shelf.transform());
        // Slots below it are inactive through their parent, although their own flag is left alone.
        drawer.SetActive(false);
        for (const auto& name : slots) AddSlot(name, shelf);
        for (const auto& name : hidden) AddSlot(name, drawer);
        // Comes after the slots, so they are in place whenever the component looks for them, and
        // before the spawn, so the tree enters the scene complete.
        auto& collection = root.AddComponent<CraftCollection>(type, &cam);
        scene.Spawn(root);
        return collection;
    }
    void AddSlot(const std::string& name, GameObject& under) {
        // The object's name is the key by which the collection finds the slot.
        auto& slot = scene.CreateObject(name, &under.transform());
        auto& cam = scene.CreateObject("close-up", &slot.transform()).AddComponent<VirtualCamera>();
        auto& placeholder = scene.CreateObject("placeholder", &slot.transform());
        // Added last because it takes pointers to the two children made above.
        slot.AddComponent<CraftItemPosition>(&cam, &placeholder.transform());
    }
    CollectionsList& List(const std::vector<CraftCollection*>& collections) {
        // The range constructor turns each raw pointer into a Ref and keeps the order, which gives
        // the index the list answers with.
        std::vector<Ref<CraftCollection>> refs(collections.begin(), collections.end());
        return scene.CreateObject("collections").AddComponent<CollectionsList>(refs);
    }
};

TEST_F(CollectionsTest, ScrollOrderAndTypeLookupsAgree) {
    auto& room = Collection(Common::CollectionType::Room, {"Sofa"});
    auto& fridge = Collection(Common::CollectionType::Fridge, {"Apple"});
    auto& mannequin = Collection(Common::CollectionType::Mannequin, {"Hat"});
    auto& list = List({&room, &fridge, &mannequin});

    // Positions follow the order passed in: Room 0, Fridge 1, Mannequin 2.
    EXPECT_EQ(list.CollectionsCount(), 3);
    EXPECT_EQ(list.GetCollection(Common::CollectionType::Fridge), &fridge);
    EXPECT_EQ(list.GetCollection(1), &fridge);
    EXPECT_EQ(list.GetCollectionIndex(Common::CollectionType::Fridge), 1);
    // Room's value (6) is beyond the three collections; it is still found.
    EXPECT_EQ(list.GetCollection(Common::CollectionType::Room), &room);
    EXPECT_EQ(list.GetCollectionIndex(Common::CollectionType::Room), 0);
    EXPECT_EQ(room.Collection(), Common::CollectionType::Room);
    EXPECT_NE(room.MainCollectionCamera(), nullptr);
}

TEST_F(CollectionsTest, MissingTypeOrIndexGivesNothingAndALogLine) {
    auto& fridge = Collection(Common::CollectionType::Fridge, {"Apple"});
    auto& list = List({&fridge});
    EXPECT_EQ(list.GetCollectionIndex(Common::CollectionType::Display), -1);
    EXPECT_EQ(list.GetCollection(Common::CollectionType::Display), nullptr);
    // With one collection the sole valid position is 0, so 1 lies just past the end and -1 just
    // before the start.
    EXPECT_EQ(list.GetCollection(1), nullptr);
    EXPECT_EQ(list.GetCollection(-1), nullptr);
    // Counts the lines captured since the fixture was made. Four lookups fail above and three
    // lines are expected in total; which lookup wrote which line is not checked.
    EXPECT_EQ(logs.Lines().size(), 3u);
}

TEST_F(CollectionsTest, LaterCollectionOfTheSameTypeWins) {
    auto& first = Collection(Common::CollectionType::Display, {});
    auto& second = Collection(Common::CollectionType::Display, {});
    auto& list = List({&first, &second});
    // Both lookups have to agree on the second collection: its address here and its position, 1,
    // below.
    EXPECT_EQ(list.GetCollection(Common::CollectionType::Display), &second);
    EXPECT_EQ(list.GetCollectionIndex(Common::CollectionType::Display), 1);
}

TEST_F(CollectionsTest, SlotsAreFoundByExactNameActiveOrNot) {
    auto& fridge = Collection(Common::CollectionType::Fridge, {"Apple", "Cherry"}, {"Banana"});
    struct Case {
        const char* name;
        bool found;
    };
    // Banana sits under the inactive drawer and is still found; a difference in case or a trailing
    // space is enough to miss.
    const Case cases[] = {
        {"Apple", true}, {"Banana", true}, {"apple", false}, {"APPLE", false}, {"Apple ", false}};
    for (const Case& c : cases) {
        CraftItemPosition* slot = fridge.GetItemPosition(c.name);
        EXPECT_EQ(slot != nullptr, c.found) << c.name;
        if (slot) {
            EXPECT_EQ(slot->gameObject().Name(), c.name);
            EXPECT_NE(slot->Camera(), nullptr);
            // An ASSERT, because the next line dereferences the placeholder and a failure has to
            // end the test first.
            ASSERT_NE(slot->Placeholder(), nullptr);
            EXPECT_EQ(slot->Placeholder()->Parent(), &slot->transform());
        }
    }
}

TEST_F(CollectionsTest, CopiedCollectionPointsIntoItsCopy) {
    auto& tmpl = scene.CreateTemplate("tmpl");
    auto& slot = scene.CreateObject("Kettle", &tmpl.transform());
    auto& cam = scene.CreateObject("close-up", &slot.transform()).AddComponent<VirtualCamera>();
    slot.AddComponent<CraftItemPosition>(&cam, &slot.transform());
    tmpl.AddComponent<CraftCollection>(Common::CollectionType::TeaTable, nullptr);
    auto& copy = *scene.Instantiate(tmpl).GetComponent<CraftCollection>();
    CraftItemPosition* copied = copy.GetItemPosition("Kettle");
    ASSERT_NE(copied, nullptr);
    // A lookup that still held the template's pointers would return the original slot here.
    EXPECT_NE(copied, slot.GetComponent<CraftItemPosition>());
    // The camera is two levels below the copy's root, so this checks that the slot's own reference
    // was redirected too, not just the slot.
    EXPECT_TRUE(copied->Camera()->transform().IsChildOf(copy.transform()));
}

}  // namespace
