/*
 * Checks that a ProfileFormatter carries nothing over from one profile to the next: one reused
 * instance must write the same bytes as a fresh one, and read them back to an equal snapshot.
 */
#include "profile/profile_formatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/profile_snapshot.h"

using namespace Pegloom::Profile;

namespace {

TEST(ProfileFormatter, AReusedFormatterWritesAndReadsWhatAFreshOneDoes) {
    PlayerProfile rich, big, empty;
    LoomTest::FillRichProfile(rich);
    for (int l = 0; l < 300; ++l) {
        LevelResult level("L" + std::to_string(l));
        level.WrongStagesColors().resize(3);
        level.WrongStagesColors()[1].WrongBeadColors().assign(12, WrongBeadColor{l, 1, 2});
        big.SaveLevelResult(std::move(level));
    }
    ProfileFormatter reused;
    // Large, small and empty profiles alternate, so leftovers of a larger one would show in the
    // next, and the last two repeat after the empty one.
    for (const PlayerProfile* p : {&big, &rich, &empty, &big, &rich}) {
        std::vector<std::uint8_t> again, fresh;
        std::string error;
        ASSERT_TRUE(reused.Serialize(*p, again, error)) << error;
        ASSERT_TRUE(ProfileFormatter().Serialize(*p, fresh, error)) << error;
        EXPECT_EQ(again, fresh);
        PlayerProfile read;
        ASSERT_TRUE(reused.Deserialize(again, read, error)) << error;
        EXPECT_EQ(LoomTest::ProfileSnapshot::Of(read), LoomTest::ProfileSnapshot::Of(*p));
    }
}

}  // namespace
