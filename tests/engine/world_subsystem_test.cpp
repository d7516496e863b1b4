#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/world.h"

using namespace Loom;

namespace {

struct Counter : FrameSystem {
    explicit Counter(World&) {}
    int physicsSteps = 0;
    std::vector<std::string>* farewell = nullptr;
    void OnPhysics(World&) override { ++physicsSteps; }
    ~Counter() override {
        if (farewell) farewell->push_back("subsystem");
    }
};

// Reaches its subsystem from its destructor, as colliders do when the scene is torn down.
class Leaver : public ComponentOf<Leaver> {
public:
    Counter* counter = nullptr;
    std::vector<std::string>* farewell = nullptr;
    ~Leaver() override {
        if (counter) farewell->push_back("component sees " + std::to_string(counter->physicsSteps));
    }
};

TEST(WorldSubsystemTest, MadeOnceJoinsTheFrameAndOutlivesTheScene) {
    std::vector<std::string> farewell;
    {
        World world;
        Counter& counter = world.Subsystem<Counter>();
        EXPECT_EQ(&world.Subsystem<Counter>(), &counter);
        counter.farewell = &farewell;
        auto& leaver = world.scene().CreateObject("o").AddComponent<Leaver>();
        leaver.counter = &counter;
        leaver.farewell = &farewell;
        world.Step(0.1f);
        world.Step(0.1f);
    }
    EXPECT_EQ(farewell, (std::vector<std::string>{"component sees 2", "subsystem"}));
}

// What a world adopts (the services of the game built in it) outlives the scene, and goes after the parts
// and objects that came before it had no chance to use it: last in, first out.
TEST(WorldSubsystemTest, AdoptedObjectsOutliveTheSceneAndGoInReverseOrder) {
    // Joins the frame and leaves it when it goes, as the emulated ad network does.
    struct Named : FrameSystem {
        Named(World& w, std::string n, std::vector<std::string>* f)
            : world(w), name(std::move(n)), farewell(f) {
            world.AddSystem(*this);
        }
        ~Named() override {
            world.RemoveSystem(*this);
            farewell->push_back(name);
        }
        World& world;
        std::string name;
        std::vector<std::string>* farewell;
    };
    std::vector<std::string> farewell;
    {
        World world;
        Counter& counter = world.Subsystem<Counter>();
        counter.farewell = &farewell;
        world.Adopt(std::make_unique<Named>(world, "first", &farewell));
        Named& second = world.Adopt(std::make_unique<Named>(world, "second", &farewell));
        EXPECT_EQ(second.name, "second");
        auto& leaver = world.scene().CreateObject("o").AddComponent<Leaver>();
        leaver.counter = &counter;
        leaver.farewell = &farewell;
    }
    EXPECT_EQ(farewell, (std::vector<std::string>{"component sees 0", "second", "first", "subsystem"}));
}

}  // namespace
