/*
 * Describes a profile with plain structs and turns it into an object graph. RichProfile and
 * LargeProfile supply the descriptions, and ProfileGraphBuilder::Build makes the graph: first the
 * library, then the class layouts that refer to it, then the nodes that use the layouts. Each list
 * becomes an array sized by ListCapacity, wrapped in a generic list object that is told the real
 * count. The builder remembers the library, layouts and strings of the graph in hand, so it works
 * on one graph at a time.
 */
#pragma once
// The profile file's object graph, built by hand with the engine's MS-NRBF API: PlayerProfile with its
// level results, wrong beads per stage, decor and rewards, laid out with .NET's generic lists (capacity
// above count) and the null callback member. Shared by the tests, the benchmark and the fuzz seeds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/graph.h"

namespace LoomTest {

struct WrongBead {
    std::int32_t row = 0, column = 0, colorIndex = 0;
};

// An empty inner vector is a stage without wrong beads; it still gets a stage object and an empty
// list in the graph.
struct LevelFixture {
    std::string name;
    std::int32_t playCount = 1;
    std::vector<std::vector<WrongBead>> stages;  // wrong beads per stage
};

struct ProfileFixture {
    std::int32_t coins = 0;
    std::vector<LevelFixture> levels;
    std::vector<std::string> decor, rewards;
    bool soundOn = true, vibroOn = true, canBuyDecorForReward = false;
    // Used twice by the builder: as the name of the graph's library and, through Qualified, inside
    // the type names of the generic lists.
    std::string library = "Pegloom, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

// Several levels, wrong beads in some stages and none in others, a decor name that is also a reward name
// (one string, referred to twice), lists whose capacity exceeds their count.
inline ProfileFixture RichProfile() {
    ProfileFixture p;
    p.coins = 1234;
    // The sizes reach different capacities: three levels take an array of 4, the five beads of
    // "Level_2" take 8, and the stages of "Bonus_Cat" with 0, 1 and 3 beads take 0, 4 and 4.
    p.levels = {
        {"Level_1", 2, {{{0, 1, 3}, {2, 2, 0}}, {}}},
        {"Level_2", 1, {{{5, 4, 1}, {5, 5, 1}, {6, 0, 2}, {7, 7, 4}, {0, 0, 5}}}},
        {"Bonus_Cat", 3, {{}, {{1, 1, 1}}, {{2, 3, 9}, {3, 2, 8}, {4, 4, 7}}}},
    };
    p.decor = {"Lamp", "Rug", "Plant"};
    p.rewards = {"Lamp", "Skin_Gold"};
    p.soundOn = false;
    p.vibroOn = true;
    p.canBuyDecorForReward = true;
    return p;
}

// 200 levels of 3 stages with 10 wrong beads each: the benchmark's profile.
inline ProfileFixture LargeProfile() {
    ProfileFixture p;
    p.coins = 987654;
    // Values come from the counters alone, so each run builds the same profile. Ten beads need a
    // capacity of 16, which makes 200 * 3 * 16 = 9600 bead nodes for 6000 real beads.
    for (int l = 0; l < 200; ++l) {
        LevelFixture level{"Level_" + std::to_string(l + 1), 1 + l % 3, {}};
        for (int s = 0; s < 3; ++s) {
            std::vector<WrongBead> beads;
            // Rows run from 0 to 9, columns stay below 16 and colours below 12. Since 7 and 16
            // share no factor, the ten columns of a stage differ: for s = 1 they begin 1, 8, 15,
            // 6.
            for (int b = 0; b < 10; ++b) beads.push_back({b, (b * 7 + s) % 16, (l + b) % 12});
            level.stages.push_back(beads);
        }
        p.levels.push_back(level);
    }
    for (int d = 0; d < 30; ++d) p.decor.push_back("Decor_" + std::to_string(d));
    for (int r = 0; r < 10; ++r) p.rewards.push_back("Reward_" + std::to_string(r));
    return p;
}

// The capacity .NET's List reaches by adding `count` items to a new list.
inline std::int32_t ListCapacity(std::size_t count) {
    // Starts at 4 because doubling zero would never end; an empty list keeps 0 and skips the loop.
    // So 3 and 4 give 4, 5 gives 8, and 200 gives 256.
    std::int32_t capacity = count ? 4 : 0;
    while (static_cast<std::size_t>(capacity) < count) capacity *= 2;
    return capacity;
}

class ProfileGraphBuilder {
public:
    // Declared type of the callback member. Only the layout needs it, as Build sets the member
    // itself to null.
    static constexpr const char* kAction =
        "System.Action`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";

    Loom::Nrbf::Graph Build(const ProfileFixture& p) {
        using namespace Loom::Nrbf;
        Graph g;
        // Has to come before MakeLayouts, which stores this pointer in the layouts and reads the
        // library's name through Qualified.
        _lib = g.AddLibrary(p.library);
        MakeLayouts(g);
        ClassNode* root = g.NewClass(_profile);
        root->Set("OnCoinsChanged", Value{});
        root->Set("_coinsCount", Value::Int32(p.coins));
        ArrayNode* results =
            g.NewArray(TypeInfo::Class("Pegloom.Profile.LevelResult", _lib), ListCapacity(p.levels.size()));
        for (std::size_t i = 0; i < p.levels.size(); ++i)
            results->elements[i] = Value::Of(Level(g, p.levels[i]));
        // The array is as long as the capacity, so the count is passed separately. With three
        // levels the array has 4 slots, and the last is left as NewArray made it.
        root->Set("_levelResults", Value::Of(GenericList::New(g, _resultList, results, Size(p.levels))));
        root->Set("_decorList", Value::Of(Strings(g, p.decor)));
        root->Set("_rewardList", Value::Of(Strings(g, p.rewards)));
        root->Set("_soundOn", Value::Boolean(p.soundOn));
        root->Set("_vibroOn", Value::Boolean(p.vibroOn));
        root->Set("_canBuyDecorForReward", Value::Boolean(p.canBuyDecorForReward));
        g.SetRoot(root);
        // These strings belong to the graph being returned. Left here, they would be handed out by
        // the next Build, and its graph would point into this one.
        _strings.clear();
        return g;
    }

private:
    template <class V>
    static std::int32_t Size(const V& v) {
        return static_cast<std::int32_t>(v.size());
    }
    std::string Qualified(const std::string& type) const { return type + ", " + _lib->name; }

    // Registers the layouts for the profile's own classes and for the four generic lists. The
    // member names are the ones Build and Level pass to Set, so a rename has to be made in both
    // places.
    void MakeLayouts(Loom::Nrbf::Graph& g) {
        using namespace Loom::Nrbf;
        const auto i32 = TypeInfo::Primitive(PrimitiveType::Int32);
        const auto flag = TypeInfo::Primitive(PrimitiveType::Boolean);
        // The member types below are named from the same element names that go to
        // GenericList::AddLayout further down; the two have to stay equal, or a member would
        // declare another type than the list it holds.
        std::string strings =
            GenericList::TypeName("System.String, " + std::string(GenericList::kCoreLibrary));
        std::string results = GenericList::TypeName(Qualified("Pegloom.Profile.LevelResult"));
        std::string stages = GenericList::TypeName(Qualified("Pegloom.Profile.WrongStagesColors"));
        std::string beads = GenericList::TypeName(Qualified("Pegloom.Profile.WrongBeadColor"));
        _profile = g.AddLayout({"Pegloom.Profile.PlayerProfile",
                                _lib,
                                true,
                                {{"OnCoinsChanged", TypeInfo::SystemClass(kAction)},
                                 {"_coinsCount", i32},
                                 {"_levelResults", TypeInfo::SystemClass(results)},
                                 {"_decorList", TypeInfo::SystemClass(strings)},
                                 {"_rewardList", TypeInfo::SystemClass(strings)},
                                 {"_soundOn", flag},
                                 {"_vibroOn", flag},
                                 {"_canBuyDecorForReward", flag}}});
        _result = g.AddLayout({"Pegloom.Profile.LevelResult",
                               _lib,
                               true,
                               {{"_levelName", TypeInfo::String()},
                                {"_playCount", i32},
                                {"_wrongStagesColors", TypeInfo::SystemClass(stages)},
                                {"_coinsCount", i32}}});
        _stage = g.AddLayout({"Pegloom.Profile.WrongStagesColors",
                              _lib,
                              true,
                              {{"_wrongBeadColors", TypeInfo::SystemClass(beads)}}});
        _bead = g.AddLayout({"Pegloom.Profile.WrongBeadColor",
                             _lib,
                             true,
                             {{"Row", i32}, {"Column", i32}, {"ColorIndex", i32}}});
        // The last argument is the type of the array inside the list: strings have a type of their
        // own, while the others name their element class with "[]" and the library.
        _stringList = GenericList::AddLayout(g, "System.String, " + std::string(GenericList::kCoreLibrary),
                                             TypeInfo::StringArray());
        _resultList = GenericList::AddLayout(g, Qualified("Pegloom.Profile.LevelResult"),
                                             TypeInfo::Class("Pegloom.Profile.LevelResult[]", _lib));
        _stageList = GenericList::AddLayout(g, Qualified("Pegloom.Profile.WrongStagesColors"),
                                            TypeInfo::Class("Pegloom.Profile.WrongStagesColors[]", _lib));
        _beadList = GenericList::AddLayout(g, Qualified("Pegloom.Profile.WrongBeadColor"),
                                           TypeInfo::Class("Pegloom.Profile.WrongBeadColor[]", _lib));
    }

    // Works from the inside out: beads into an array, the array into a list, the list into a
    // stage, the stages into a list of their own, and that into the result.
    Loom::Nrbf::ClassNode* Level(Loom::Nrbf::Graph& g, const LevelFixture& level) {
        using namespace Loom::Nrbf;
        ClassNode* result = g.NewClass(_result);
        result->Set("_levelName", Value::Of(String(g, level.name)));
        result->Set("_playCount", Value::Int32(level.playCount));
        ArrayNode* stages = g.NewArray(TypeInfo::Class("Pegloom.Profile.WrongStagesColors", _lib),
                                       ListCapacity(level.stages.size()));
        for (std::size_t s = 0; s < level.stages.size(); ++s) {
            const auto& wrong = level.stages[s];
            // Entries past the count stay zero-filled values, as .NET leaves them.
            ArrayNode* beads = g.NewArray(TypeInfo::Class("Pegloom.Profile.WrongBeadColor", _lib),
                                          ListCapacity(wrong.size()));
            // Runs to the capacity, not the count: beads are value types, so each slot needs an
            // object of its own, where the arrays of levels and stages leave their spare slots
            // alone. Five wrong beads give eight nodes, and slots 5 to 7 get no Set calls.
            for (std::size_t b = 0; b < beads->elements.size(); ++b) {
                ClassNode* bead = g.NewClass(_bead);
                bead->valueType = true;
                if (b < wrong.size()) {
                    bead->Set("Row", Value::Int32(wrong[b].row));
                    bead->Set("Column", Value::Int32(wrong[b].column));
                    bead->Set("ColorIndex", Value::Int32(wrong[b].colorIndex));
                }
                beads->elements[b] = Value::Of(bead);
            }
            ClassNode* stage = g.NewClass(_stage);
            stage->Set("_wrongBeadColors", Value::Of(GenericList::New(g, _beadList, beads, Size(wrong))));
            stages->elements[s] = Value::Of(stage);
        }
        result->Set("_wrongStagesColors",
                    Value::Of(GenericList::New(g, _stageList, stages, Size(level.stages))));
        // LevelFixture has no coins per level, so this member is 0 in each graph built here.
        result->Set("_coinsCount", Value::Int32(0));
        return result;
    }

    // Decor and rewards both come through here, so a name found in the two lists ends up as one
    // string node.
    Loom::Nrbf::ClassNode* Strings(Loom::Nrbf::Graph& g, const std::vector<std::string>& names) {
        using namespace Loom::Nrbf;
        ArrayNode* items = g.NewArray(TypeInfo::String(), ListCapacity(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) items->elements[i] = Value::Of(String(g, names[i]));
        return GenericList::New(g, _stringList, items, Size(names));
    }

    // Equal names share one string object, as they would in the game's memory.
    Loom::Nrbf::StringNode* String(Loom::Nrbf::Graph& g, const std::string& text) {
        // A plain scan over the names met so far in this graph, level names included; LargeProfile
        // brings it to 200 + 30 + 10 = 240.
        for (auto* s : _strings)
            if (s->text == text) return s;
        _strings.push_back(g.NewString(text));
        return _strings.back();
    }

    // Borrowed from the graph and replaced by each Build; the builder frees none of them.
    const Loom::Nrbf::Library* _lib = nullptr;
    const Loom::Nrbf::ClassLayout *_profile = nullptr, *_result = nullptr, *_stage = nullptr,
                                  *_bead = nullptr;
    const Loom::Nrbf::ClassLayout *_stringList = nullptr, *_resultList = nullptr, *_stageList = nullptr,
                                  *_beadList = nullptr;
    std::vector<Loom::Nrbf::StringNode*> _strings;
};

}  // namespace LoomTest
