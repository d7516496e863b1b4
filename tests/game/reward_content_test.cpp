// The reward catalogue as content: rewards.json read with the levels, its skins resolved against the
// game's tool templates, every fault named by file and entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "levels/level_content_loader.h"
#include "platform/content.h"
#include "scene/tool_templates.h"
#include "screens/reward_settings_builder.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using Pegloom::Levels::ContentFault;
using Pegloom::Levels::LevelContent;
using Pegloom::Levels::LevelContentLoader;
using Pegloom::Screens::RewardType;

namespace {

// A minimal level of one colour and one bead. Its beadSettings value has to match the key in the
// bead_settings.json that the fixture writes.
std::string LevelFile(const std::string& name) {
    return R"({"name": ")" + name + R"(", "collection": "Fridge", "beadSettings": "classic",
  "palette": [{"color": "#ff0000"}], "stages": [{"subPalette": [0], "rows": ["R"], "legend": {"R": 0}}]})";
}

// Regular levels Dot and Ring, the bonus level Star, and the game's tool skins.
class RewardContent : public LoomTest::WorldTest {
protected:
    RewardContent() {
        ::mkdir((folder / "levels").c_str(), 0755);
        folder.Write("bead_settings.json", std::string(R"({"classic": {"beadSize": 1}})"));
        // Star gets a level file like the others but is left out of this list, and that is what
        // makes it a bonus level.
        folder.Write("levels.json", std::string(R"({"levels": ["dot.json", "ring.json"]})"));
        for (const char* name : {"Dot", "Ring", "Star"})
            folder.Write("levels/" + Lower(name) + ".json", LevelFile(name));
    }
    static std::string Lower(std::string name) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    // Both steps, as `pegloom content check` takes them.
    std::vector<std::string> Faults(std::optional<LevelContent>* loaded = nullptr) {
        // Both steps append to one vector, so the loader's faults come first and the skin faults
        // after them.
        std::vector<ContentFault> faults;
        auto content = LevelContentLoader(Pegloom::ContentFolder(folder.Path())).Load(faults);
        // Skins can be resolved only if the loader returned content; otherwise its own faults are
        // the whole result.
        if (content) Pegloom::Screens::BuildRewardSettings(*content, skins, faults);
        // Moved out last, because the step before still reads the content.
        if (loaded) *loaded = std::move(content);
        std::vector<std::string> lines;
        for (const ContentFault& f : faults) lines.push_back(f.ToString());
        return lines;
    }

    LoomTest::TempFolder folder;
    // Initialised before the constructor's body runs, from the scene of the base fixture, which
    // already exists by then.
    Pegloom::PrefabsSettings skins = Pegloom::ToolTemplates::BuildPrefabsSettings(scene);
};

// One broken catalogue and the exact fault lines it must give, in order.
struct BadCase {
    const char* title;
    std::string rewards;  // the document
    std::vector<std::string> faults;
};

// GoogleTest finds this by argument type and prints the title for a parameter instead of its raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.title;
}

class BadRewards : public RewardContent, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadRewards, AreRefusedWithEveryFaultNamed) {
    folder.Write("rewards.json", GetParam().rewards);
    // The whole list is compared, so an extra, missing or reordered fault fails as well as a
    // changed wording.
    EXPECT_EQ(Faults(), GetParam().faults);
}

// A valid offer by itself. Placed beside a broken entry it adds no fault, so the case shows that
// only the broken one is reported, under its own index.
const char* kStar = R"({"showAfterLevel": "Dot", "type": "level", "level": "Star"})";

// Adds no commas: callers that pass several entries separate them themselves.
std::string Rewards(const std::string& entries) {
    return R"({"rewards": [)" + entries + "]}";
}

// A fault names its entry by the reward, such as "Star", once the type and the field of that type
// could be read; before that it falls back on the zero-based position, such as "#0". One entry can
// give several faults: a skin offer that carries "level" both lacks "skin" and has an unknown key.
// Unknown keys are expected in alphabetical order, "colour" before "skin", although the document
// has them the other way round.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRewards,
    ::testing::Values(
        BadCase{"NotACatalogue",
                "[]",
                {R"(rewards.json: must be {"rewards": [reward offers in order of preference]})"}},
        BadCase{
            "UnknownTopKey", R"({"rewards": [], "offers": []})", {R"(rewards.json: unknown key "offers")"}},
        BadCase{"EntryNotAnObject",
                Rewards(std::string("7, ") + kStar),
                {R"(rewards.json: entry "#0": must be an object such as {"showAfterLevel": "Heart", )"
                 R"("type": "level", "level": "GoldenApple"})"}},
        BadCase{"TypeMissing",
                Rewards(R"({"showAfterLevel": "Dot", "level": "Star"})"),
                {R"(rewards.json: entry "#0": "type" is missing)"}},
        BadCase{"TypeUnknown",
                Rewards(R"({"showAfterLevel": "Dot", "type": "bonus", "level": "Star"})"),
                {R"(rewards.json: entry "#0": "type" must be "level" or "skin", not "bonus")"}},
        BadCase{
            "RewardOfItsTypeMissing",
            Rewards(std::string(kStar) + R"(, {"showAfterLevel": "Dot", "type": "skin", "level": "Ring"})"),
            {R"(rewards.json: entry "#1": "skin" is missing)",
             R"(rewards.json: entry "#1": unknown key "level")"}},
        BadCase{"ShowAfterLevelMissing",
                Rewards(R"({"type": "level", "level": "Star"})"),
                {R"(rewards.json: entry "Star": "showAfterLevel" is missing)"}},
        BadCase{
            "ShowAfterLevelIsMatchedExactly",
            Rewards(R"({"showAfterLevel": "dot", "type": "level", "level": "Star"})"),
            {R"(rewards.json: entry "Star": showAfterLevel "dot" is not the name of a level in the play order)"}},
        BadCase{
            "ShowAfterABonusLevel",
            Rewards(R"({"showAfterLevel": "Star", "type": "skin", "skin": "IronMint"})"),
            {R"(rewards.json: entry "IronMint": showAfterLevel "Star" is a bonus level; an offer follows )"
             R"(a level of the play order)"}},
        BadCase{"ALevelRewardInThePlayOrder",
                Rewards(R"({"showAfterLevel": "Dot", "type": "level", "level": "Ring"})"),
                {R"(rewards.json: entry "Ring": level "Ring" is in the play order; a level reward must be )"
                 R"(a bonus level)"}},
        BadCase{"ALevelRewardThatIsNoLevel",
                Rewards(R"({"showAfterLevel": "Dot", "type": "level", "level": "Moon"})"),
                {R"(rewards.json: entry "Moon": level "Moon" is not the name of a bonus level)"}},
        BadCase{"TheOtherKindsFieldOrAnUnknownKey",
                Rewards(R"({"showAfterLevel": "Dot", "type": "level", "level": "Star", "skin": "IronMint",
                            "colour": "red"})"),
                {R"(rewards.json: entry "Star": unknown key "colour")",
                 R"(rewards.json: entry "Star": unknown key "skin")"}},
        BadCase{"BackgroundNotAString",
                Rewards(R"({"showAfterLevel": "Dot", "type": "level", "level": "Star", "background": 3})"),
                {R"(rewards.json: entry "Star": "background" must be a string)"}},
        BadCase{"TheSameRewardTwice",
                Rewards(std::string(kStar) + ", " +
                        R"({"showAfterLevel": "Ring", "type": "level", "level": "Star"})"),
                {R"(rewards.json: entry "Star": the same reward is already offered by entry #0)"}},
        BadCase{"AnUnknownSkin",
                Rewards(R"({"showAfterLevel": "Dot", "type": "skin", "skin": "IronGold"})"),
                {R"(rewards.json: entry "IronGold": no tool has a skin "IronGold"; the skins to win are )"
                 R"(TweezersRoseGold, TweezersCandy, IronMint, IronRetro)"}},
        BadCase{"ADefaultSkin",
                Rewards(R"({"showAfterLevel": "Dot", "type": "skin", "skin": "IronClassic"})"),
                {R"(rewards.json: entry "IronClassic": skin "IronClassic" is a tool's default, which every )"
                 R"(player has)"}}));

// The skin offer comes first although it follows the later level Ring, so sorting by play order
// would be noticed.
TEST_F(RewardContent, ACatalogueIsReadInAuthoredOrderAndResolved) {
    folder.Write("rewards.json",
                 Rewards(R"({"showAfterLevel": "Ring", "type": "skin", "skin": "TweezersCandy",
                                            "background": "bg_shiny"}, )" +
                         std::string(kStar)));
    std::optional<LevelContent> content;
    // Fatal, because the lines below dereference the content. The comparison prints the faults
    // themselves if there are some.
    ASSERT_EQ(Faults(&content), std::vector<std::string>{});
    ASSERT_EQ(content->Rewards().size(), 2u);
    const LevelContent::RewardEntry& candy = content->Rewards()[0];
    EXPECT_EQ(candy.showAfterLevel, "Ring");
    EXPECT_EQ(candy.type, RewardType::Skin);
    EXPECT_EQ(candy.reward, "TweezersCandy");
    EXPECT_EQ(candy.background, "bg_shiny");
    // An offer without a background gives an empty string, not a fault.
    EXPECT_EQ(content->Rewards()[1].background, "");

    std::vector<ContentFault> faults;
    // Faults() has already run this step but drops its settings, so it is repeated here to look at
    // them.
    auto settings = Pegloom::Screens::BuildRewardSettings(*content, skins, faults);
    ASSERT_TRUE(settings);
    const auto& items = settings->RewardItemConfigs();
    ASSERT_EQ(items.size(), 2u);
    // Relies on the order of the tweezers skins: TweezersCandy has to stay at index 2.
    EXPECT_EQ(items[0].SkinPrefab(), &skins.TweezersSkins()[2]->gameObject());
    // Names have become levels: the item must give the very level that FindLevel finds in the
    // loaded content.
    EXPECT_EQ(items[0].ShowAfterLevel(), content->FindLevel("Ring"));
    EXPECT_EQ(items[0].BackgroundSprite(), "bg_shiny");
    EXPECT_EQ(items[1].LevelConfig(), content->FindLevel("Star"));
}

// The fixture writes no rewards.json, and its absence must count as an empty catalogue, not as a
// fault.
TEST_F(RewardContent, WithoutACatalogueNothingIsOffered) {
    std::optional<LevelContent> content;
    ASSERT_EQ(Faults(&content), std::vector<std::string>{});
    EXPECT_TRUE(content->Rewards().empty());
}

// The catalogue's faults come with the levels' at once; a level whose file has a fault is not reported
// missing by the catalogue as well.
TEST_F(RewardContent, FaultsOfLevelsAndCatalogueComeTogether) {
    // An unclosed brace makes the file unparsable, while levels.json still lists it.
    folder.Write("levels/ring.json", std::string("{"));
    // Entry 0 names the broken level Ring and must stay silent. Entry 1 has a fault of its own,
    // which shows that the catalogue is checked even though a level failed.
    folder.Write("rewards.json", Rewards(R"({"showAfterLevel": "Ring", "type": "level", "level": "Star"},
                                            {"showAfterLevel": "Ring", "type": "rare", "level": "Star"})"));
    auto faults = Faults();
    // Fatal, since the two lines after it index the vector.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // parser's own wording open.
    EXPECT_EQ(faults[0].rfind("levels/ring.json: parse error", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1], R"(rewards.json: entry "#1": "type" must be "level" or "skin", not "rare")");
}

}  // namespace
