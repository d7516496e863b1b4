/*
 * Covers PlayerProfile as the store of coins, level results, decor and rewards, and the field
 * order of its stored records. Most of the weight is on SaveLevelResult, which appends a new name
 * but merges a known one into its existing record. Other tests fix what callers may hold on to:
 * result pointers survive later saves, and stage records keep their address through a merge. The
 * coin tests show that the balance is stored before listeners are told.
 */
#include "profile/player_profile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace Pegloom::Profile;

namespace {

TEST(PlayerProfile, FreshProfileHasTheDefaults) {
    PlayerProfile p;
    EXPECT_EQ(p.CoinsCount(), 0);
    EXPECT_TRUE(p.SoundOn());
    EXPECT_TRUE(p.VibroOn());
    EXPECT_FALSE(p.CanBuyDecorForReward());
    EXPECT_TRUE(p.LevelResults().empty());
    EXPECT_TRUE(p.Decor().empty());
    EXPECT_TRUE(p.Rewards().empty());
    EXPECT_EQ(p.GetLevelResult("Apple"), nullptr);
}

// A result whose single stage records one wrong bead, tagged by `mark` so the test can tell saves apart.
LevelResult ResultWithMark(const std::string& name, int mark, int ownPlayCount) {
    LevelResult r(name);
    r.SetPlayCount(ownPlayCount);
    r.WrongStagesColors().emplace_back();
    // The mark fills row, column and colour alike; the merge test reads it back from the row.
    r.WrongStagesColors().back().WrongBeadColors().push_back({mark, mark, mark});
    return r;
}

struct Save {
    std::string name;
    int mark;
    // The play count the record carries before it is saved, not the one expected afterwards.
    int ownPlayCount = 1;
};
struct Stored {
    std::string name;
    int playCount;
    int mark;
};
struct MergeCase {
    const char* title;
    std::vector<Save> saves;
    std::vector<Stored> expected;
};

void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.title;
}

class SaveLevelResultMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SaveLevelResultMerge, KeepsOneRecordPerNameInFirstCompletionOrder) {
    PlayerProfile p;
    for (const Save& s : GetParam().saves) p.SaveLevelResult(ResultWithMark(s.name, s.mark, s.ownPlayCount));
    std::vector<Stored> got;
    for (const LevelResult& r : p.LevelResults()) {
        // A merge that appended the new wrong colours to the old ones would leave two stages here
        // and fail; they have to be replaced.
        ASSERT_EQ(r.WrongStagesColors().size(), 1u);
        ASSERT_EQ(r.WrongStagesColors()[0].WrongBeadColors().size(), 1u);
        got.push_back({r.LevelName(), r.PlayCount(), r.WrongStagesColors()[0].WrongBeadColors()[0].Row});
    }
    // Must stop on a mismatch, because the loop below indexes the expected list by the size of the
    // actual one.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, GetParam().expected[i].name) << i;
        EXPECT_EQ(got[i].playCount, GetParam().expected[i].playCount) << i;
        EXPECT_EQ(got[i].mark, GetParam().expected[i].mark) << i;
    }
}

// In the last case the first save stores A with its own count of 7. The second adds one to that,
// giving 8, drops its own 9 and supplies mark 2. In OrderOfFirstCompletion, A is saved again after
// B but keeps its place at the front, now with count 2 and mark 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLevelResultMerge,
    ::testing::Values(
        MergeCase{"NewLevelAppendedWithCountOne", {{"A", 1}}, {{"A", 1, 1}}},
        MergeCase{"SecondSaveCountsAndTakesItsWrongColours", {{"A", 1}, {"A", 2}}, {{"A", 2, 2}}},
        MergeCase{"OrderOfFirstCompletion", {{"A", 1}, {"B", 2}, {"A", 3}}, {{"A", 2, 3}, {"B", 1, 2}}},
        MergeCase{
            "LetterCaseMakesAnotherLevel", {{"Apple", 1}, {"apple", 2}}, {{"Apple", 1, 1}, {"apple", 1, 2}}},
        MergeCase{"GivenRecordsOwnCountIsIgnored", {{"A", 1, 7}, {"A", 2, 9}}, {{"A", 8, 2}}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(PlayerProfile, ResultHandedOutStaysValidWhenMoreLevelsAreSaved) {
    PlayerProfile p;
    p.SaveLevelResult(LevelResult("First"));
    const LevelResult* first = p.GetLevelResult("First");
    // A hundred more records would make a plain vector of results reallocate and leave the pointer
    // dangling, so the storage must not move its elements.
    for (int i = 0; i < 100; ++i) p.SaveLevelResult(LevelResult("Level" + std::to_string(i)));
    EXPECT_EQ(first, p.GetLevelResult("First"));
    EXPECT_EQ(first->LevelName(), "First");
}

TEST(PlayerProfile, StageRecordsKeepTheirAddressWhenMergedIntoTheStoredResult) {
    // The beads screen may still point at the stage records it filled; the merge moves the list itself.
    PlayerProfile p;
    // A result for A has to exist already, or the second save would append a record and never
    // reach the merge.
    p.SaveLevelResult(LevelResult("A"));
    LevelResult again("A");
    again.WrongStagesColors().resize(2);
    // Taken before the move. Moving a vector hands over its buffer, so the element keeps its
    // address; a copy would put it somewhere else and fail the test.
    const WrongStagesColors* second = &again.WrongStagesColors()[1];
    p.SaveLevelResult(std::move(again));
    EXPECT_EQ(&p.GetLevelResult("A")->WrongStagesColors()[1], second);
}

TEST(PlayerProfile, CoinEventOnEverySetAndOnlyWhileSubscribed) {
    PlayerProfile p;
    p.SetCoinsCount(5);  // nobody listens: stored, nothing raised, nothing fails
    std::vector<int> seen;
    Pegloom::EventToken t = p.SubscribeCoinsChanged([&](int coins) { seen.push_back(coins); });
    // The balance is already 5, yet the event is expected: the first entry in the seen list comes
    // from this call, not from the one made before subscribing.
    p.SetCoinsCount(5);
    p.SetCoinsCount(12);
    p.SetCoinsCount(-3);  // no bound is applied
    p.UnsubscribeCoinsChanged(t);
    p.SetCoinsCount(40);
    EXPECT_EQ(seen, (std::vector<int>{5, 12, -3}));
    EXPECT_EQ(p.CoinsCount(), 40);
}

TEST(PlayerProfile, CoinEventSeesTheNewBalanceAlreadyStored) {
    PlayerProfile p;
    // A value the test never stores as a balance, so an event that was not raised shows up as -1.
    int storedWhenRaised = -1;
    // Reads the balance back from the profile and not from the argument, as a listener that
    // refreshes itself would.
    p.SubscribeCoinsChanged([&](int) { storedWhenRaised = p.CoinsCount(); });
    p.SetCoinsCount(9);
    EXPECT_EQ(storedWhenRaised, 9);
}

TEST(PlayerProfile, DecorAndRewardsAreAppendedWithoutDuplicateChecks) {
    PlayerProfile p;
    p.AddDecor("Lamp");
    p.AddDecor("Lamp");
    p.AddDecor("Rug");
    p.AddReward("GoldenTweezers");
    EXPECT_EQ(p.Decor(), (std::vector<std::string>{"Lamp", "Lamp", "Rug"}));
    // Lookups compare letter case, and decor and rewards are separate lists: a name added to one
    // is not found in the other.
    EXPECT_TRUE(p.HasDecor("Lamp"));
    EXPECT_FALSE(p.HasDecor("lamp"));
    EXPECT_FALSE(p.HasDecor("GoldenTweezers"));
    EXPECT_TRUE(p.HasReward("GoldenTweezers"));
    EXPECT_FALSE(p.HasReward("Lamp"));
}

}  // namespace

namespace {

// The profile file is written from these lists, so their order is the file's member order.
template <class T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    // LevelResult is built with a name, the other records with an empty initialiser. The branch
    // not taken is discarded at compile time, so it need not compile for that type.
    T record = [] {
        if constexpr (std::is_same_v<T, LevelResult>)
            return LevelResult("X");
        else
            return T{};
    }();
    // The generic second parameter accepts whatever type a field has; only the names are kept.
    T::VisitFields(record, [&](const char* name, auto&) { names.emplace_back(name); });
    return names;
}

TEST(ProfileRecords, StoredMembersComeInFileOrder) {
    // The coin event is visited along with the stored values and comes first, so it is part of the
    // expected order.
    EXPECT_EQ(FieldNames<PlayerProfile>(),
              (std::vector<std::string>{"OnCoinsChanged", "_coinsCount", "_levelResults", "_decorList",
                                        "_rewardList", "_soundOn", "_vibroOn", "_canBuyDecorForReward"}));
    EXPECT_EQ(FieldNames<LevelResult>(),
              (std::vector<std::string>{"_levelName", "_playCount", "_wrongStagesColors", "_coinsCount"}));
    EXPECT_EQ(FieldNames<WrongStagesColors>(), (std::vector<std::string>{"_wrongBeadColors"}));
    EXPECT_EQ(FieldNames<WrongBeadColor>(), (std::vector<std::string>{"Row", "Column", "ColorIndex"}));
}

}  // namespace
