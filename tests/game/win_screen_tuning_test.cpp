// The win screen's tuning as content: win_screen.json read with the levels, every member optional, every
// fault named and the content refused.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screens/win_screen_tuning.h"
#include "support/one_level_content.h"

using Pegloom::Screens::WinScreenTuning;

namespace {

class WinScreenTuningContent : public LoomTest::OneLevelContent {};

// A missing file is no fault: the content loads, and each member has its default.
TEST_F(WinScreenTuningContent, WithoutTheFileTheDefaultsHold) {
    std::vector<std::string> faults;
    auto content = Load(faults);
    // Prints the collected faults when the load is refused, as the empty result alone would not
    // say why.
    ASSERT_TRUE(content) << testing::PrintToString(faults);
    EXPECT_FLOAT_EQ(content->WinScreen().appearTime, 0.3f);
    EXPECT_FLOAT_EQ(content->WinScreen().disappearTime, 0.3f);
    EXPECT_FLOAT_EQ(content->WinScreen().coinScale, 1);
}

// The expected tuning is written out in full, also for members that the document leaves out. The
// document {"coinScale": 2} therefore expects 0.3, 0.3 and 2.
struct GoodCase {
    const char* title;
    std::string document;
    WinScreenTuning expected;
};

// Makes GoogleTest show the case's title in place of the bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.title;
}

class GoodTuning : public WinScreenTuningContent, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodTuning, IsRead) {
    folder.Write("win_screen.json", GetParam().document);
    std::vector<std::string> faults;
    auto content = Load(faults);
    ASSERT_TRUE(content) << testing::PrintToString(faults);
    const WinScreenTuning& expected = GetParam().expected;
    EXPECT_FLOAT_EQ(content->WinScreen().appearTime, expected.appearTime);
    EXPECT_FLOAT_EQ(content->WinScreen().disappearTime, expected.disappearTime);
    EXPECT_FLOAT_EQ(content->WinScreen().coinScale, expected.coinScale);
}

// An appear time of 0 is accepted here, while the bad cases below refuse a disappear time of 0:
// the two limits differ on purpose.
INSTANTIATE_TEST_SUITE_P(
    Documents, GoodTuning,
    ::testing::Values(GoodCase{"every member",
                               R"({"appearTime": 0.5, "disappearTime": 0.25, "coinScale": 0.3})",
                               {0.5f, 0.25f, 0.3f}},
                      GoodCase{"some members", R"({"coinScale": 2})", {0.3f, 0.3f, 2}},
                      GoodCase{"panels in at once", R"({"appearTime": 0})", {0, 0.3f, 1}}));

struct BadCase {
    const char* title;
    std::string document;
    std::vector<std::string> faults;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.title;
}

class BadTuning : public WinScreenTuningContent, public ::testing::WithParamInterface<BadCase> {};

// The fault list is compared whole, so the wording, the order and the number of faults are all
// fixed. A change to a message has to be made here as well.
TEST_P(BadTuning, IsRefusedWithEveryFaultNamed) {
    folder.Write("win_screen.json", GetParam().document);
    std::vector<std::string> faults;
    EXPECT_FALSE(Load(faults));
    EXPECT_EQ(faults, GetParam().faults);
}

// The last case holds two faults and expects both, so reading must go on after the first. Its
// misspelt key shows why unknown keys are refused: with every member optional, a typing error
// would otherwise leave the default in force without a word.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadTuning,
    ::testing::Values(
        BadCase{"not an object",
                "[0.3]",
                {"win_screen.json: must be an object such as {\"appearTime\": 0.3, \"disappearTime\": 0.3, "
                 "\"coinScale\": 1}"}},
        BadCase{"a negative appear time",
                R"({"appearTime": -1})",
                {"win_screen.json: \"appearTime\" must be 0 or more, not -1"}},
        // The game flow waits for the report of a hide, which a hide of 0 seconds never sends.
        BadCase{"no disappear time",
                R"({"disappearTime": 0})",
                {"win_screen.json: \"disappearTime\" must be more than 0, not 0"}},
        BadCase{"a coin scale that is text",
                R"({"coinScale": "big"})",
                {"win_screen.json: \"coinScale\" must be a number"}},
        BadCase{"an unknown key and a bad value",
                R"({"apearTime": 0.3, "coinScale": 0})",
                {"win_screen.json: unknown key \"apearTime\"",
                 "win_screen.json: \"coinScale\" must be more than 0, not 0"}}));

}  // namespace
