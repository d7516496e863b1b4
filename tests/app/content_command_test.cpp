/*
 * Runs the "content check" command on the shipped content, on a broken fixture and on altered
 * copies, and compares its exit status and output. Tests that need a particular fault copy the
 * shipped content to a temporary folder and write one file there, so that file alone accounts for
 * what is reported. Much of the expected text is exact, so rewording a message or changing the
 * amount of content means changing these tests too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

const std::string kSource = PEGLOOM_SOURCE_DIR;

TEST(ContentCheckCommand, PassesOnTheShippedContent) {
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", kSource + "/content"});
    EXPECT_EQ(r.status, 0) << r.err;
    // These counts describe the shipped content and must be updated whenever a level, reward or
    // decor item is added or removed.
    EXPECT_NE(r.out.find("content ok: 28 levels in play order, 4 bonus levels, 8 rewards, 14 decor items"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(ContentCheckCommand, ChecksTheContentFolderByDefault) {
    // The working directory belongs to the whole process, so it is put back right after the run,
    // before any expectation, or later tests would start in the wrong place.
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(kSource);
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" in content"), std::string::npos) << r.out;
}

TEST(ContentCheckCommand, FailsOnBrokenContentListingEveryFault) {
    const std::string dir = kSource + "/tests/fixtures/content_broken";
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", dir});
    EXPECT_NE(r.status, 0);
    // Each line is searched for separately, so the order of the faults does not matter. The
    // closing "\n" makes sure that the message ends there. Three faults are spelled out, while the
    // last line holds the total of 6.
    for (const std::string& line : {dir + "/levels/cell_fault.json: level \"Leafy\", stage 0, row 0, column "
                                          "1: palette index 1 is not in the "
                                          "stage's sub-palette [0], so no box is right for it\n",
                                    dir + "/levels.json: lists \"good.json\" twice\n",
                                    dir + "/levels/twin_b.json: level \"Twin\": the same level name is "
                                          "already used by levels/good.json\n",
                                    "content check failed: 6 faults in " + dir + "\n"})
        EXPECT_NE(r.err.find(line), std::string::npos) << "missing: " << line << "in:\n" << r.err;
    EXPECT_EQ(r.out, "");
}

// The catalogues' skins and decor models are checked against the game's templates, which only the scene
// builds.
struct TemplateCase {
    // The document replaces the whole of file, a path inside the content folder. The fault is only
    // the start of the message after the file name, so it can stop before a list of templates that
    // may grow.
    const char* title;
    const char* file;
    const char* document;
    const char* fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TemplateCase. It makes a failure show the title instead of raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << c.title;
}

class ContentCheckTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ContentCheckTemplates, ReportsWhatNoTemplateHas) {
    const TemplateCase& c = GetParam();
    LoomTest::TempFolder dir;
    // The copy comes first: std::filesystem::copy fails on a file that already exists unless told
    // to overwrite.
    std::filesystem::copy(kSource + "/content", dir.Path(), std::filesystem::copy_options::recursive);
    dir.Write(c.file, std::string(c.document));
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", dir.Path()});
    EXPECT_NE(r.status, 0);
    // One fault line, which may end with a list of the templates there are, then the count.
    std::size_t end = r.err.find('\n');
    ASSERT_NE(end, std::string::npos) << r.err;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.err.substr(0, end).rfind(dir / c.file + ": " + c.fault, 0), 0u) << r.err;
    // Everything after the first line must be the count and nothing else, which rules out a second
    // fault.
    EXPECT_EQ(r.err.substr(end), "\ncontent check failed: 1 fault in " + dir.Path() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheckTemplates,
    ::testing::Values(
        TemplateCase{
            "RewardSkin", "rewards.json", R"({"rewards": [
            {"showAfterLevel": "Heart", "type": "level", "level": "GoldenApple"},
            {"showAfterLevel": "Heart", "type": "skin", "skin": "IronGold"}]})",
            "entry \"IronGold\": no tool has a skin \"IronGold\"; the skins to win are TweezersRoseGold, "
            "TweezersCandy, IronMint, IronRetro"},
        TemplateCase{"DecorModel", "decor.json", R"({"decor": [
            {"name": "Clock", "collection": "Room", "price": 10, "model": "clock"}]})",
                     "entry \"Clock\": no decor model \"clock\"; the models are "}));

// The game refuses a level a phone player could not play, as it refuses a broken one.
TEST(ContentCheckCommand, ListsEveryStageAPhonePlayerCannotPlay) {
    LoomTest::TempFolder dir;
    std::filesystem::copy(kSource + "/content", dir.Path(), std::filesystem::copy_options::recursive);
    // One stage offers two greys that are 14.2 apart where 15.0 is needed, so this single pair
    // gives exactly one fault.
    dir.Write("levels/greys.json",
              std::string(R"({"name": "Greys", "collection": "Room", "beadSettings": "classic",
      "palette": [{"name": "fur", "color": "#90a4ae"}, {"name": "stripe", "color": "#607d8b"}],
      "legend": {"F": 0, "S": 1}, "stages": [{"subPalette": [0, 1], "rows": ["FS"]}]})"));
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", dir.Path()});
    EXPECT_EQ(r.status, 1);
    // The whole error output is compared, so the level, the stage, both colours and the advice on
    // what to change are all pinned.
    EXPECT_EQ(r.err,
              dir / "levels/greys.json" +
                  ": level \"Greys\", stage 0: colour boxes \"fur\" (#90a4ae) and \"stripe\" (#607d8b) are "
                  "too alike to tell apart on a phone (CIEDE2000 distance 14.2, at least 15.0 needed); "
                  "change one's hue or lightness, use one colour for both, or offer them in different "
                  "stages\ncontent check failed: 1 fault in " +
                  dir.Path() + "\n");
}

TEST(ContentCheckCommand, MissingFolderFails) {
    // A path that was never created must be reported as such, not pass as content without faults.
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", kSource + "/no_such_content"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
}

}  // namespace
