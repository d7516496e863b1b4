/*
 * Tests which level LevelsList offers next and how it looks levels up. The list is built from bare
 * level configs, linked to a profile through SetProfileProvider, and asked for the next level
 * after results have been saved. A level without a result goes first; once every listed level has
 * one, the first with the smallest play count is taken. The profile is linked before the results
 * are saved, so the list must consult it at the time of the call.
 */
#include "levels/levels_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "profile/player_profile.h"

using Pegloom::Common::CollectionType;
using Pegloom::Levels::LevelsList;
using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Profile::LevelResult;
using Pegloom::Profile::PlayerProfile;

namespace {

// Each call makes a new object, even for a repeated name, which the identity checks below rely on.
// Palette, stages and prefab stay empty because these tests use nothing but the name.
std::shared_ptr<const LevelConfig> Level(const std::string& name) {
    return std::make_shared<LevelConfig>(name, CollectionType::Fridge, std::vector<Pegloom::MaterialPtr>{},
                                         std::vector<Pegloom::Levels::Config::LevelStage>{}, nullptr);
}

// A profile in which each named level has been completed `count` times.
void Complete(PlayerProfile& profile, const std::string& name, int count) {
    // Saving a name again raises the stored play count by one and adds no second record.
    for (int i = 0; i < count; ++i) profile.SaveLevelResult(LevelResult(name));
}

struct NextCase {
    const char* title;
    int levelsCount;  // levels "L0", "L1", ... in this order
    std::vector<std::pair<std::string, int>> completions;
    int expectedIndex;  // -1: none
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.title;
}

class NextLevel : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevel, ChoosesFromTheProfile) {
    const NextCase& c = GetParam();
    std::vector<std::shared_ptr<const LevelConfig>> levels;
    for (int i = 0; i < c.levelsCount; ++i) levels.push_back(Level("L" + std::to_string(i)));
    LevelsList list(levels);
    PlayerProfile profile;
    list.SetProfileProvider(profile);
    for (const auto& [name, count] : c.completions) Complete(profile, name, count);
    const LevelConfig* next = list.GetNextLevel();
    // The negative case must be split off first, since -1 cast to size_t would become a huge
    // index.
    if (c.expectedIndex < 0)
        EXPECT_EQ(next, nullptr);
    else
        EXPECT_EQ(next, levels[static_cast<std::size_t>(c.expectedIndex)].get());
}

// In SmallestPlayCount the counts are 2, 1, 1, so the minimum is 1 and the first level holding it
// is L1, index 1. In BonusPlayedLessDoesNotWin, Bonus has the lowest count but is not in the list,
// so L0 wins the tie at 2. The titles become test names, which GoogleTest limits to letters,
// digits and underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLevel,
    ::testing::Values(NextCase{"FreshProfile", 3, {}, 0},
                      NextCase{"FirstNeverCompleted", 3, {{"L2", 1}, {"L0", 1}}, 1},
                      NextCase{"SmallestPlayCount", 3, {{"L0", 2}, {"L1", 1}, {"L2", 1}}, 1},
                      NextCase{"EqualCountsTakeTheFirst", 3, {{"L0", 3}, {"L1", 3}, {"L2", 3}}, 0},
                      NextCase{"LaterSmallerCountWins", 3, {{"L0", 2}, {"L1", 2}, {"L2", 1}}, 2},
                      NextCase{"BonusResultsDoNotCount", 2, {{"Bonus", 1}, {"L0", 1}}, 1},
                      NextCase{"BonusPlayedLessDoesNotWin", 2, {{"L0", 2}, {"L1", 2}, {"Bonus", 1}}, 0},
                      NextCase{"NameCaseMatters", 2, {{"l0", 5}}, 0},
                      NextCase{"EmptyList", 0, {{"L0", 1}}, -1}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(LevelsList, FindsLevelsByExactNameAndByIdentity) {
    auto a = Level("Apple"), b = Level("Bunny"), secondApple = Level("Apple");
    LevelsList list({a, b, secondApple});
    EXPECT_EQ(list.GetLevel("Apple"), a.get());  // the first of that name
    EXPECT_EQ(list.GetLevel("Bunny"), b.get());
    EXPECT_EQ(list.GetLevel("apple"), nullptr);
    EXPECT_EQ(list.GetLevel("GoldenApple"), nullptr);  // a bonus level

    EXPECT_EQ(list.GetLevelIndex(b.get()), 1);
    EXPECT_EQ(list.GetLevelIndex(secondApple.get()), 2);  // identity, not the first equal name
    auto bonus = Level("Bunny");                          // same name, another object
    EXPECT_EQ(list.GetLevelIndex(bonus.get()), -1);
    EXPECT_EQ(list.GetLevelIndex(nullptr), -1);
}

TEST(LevelsList, ReplaysCycleInListOrder) {
    auto a = Level("A"), b = Level("B");
    LevelsList list({a, b});
    PlayerProfile profile;
    list.SetProfileProvider(profile);
    std::vector<std::string> played;
    // Play counts of A and B before each pass are 0/0, 1/0, 1/1, 2/1 and 2/2, which gives A, B, A,
    // B, A. The list is not empty, so the pointer can be dereferenced unchecked.
    for (int i = 0; i < 5; ++i) {
        const LevelConfig* next = list.GetNextLevel();
        played.push_back(next->LevelName());
        profile.SaveLevelResult(LevelResult(next->LevelName()));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
}

}  // namespace
