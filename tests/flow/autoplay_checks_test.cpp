#include "autoplay/autoplay_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profile/player_profile.h"

namespace {

using Pegloom::Profile::LevelResult;
using Pegloom::Profile::PlayerProfile;

// The profile a run left on disk against the one the game holds: each part that differs is named with
// both sides, so a failing run says what went missing.
TEST(AutoplayChecks, NamesEveryPartWhereDiskAndGameDiffer) {
    struct Case {
        const char* name;
        std::function<void(PlayerProfile& disk, PlayerProfile& game)> change;
        std::string differences;
    };
    const Case cases[] = {
        {"the same", [](PlayerProfile&, PlayerProfile&) {}, ""},
        {"coins", [](PlayerProfile& disk, PlayerProfile&) { disk.SetCoinsCount(3); },
         "coins 3 on disk, 5 in the game"},
        {"a replay not written",
         [](PlayerProfile&, PlayerProfile& game) { game.SaveLevelResult(LevelResult("Heart")); },
         "completed levels [Heart] on disk, [Heart x2] in the game"},
        {"decor and rewards",
         [](PlayerProfile& disk, PlayerProfile& game) {
             game.AddDecor("Lamp");
             disk.AddReward("GoldIron");
         },
         "decor [] on disk, [Lamp] in the game; rewards [GoldIron] on disk, [] in the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile disk, game;
        for (PlayerProfile* p : {&disk, &game}) {
            p->SetCoinsCount(5);
            p->SaveLevelResult(LevelResult("Heart"));
        }
        c.change(disk, game);
        EXPECT_EQ(Pegloom::AutoplayChecks::Differences(disk, game), c.differences);
    }
}

// A balance below zero at any moment fails the run, even when it is put right straight after.
TEST(AutoplayChecks, CoinsBelowZeroFailTheRun) {
    PlayerProfile game;
    Pegloom::AutoplayChecks checks(game, "");
    game.SetCoinsCount(4);
    EXPECT_TRUE(checks.Outcome());
    game.SetCoinsCount(-2);
    game.SetCoinsCount(10);
    ASSERT_FALSE(checks.Outcome());
    EXPECT_EQ(checks.Outcome().error(), "coins went negative: -2");
}

}  // namespace
