/*
 * Runs LevelContentLoader over whole folders and checks both outcomes: the shipped content loads
 * in its play order with the stage kinds the game needs, and a bad folder gives no content but a
 * list of faults with their places. Load fills the fault list passed to it, and its result tests
 * false on refusal. The shipped tests read the real content folder, so adding, renaming or
 * reordering levels there means changing the expected names here.
 */
#include "levels/level_content_loader.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/content.h"

using Pegloom::ContentFolder;
using Pegloom::Levels::ContentFault;
using Pegloom::Levels::LevelContentLoader;
using Pegloom::Levels::Config::LevelConfig;

namespace {

// PEGLOOM_SOURCE_DIR has to be defined by the build; both folders are found from it.
const std::string kShipped = std::string(PEGLOOM_SOURCE_DIR) + "/content";
const std::string kBroken = std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/content_broken";

// Puts each fault on its own line for failure messages.
std::string AllFaults(const std::vector<ContentFault>& faults) {
    std::string all;
    for (const ContentFault& f : faults) all += f.ToString() + "\n";
    return all;
}

// Keeps the order of the levels, so comparing the result with a list checks order and count as
// well as names.
std::vector<std::string> Names(const std::vector<std::shared_ptr<LevelConfig>>& levels) {
    std::vector<std::string> names;
    for (const auto& level : levels) names.push_back(level->LevelName());
    return names;
}

TEST(ShippedContent, LoadsWithoutFaultInPlayOrder) {
    ContentFolder folder(kShipped);
    std::vector<ContentFault> faults;
    auto content = LevelContentLoader(folder).Load(faults);
    ASSERT_TRUE(content) << AllFaults(faults);
    EXPECT_EQ(Names(content->RegularLevels()),
              (std::vector<std::string>{
                  "Strawberry", "Heart",    "Mushroom",   "PinkBunny",  "Cupcake",  "SleepyCat", "Rocket",
                  "Sunflower",  "Cherries", "Butterfly",  "Bow",        "Donut",    "Glasses",   "Trophy",
                  "Star",       "Chick",    "Watermelon", "StrawHat",   "IceCream", "Robot",     "Tulip",
                  "Rainbow",    "Panda",    "Pineapple",  "BlueTeapot", "Pencil",   "Medal",     "Owl"}));
    EXPECT_EQ(Names(content->BonusLevels()),
              (std::vector<std::string>{"Cookie", "Crown", "GoldenApple", "Whale"}));
    auto list = content->MakeLevelsList();
    EXPECT_EQ(list.GetLevel("Whale"), nullptr);  // bonus levels are not in the list
    // Compares addresses: FindLevel must return the very object BonusLevels holds, here the
    // fourth, and not an equal copy.
    EXPECT_EQ(content->FindLevel("Whale"), content->BonusLevels()[3].get());
    // Levels naming the same settings share them, so the scene builder fills each template once.
    EXPECT_EQ(content->FindLevel("Heart")->LevelBeadsSettings(),
              content->FindLevel("Rocket")->LevelBeadsSettings());
}

TEST(ShippedContent, CoversTheStageKindsThePlayCodeHandles) {
    ContentFolder folder(kShipped);
    std::vector<ContentFault> faults;
    auto content = LevelContentLoader(folder).Load(faults);
    ASSERT_TRUE(content) << AllFaults(faults);
    // These count levels, not stages: each condition adds at most 1 per level, so a level with
    // three ironed stages adds 1 to ironed.
    int multiStage = 0, adding = 0, skipping = 0, ironed = 0;
    std::map<Pegloom::Common::CollectionType, int> perCollection;
    for (const auto& level : content->RegularLevels()) {
        const auto& stages = level->LevelStages();
        multiStage += stages.size() > 1;
        adding += std::any_of(stages.begin(), stages.end(), [](auto& s) { return s.AddToPreviousStage(); });
        skipping += std::any_of(stages.begin(), stages.end(), [](auto& s) { return s.SkipStage(); });
        ironed += std::any_of(stages.begin(), stages.end(), [](auto& s) { return s.NeedsIroning(); });
        ++perCollection[level->Collection()];
        for (const auto& s : stages) {
            // The shorter side must be at least 6 and the longer at most 32, so a 6 by 32 board
            // passes and a 5 by 10 one fails.
            EXPECT_GE(std::min(s.Pixels().RowsCount(), s.Pixels().ColumnsCount()), 6) << level->LevelName();
            EXPECT_LE(std::max(s.Pixels().RowsCount(), s.Pixels().ColumnsCount()), 32) << level->LevelName();
        }
        // The piece is finished by the iron: the last stage played is ironed.
        auto last = std::find_if(stages.rbegin(), stages.rend(), [](auto& s) { return !s.SkipStage(); });
        // The search runs from the back, so reaching rend means the level has no stage that is
        // played. It must stop here, as last is dereferenced next.
        ASSERT_NE(last, stages.rend()) << level->LevelName();
        EXPECT_TRUE(last->NeedsIroning()) << level->LevelName();
    }
    EXPECT_GE(multiStage, 1);
    EXPECT_GE(adding, 1);
    EXPECT_GE(skipping, 1);
    EXPECT_GE(ironed, 3);
    // Every collection fills up as the game goes on.
    EXPECT_EQ(perCollection.size(), static_cast<std::size_t>(Pegloom::Common::kCollectionTypeCount));
    for (const auto& [collection, levels] : perCollection)
        EXPECT_GE(levels, 4) << Pegloom::Common::CollectionTypeName(collection);
}

// Where a fault is expected and a part of its message. An empty level or a -1 means the fault has
// no such place; stages, rows and columns count from 0.
struct Expected {
    std::string file, level;
    int stage, row, column;
    std::string says;
};

TEST(LevelContentLoader, BrokenFolderReportsEachFaultWhereItIs) {
    ContentFolder folder(kBroken);
    std::vector<ContentFault> faults;
    EXPECT_FALSE(LevelContentLoader(folder).Load(faults));
    const std::vector<Expected> expected{
        {"bead_settings.json", "", -1, -1, -1, "settings \"flat\" must be {\"beadSize\": a positive number}"},
        {"levels.json", "", -1, -1, -1, "lists \"ghost.json\", which is not a level file in levels/"},
        {"levels.json", "", -1, -1, -1, "lists \"good.json\" twice"},
        {"levels/cell_fault.json", "Leafy", 0, 0, 1, "palette index 1 is not in the stage's sub-palette [0]"},
        {"levels/not_json.json", "", -1, -1, -1, "parse error at line 4"},
        {"levels/twin_b.json", "Twin", -1, -1, -1, "the same level name is already used by levels/good.json"},
    };
    EXPECT_EQ(faults.size(), expected.size()) << AllFaults(faults);
    for (const Expected& e : expected) {
        bool found = std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
            return f.file == e.file && f.level == e.level && f.stage == e.stage && f.row == e.row &&
                   f.column == e.column && f.message.find(e.says) != std::string::npos;
        });
        EXPECT_TRUE(found) << "missing: " << e.file << ": " << e.says << "\ngot:\n" << AllFaults(faults);
    }
}

TEST(LevelContentLoader, MissingFolderOrFilesAreFaults) {
    std::vector<ContentFault> faults;
    EXPECT_FALSE(LevelContentLoader(ContentFolder(kBroken + "/no_such_folder")).Load(faults));
    // Exactly one fault: a missing folder is not also reported as missing files. The ASSERT guards
    // faults[0].
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].message.find("does not exist"), std::string::npos);

    // A folder with nothing in it: both index files are missing.
    LoomTest::TempFolder empty;
    // The list is reused, so the first load's fault is dropped before the exact comparison below.
    faults.clear();
    EXPECT_FALSE(LevelContentLoader(ContentFolder(empty.Path())).Load(faults));
    std::vector<std::string> lines;
    for (const ContentFault& f : faults) lines.push_back(f.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{"bead_settings.json: is missing", "levels.json: is missing"}));
}

TEST(LevelContentLoader, EmptyPlayOrderIsAFault) {
    LoomTest::TempFolder dir;
    dir.Write("levels.json", std::string(R"({"levels": []})"));
    // Valid settings, so that the empty play order is the only thing to report. No levels folder
    // is made, and the single fault expected shows that its absence adds none.
    dir.Write("bead_settings.json", std::string(R"({"classic": {"beadSize": 0.25}})"));
    std::vector<ContentFault> faults;
    EXPECT_FALSE(LevelContentLoader(ContentFolder(dir.Path())).Load(faults));
    ASSERT_EQ(faults.size(), 1u) << AllFaults(faults);
    EXPECT_EQ(faults[0].ToString(), "levels.json: lists no level; the game needs at least one to offer");
}

}  // namespace
