/*
 * Copies a provider's state into plain values, so two providers, or one before and after a reload,
 * can be compared with ==. FillRichProfile works the other way and writes a demanding profile
 * through the same interface. PrintTo gives GoogleTest a readable form for failed comparisons.
 */
#pragma once
// Everything a profile provider holds, read through its interface, for comparing providers and files.
#include <array>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "profile/i_profile_provider.h"

namespace LoomTest {

struct ProfileSnapshot {
    using Bead = std::array<int, 3>;  // row, column, colour index
    struct Level {
        std::string name;
        int playCount = 0;
        std::vector<std::vector<Bead>> stages;
        // The comparison of whole snapshots is generated too and relies on this one for its
        // levels. Order counts: the same levels in another sequence are not equal.
        bool operator==(const Level&) const = default;
    };
    int coins = 0;
    bool soundOn = false, vibroOn = false, canBuyDecorForReward = false;
    std::vector<Level> levels;
    std::vector<std::string> decor, rewards;

    bool operator==(const ProfileSnapshot&) const = default;

    static ProfileSnapshot Of(const Pegloom::Profile::IProfileProvider& p) {
        ProfileSnapshot s;
        s.coins = p.CoinsCount();
        s.soundOn = p.SoundOn();
        s.vibroOn = p.VibroOn();
        s.canBuyDecorForReward = p.CanBuyDecorForReward();
        for (const auto& r : p.LevelResults()) {
            Level level{r.LevelName(), r.PlayCount(), {}};
            for (const auto& stage : r.WrongStagesColors()) {
                // Added before its beads are read, so a stage without wrong beads still counts as
                // a stage.
                level.stages.emplace_back();
                for (const auto& b : stage.WrongBeadColors())
                    level.stages.back().push_back({b.Row, b.Column, b.ColorIndex});
            }
            s.levels.push_back(level);
        }
        s.decor = p.Decor();
        s.rewards = p.Rewards();
        return s;
    }
};

// Has to stay in the namespace of ProfileSnapshot, where GoogleTest finds it by argument lookup.
// Beads, decor and rewards appear as numbers of entries, not one by one.
inline void PrintTo(const ProfileSnapshot& s, std::ostream* os) {
    *os << "{coins " << s.coins << ", sound " << s.soundOn << ", vibro " << s.vibroOn << ", canBuy "
        << s.canBuyDecorForReward << ", levels [";
    for (const auto& l : s.levels) {
        *os << " " << l.name << " x" << l.playCount << " (";
        for (const auto& stage : l.stages) *os << stage.size() << " ";
        *os << "beads)";
    }
    *os << " ], decor " << s.decor.size() << ", rewards " << s.rewards.size() << "}";
}

// Changes of every kind through the interface: odd names, empty and long lists, a level completed twice,
// a name that is both decor and reward, extreme numbers.
inline void FillRichProfile(Pegloom::Profile::IProfileProvider& p) {
    using Pegloom::Profile::LevelResult;
    p.SetCoinsCount(INT_MAX);
    p.SetCoinsCount(-17);  // no bounds are applied
    // Vibro is not touched, so it keeps the value the provider started with.
    p.SetSoundOn(false);
    p.SetCanBuyDecorForReward(true);
    auto level = [](std::string name, std::vector<std::vector<LoomTest::ProfileSnapshot::Bead>> stages) {
        LevelResult r(std::move(name));
        for (const auto& beads : stages) {
            // As in Of, the stage comes first, so `{}` in the calls below makes a stage with no
            // beads.
            r.WrongStagesColors().emplace_back();
            for (const auto& b : beads)
                r.WrongStagesColors().back().WrongBeadColors().push_back({b[0], b[1], b[2]});
        }
        return r;
    };
    // Seventeen is one more than 16, so a list that doubles from 4 has to grow to 32. The beads
    // run from {0, 16, 0} to {16, 0, 1}.
    std::vector<ProfileSnapshot::Bead> many;
    for (int i = 0; i < 17; ++i) many.push_back({i, 16 - i, i % 5});
    p.SaveLevelResult(level("Mushroom", {{{0, 1, 2}}, {}, many}));
    p.SaveLevelResult(level("Ünïcödé \"猫\"", {{{INT_MIN, INT_MAX, -1}}}));
    p.SaveLevelResult(level("", {}));
    p.SaveLevelResult(level("mushroom", {{}}));                   // another level: names are case-sensitive
    p.SaveLevelResult(level("Mushroom", {{{3, 3, 3}}, {}, {}}));  // the second completion
    // "Lamp" is added twice on purpose of the data: what happens to a repeat is left to the
    // provider.
    for (const char* d : {"Lamp", "Rug", "Lamp"}) p.AddDecor(d);
    for (const char* r : {"Lamp", "Skin_Gold"}) p.AddReward(r);
}

}  // namespace LoomTest
