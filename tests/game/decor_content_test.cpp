// The decor catalogue as content: decor.json read with the levels, its models resolved against the decor
// templates, every fault named by file and entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "levels/level_content_loader.h"
#include "platform/content.h"
#include "screens/decor_settings_builder.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using Pegloom::Common::CollectionType;
using Pegloom::Levels::ContentFault;
using Pegloom::Levels::LevelContent;
using Pegloom::Levels::LevelContentLoader;

namespace {

// The regular level Dot and the bonus level Star, and two decor models of the test's own.
class DecorContent : public LoomTest::WorldTest {
protected:
    // Lays down the least content that loads without a fault, so what a test finds comes from the
    // decor.json or the level file it writes itself.
    DecorContent() {
        ::mkdir((folder / "levels").c_str(), 0755);
        folder.Write("bead_settings.json", std::string(R"({"classic": {"beadSize": 1}})"));
        // Star is left out of this list, yet its level is loaded as well: the case ALevelsName
        // depends on its name being known.
        folder.Write("levels.json", std::string(R"({"levels": ["dot.json"]})"));
        // The first letter picks the file name, so Dot goes to levels/dot.json and Star to
        // levels/star.json. Apart from the name the two levels are the same.
        for (const char* name : {"Dot", "Star"})
            folder.Write(std::string("levels/") + (name[0] == 'D' ? "dot" : "star") + ".json",
                         R"({"name": ")" + std::string(name) + R"(", "collection": "Fridge",
                            "beadSettings": "classic", "palette": [{"color": "#ff0000"}],
                            "stages": [{"subPalette": [0], "rows": ["R"], "legend": {"R": 0}}]})");
        // An item's "model" is looked up by these keys, not by the template names; they are also
        // what the message about an unknown model lists, as "lamp, mug".
        models.emplace("mug", &scene.CreateTemplate("Mug"));
        models.emplace("lamp", &scene.CreateTemplate("Lamp"));
    }
    // Both steps, as `pegloom content check` takes them.
    std::vector<std::string> Faults(std::optional<LevelContent>* loaded = nullptr) {
        // One vector goes through both steps, so the faults of loading stand before those of
        // resolving the models.
        std::vector<ContentFault> faults;
        auto content = LevelContentLoader(Pegloom::ContentFolder(folder.Path())).Load(faults);
        // Models are resolved only once the content has loaded, so a fault in loading keeps model
        // faults from being reported in the same run. The settings built here are dropped, as the
        // faults are what counts.
        if (content) Pegloom::Screens::BuildDecorSettings(*content, models, faults);
        // The move comes after the build, which still reads the content. When loading failed, the
        // caller's optional ends up empty.
        if (loaded) *loaded = std::move(content);
        std::vector<std::string> lines;
        for (const ContentFault& f : faults) lines.push_back(f.ToString());
        return lines;
    }

    LoomTest::TempFolder folder;
    Pegloom::Screens::DecorModels models;
};

// The faults are the complete expected list in order, so one too many fails a case just as one too
// few does.
struct BadCase {
    const char* title;
    std::string decor;  // the document
    std::vector<std::string> faults;
};

// This suite is instantiated without a name generator, so its tests are merely numbered and the
// printed title tells which case failed.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.title;
}

// DecorContent is already a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadDecor : public DecorContent, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDecor, IsRefusedWithEveryFaultNamed) {
    // The catalogue has to be in the folder before Faults() runs, because the loader reads the
    // folder inside that call.
    folder.Write("decor.json", GetParam().decor);
    EXPECT_EQ(Faults(), GetParam().faults);
}

// An entry without faults. Cases put it beside a bad one to show that it adds no fault of its own,
// or repeat its name to make a clash.
const char* kMug = R"({"name": "Mug", "collection": "TeaTable", "price": 50, "model": "mug"})";

// The text goes in as it stands, so it can be several entries joined by commas or something that
// is not an object at all.
std::string Decor(const std::string& entries) {
    return R"({"decor": [)" + entries + "]}";
}

// An entry is named by its index, as "#0", until it has a usable name, and by that name
// afterwards. Faults in one entry are gathered rather than stopping at the first: "{}" gives four.
// The price cases stand at the edges of the range 1 to 2147483647: 0 and -1 lie below it, and
// 2147483648 is one above the largest 32-bit int, so it must still be printed in full and not
// wrapped to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDecor,
    ::testing::Values(
        BadCase{"NotACatalogue",
                "[]",
                {R"(decor.json: must be {"decor": [decor items in the order they are bought]})"}},
        BadCase{"UnknownTopKey", R"({"decor": [], "items": []})", {R"(decor.json: unknown key "items")"}},
        BadCase{"EntryNotAnObject",
                Decor(std::string("\"Mug\", ") + kMug),
                {R"(decor.json: entry "#0": must be an object such as {"name": "FlowerMagnet", )"
                 R"("collection": "Fridge", "price": 50, "model": "flower_magnet"})"}},
        BadCase{"EveryMemberMissing",
                Decor("{}"),
                {R"(decor.json: entry "#0": "name" is missing)",
                 R"(decor.json: entry "#0": "collection" is missing)",
                 R"(decor.json: entry "#0": "price" is missing)",
                 R"(decor.json: entry "#0": "model" is missing)"}},
        BadCase{"EmptyName",
                Decor(R"({"name": "", "collection": "Room", "price": 5, "model": "mug"})"),
                {R"(decor.json: entry "#0": "name" must not be empty: it is the item's identity)"}},
        BadCase{"TheSameNameTwice",
                Decor(std::string(kMug) + ", " +
                      R"({"name": "Mug", "collection": "Room", "price": 80, "model": "lamp"})"),
                {R"(decor.json: entry "Mug": the same name is already used by entry #0)"}},
        BadCase{
            "ALevelsName",
            Decor(R"({"name": "Star", "collection": "Display", "price": 5, "model": "lamp"})"),
            {R"(decor.json: entry "Star": "Star" is the name of a level; an item needs a slot of its own)"}},
        BadCase{"CollectionMatchedExactly",
                Decor(R"({"name": "Mug", "collection": "teaTable", "price": 5, "model": "mug"})"),
                {R"(decor.json: entry "Mug": unknown collection "teaTable" (Fridge, Mannequin, HookHolder, )"
                 R"(Display, AssemblyDesk, TeaTable, Room))"}},
        BadCase{"PriceNotWhole",
                Decor(R"({"name": "Mug", "collection": "Room", "price": 2.5, "model": "mug"})"),
                {R"(decor.json: entry "Mug": "price" must be a whole number of coins)"}},
        BadCase{"PriceZero",
                Decor(R"({"name": "Mug", "collection": "Room", "price": 0, "model": "mug"})"),
                {R"(decor.json: entry "Mug": "price" must be from 1 to 2147483647 coins, not 0)"}},
        BadCase{"PriceThatSaysFree",
                Decor(R"({"name": "Mug", "collection": "Room", "price": -1, "model": "mug"})"),
                {R"(decor.json: entry "Mug": "price" must be from 1 to 2147483647 coins, not -1)"}},
        BadCase{"PriceBeyondAnyPurse",
                Decor(R"({"name": "Mug", "collection": "Room", "price": 2147483648, "model": "mug"})"),
                {R"(decor.json: entry "Mug": "price" must be from 1 to 2147483647 coins, not 2147483648)"}},
        BadCase{"UnknownKey",
                Decor(R"({"name": "Mug", "collection": "Room", "price": 5, "model": "mug", "colour": 1})"),
                {R"(decor.json: entry "Mug": unknown key "colour")"}},
        BadCase{"AModelTheGameLacks",
                Decor(std::string(kMug) + ", " +
                      R"({"name": "Vase", "collection": "Room", "price": 80, "model": "vase"})"),
                {R"(decor.json: entry "Vase": no decor model "vase"; the models are lamp, mug)"}}));

// The catalogue's order is the buying order, whatever the prices and collections.
TEST_F(DecorContent, ACatalogueIsReadInAuthoredOrderAndResolved) {
    // Prices run 50, 20, 20 and names Mug, Lamp, Cup, so sorting by either in rising order would
    // move Mug from the front and fail the checks below.
    folder.Write("decor.json",
                 Decor(std::string(kMug) + ", " +
                       R"({"name": "Lamp", "collection": "AssemblyDesk", "price": 20, "model": "lamp"},
                          {"name": "Cup", "collection": "TeaTable", "price": 20, "model": "mug"})"));
    std::optional<LevelContent> content;
    // This has to be an assertion that stops the test, since the content is dereferenced right
    // after it.
    ASSERT_EQ(Faults(&content), std::vector<std::string>{});
    ASSERT_EQ(content->Decor().size(), 3u);
    EXPECT_EQ(content->Decor()[1].name, "Lamp");
    EXPECT_EQ(content->Decor()[1].collection, CollectionType::AssemblyDesk);
    EXPECT_EQ(content->Decor()[1].price, 20);
    // Loaded content still holds the model as its name; the template behind it is found in the
    // build below.
    EXPECT_EQ(content->Decor()[1].model, "lamp");

    std::vector<ContentFault> faults;
    // Faults() threw away the settings it built, so they are built once more here from the same
    // content.
    auto settings = Pegloom::Screens::BuildDecorSettings(*content, models, faults);
    ASSERT_TRUE(settings);
    const auto& items = settings->DecorItemConfigs();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].DecorName(), "Mug");
    EXPECT_EQ(items[0].Price(), 50);
    EXPECT_EQ(items[0].Collection(), CollectionType::TeaTable);
    // Compares addresses: the item must point to the very template the map holds, not to a copy of
    // it.
    EXPECT_EQ(items[0].Prefab(), models["mug"].Get());
    EXPECT_EQ(items[1].Prefab(), models["lamp"].Get());
    EXPECT_EQ(items[2].Prefab(), models["mug"].Get()) << "two items may share a model";
}

TEST_F(DecorContent, WithoutACatalogueThereIsNothingToBuy) {
    std::optional<LevelContent> content;
    // The fixture writes no decor.json, so this shows that a missing catalogue is no fault, unlike
    // one that is there and wrong.
    ASSERT_EQ(Faults(&content), std::vector<std::string>{});
    EXPECT_TRUE(content->Decor().empty());
}

// A level whose file has a fault cannot be compared with the item names; the catalogue's own faults still
// come with the level's.
TEST_F(DecorContent, FaultsOfLevelsAndCatalogueComeTogether) {
    // The lone brace replaces the good Star level with a file that does not parse, so the name
    // "Star" is never learnt from it.
    folder.Write("levels/star.json", std::string("{"));
    folder.Write("decor.json", Decor(R"({"name": "Star", "collection": "Room", "price": 5, "model": "mug"},
                                        {"name": "Mug", "collection": "Attic", "price": 5, "model": "mug"})"));
    auto faults = Faults();
    // Two and not three: the item called Star would clash with the level, but that level's name is
    // unknown here.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind("levels/star.json: parse error", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind(R"(decor.json: entry "Mug": unknown collection "Attic")", 0), 0u) << faults[1];
}

}  // namespace
