#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/frame_driver.h"
#include "screens/assembly_screen.h"
#include "services/collections_list.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"
#include "support/game_world_test.h"

using Pegloom::Screens::AssemblyScreen;

namespace {

// The assembly of shipped levels in the installed game.
class AssemblyScreenTest : public LoomTest::GameWorldTest {
protected:
    static constexpr float kDelta = 1.0f / 50;
    AssemblyScreen& screen = Get<AssemblyScreen>();
    Loom::HeadlessDriver frames{world, kDelta};
    int completions = 0;
    Loom::Vec3 modelAtCompletion;

    void SetUp() override {
        GameWorldTest::SetUp();
        screen.OnAssemblyAnimationComplete.Subscribe([this](const Pegloom::Levels::Config::LevelConfig*) {
            ++completions;
            modelAtCompletion = screen.Model()->transform().Position();
        });
    }
    const Pegloom::Levels::Config::LevelConfig& Level(const std::string& name) {
        return *root.Content().FindLevel(name);
    }
    Loom::Transform& Slot(const std::string& name) {
        auto* collection = Get<Pegloom::CollectionsList>().GetCollection(Level(name).Collection());
        return *collection->GetItemPosition(name)->Placeholder();
    }
    // The beads screen saves the result before the assembly: so does the test.
    void Assemble(const std::string& name) {
        Get<Pegloom::Profile::IProfileProvider>().SaveLevelResult(Pegloom::Profile::LevelResult(name));
        int before = completions;
        screen.Show(Level(name));
        ASSERT_TRUE(frames.StepUntil([&] { return completions > before; }, 60 * 20));
    }
};

// The completion is raised as the flight begins: a listener sees the model still at the assembly point.
// The flight ends after 0.9 s exactly at the slot, turned as the slot is.
TEST_F(AssemblyScreenTest, ReportsAsTheFlightBeginsAndLandsInTheSlotIn0Point9Seconds) {
    Assemble("Heart");
    ASSERT_NE(screen.Model(), nullptr);
    LoomTest::ExpectNear(modelAtCompletion, screen.Placeholder()->Position(), 1e-3f);
    Loom::Transform& slot = Slot("Heart");
    frames.StepSeconds(AssemblyScreen::kFlightTime - 0.1f);
    EXPECT_GT(Distance(screen.Model()->transform().Position(), slot.Position()), 1e-2f) << "still flying";
    frames.StepSeconds(0.1f);
    LoomTest::ExpectNear(screen.Model()->transform().Position(), slot.Position(), 1e-3f);
    Loom::Quat turned = screen.Model()->transform().Rotation(), wanted = slot.Rotation();
    EXPECT_NEAR(std::abs(Dot(turned, wanted)), 1, 1e-3f);
    EXPECT_EQ(screen.Model()->transform().Parent(), screen.Placeholder()) << "never re-parented";
}

// A replayed level's new model replaces the one at its place once it has landed, whether the flow placed
// that one at start-up or the screen assembled it earlier; until then both are there.
TEST_F(AssemblyScreenTest, AReplayedLevelsModelReplacesTheOneInPlaceOnLanding) {
    Loom::Transform& slot = Slot("Heart");
    world.scene().Instantiate(*Level("Heart").Prefab(), &slot);  // as the flow places it at start-up
    Assemble("Heart");
    Pegloom::Levels::Config::LevelPrefab* first = screen.Model();
    EXPECT_EQ(slot.ChildCount(), 1) << "the start-up model stays while the new one flies";
    frames.StepSeconds(AssemblyScreen::kFlightTime + 0.1f);
    EXPECT_EQ(slot.ChildCount(), 0);
    Assemble("Heart");
    Pegloom::Levels::Config::LevelPrefab* second = screen.Model();
    ASSERT_NE(second, first);
    EXPECT_EQ(screen.Placeholder()->ChildCount(), 2);
    frames.StepSeconds(AssemblyScreen::kFlightTime + 0.1f);
    ASSERT_EQ(screen.Placeholder()->ChildCount(), 1);
    EXPECT_EQ(&screen.Placeholder()->GetChild(0), &second->transform());
    LoomTest::ExpectNear(second->transform().Position(), slot.Position(), 1e-3f);
}

// The model shows the colours the player placed from the first frame of its craft animation.
TEST_F(AssemblyScreenTest, TheModelCarriesTheWrongColoursFromItsFirstFrame) {
    const auto& heart = Level("Heart");
    const auto& pixels = heart.LevelStages()[0].Pixels();
    int row = -1, column = -1;
    for (int r = 0; r < pixels.RowsCount() && row < 0; ++r)
        for (int c = 0; c < pixels.ColumnsCount() && row < 0; ++c)
            if (pixels(r, c) >= 0) row = r, column = c;
    int wrongColour = pixels(row, column) == 0 ? 1 : 0;
    Pegloom::Profile::LevelResult result("Heart");
    result.WrongStagesColors().resize(1);
    result.WrongStagesColors()[0].WrongBeadColors().push_back({row, column, wrongColour});
    Get<Pegloom::Profile::IProfileProvider>().SaveLevelResult(result);
    screen.Show(heart);
    ASSERT_TRUE(frames.StepUntil([&] { return screen.Model() != nullptr; }, 60 * 10));
    auto* renderer = screen.Model()->StagesMatrices()[0](row, column).Get();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), heart.Palette()[static_cast<std::size_t>(wrongColour)]);
}

}  // namespace
