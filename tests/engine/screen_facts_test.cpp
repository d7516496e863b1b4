/*
 * Checks the numbers and paths a window depends on: edge insets read from text, the safe rectangle
 * they leave, the portrait column cut from a window, and the folder for data. No world or frame
 * step is involved; each case sets plain input against an expected result.
 */
#include <gtest/gtest.h>

#include "engine/screen/data_folder.h"
#include "engine/screen/portrait_fit.h"
#include "engine/screen/screen.h"

using namespace Loom;

TEST(SafeAreaInsets, ParsesEdgesAndRefusesWhatIsNotOne) {
    auto ok = SafeAreaInsets::Parse("top=80,bottom=40");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, (SafeAreaInsets{80, 40, 0, 0}));
    // Edges may come in any order and an unnamed one is 0; the expected braces list top, bottom,
    // left, right.
    EXPECT_EQ(*SafeAreaInsets::Parse("left=10,right=12,top=0"), (SafeAreaInsets{0, 0, 10, 12}));
    for (const char* bad :
         {"", "top", "top=", "top=-1", "top=1.5", "top=8,top=9", "middle=3", "top=80,", "top=8x"}) {
        // Fresh for each string, so a message from an earlier case cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(SafeAreaInsets::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Screen, SafeAreaFollowsTheSizeAndStaysInsideIt) {
    Screen screen;
    screen.SetSize(540, 960);
    screen.SetSafeAreaInsets({80, 40, 0, 10});
    // The rectangle starts at the bottom inset, 40. Its height is 960 - 80 - 40 = 840 and its
    // width 540 - 10 = 530.
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 40, 530, 840}));
    screen.SetSize(960, 540);  // rotated: the insets stay with the edges
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 40, 950, 420}));
    EXPECT_EQ(screen.GetOrientation(), Orientation::Landscape);
    screen.SetSize(100, 50);
    // 50 - 80 - 40 would be -70, so the height stops at 0.
    EXPECT_EQ(screen.SafeArea().height, 0);
}

TEST(FitPortrait, WideWindowsShowACentredPhoneShapedColumnAndTallOnesAreUsedWhole) {
    // The column is 9:16. A height of 1080 gives 607.5, rounded to 608, with (1920 - 608) / 2 =
    // 656 on the left. For 1000 the width is 563 and the left margin 218.5 is cut to 218.
    const struct {
        int width, height;
        Rect expected;
    } cases[] = {{1080, 1920, {0, 0, 1080, 1920}},   // exactly a phone's shape
                 {1080, 2340, {0, 0, 1080, 2340}},   // a taller phone
                 {1920, 1080, {656, 0, 608, 1080}},  // landscape
                 {1000, 1000, {218, 0, 563, 1000}},
                 {1081, 1920, {0, 0, 1080, 1920}},  // a pixel off rounds to the phone's shape
                 {0, 0, {0, 0, 0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(FitPortrait(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(DataFolder, OverrideThenXdgDataHomeThenHome) {
    const struct {
        // An empty override counts as not given, and a relative xdg path is passed over for home.
        // The override is used as it stands, while xdg and home get the application's name added.
        const char *override_, *xdg, *home, *expected;
    } cases[] = {{"/data", "/xdg", "/home/p", "/data"},
                 {"", "/xdg", "/home/p", "/xdg/pegloom"},
                 {"", "relative/xdg", "/home/p", "/home/p/.local/share/pegloom"},
                 {"", nullptr, "/home/p", "/home/p/.local/share/pegloom"},
                 {"", "", nullptr, "./pegloom-data"}};
    for (auto& c : cases) EXPECT_EQ(ResolveDataFolder("pegloom", c.override_, c.xdg, c.home), c.expected);
}
