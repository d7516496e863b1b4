#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

const std::string kSource = PEGLOOM_SOURCE_DIR;

TEST(ContentCheckCommand, PassesOnTheShippedContent) {
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", kSource + "/content"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("content ok: 8 levels in play order, 2 bonus levels, 6 rewards"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(ContentCheckCommand, ChecksTheContentFolderByDefault) {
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

// The catalogue's skins are checked against the game's tool templates, which only the scene builds.
TEST(ContentCheckCommand, ReportsARewardSkinNoToolHas) {
    LoomTest::TempFolder dir;
    std::filesystem::copy(kSource + "/content", dir.Path(), std::filesystem::copy_options::recursive);
    dir.Write("rewards.json", std::string(R"({"rewards": [
      {"showAfterLevel": "Heart", "type": "level", "level": "GoldenApple"},
      {"showAfterLevel": "Heart", "type": "skin", "skin": "IronGold"}]})"));
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", dir.Path()});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, dir / "rewards.json" +
                         ": entry \"IronGold\": no tool has a skin \"IronGold\"; the skins to "
                         "win are TweezersRoseGold, TweezersCandy, IronMint, IronRetro\ncontent check "
                         "failed: 1 fault in " +
                         dir.Path() + "\n");
}

TEST(ContentCheckCommand, MissingFolderFails) {
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"content", "check", kSource + "/no_such_content"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
}

}  // namespace
