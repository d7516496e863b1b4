/*
 * Starts the headless game on content damaged in a known way and checks how it refuses to run. A
 * table pairs a damage function with the text the error must contain, and one parameterised test
 * goes through its rows. A run copies the source tree's content into a scratch folder, damages the
 * copy, starts the game on it and then looks at the exit status, both output streams and the data
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Changes the first occurrence of `from` and leaves later ones alone. If the text is not there,
// the assertion fails the test and leaves the file as it was, so a row cannot quietly run on
// undamaged content; it returns from this helper, not from the test that called it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}

struct BrokenContent {
    const char* name;
    std::function<void(const fs::path& content)> damage;
    // What the one line on standard error names, after the content folder's path.
    std::vector<std::string> says;
};

void PrintTo(const BrokenContent& c, std::ostream* os) {
    *os << c.name;
}

// Places in a level count from 0: in "..PPX.." the X has four characters before it, hence column
// 4.
const BrokenContent kBroken[] = {
    {"NoPlayOrder", [](const fs::path& c) { fs::remove(c / "levels.json"); }, {"(it has no levels.json)"}},
    {"ALevelFileMissing",
     [](const fs::path& c) { fs::remove(c / "levels/heart.json"); },
     {"/levels.json: lists \"heart.json\", which is not a level file in levels/"}},
    {"NotJson",
     [](const fs::path& c) {
         std::ofstream(c / "levels/heart.json", std::ios::trunc) << "{\"name\": \"Heart\", ";
     },
     {"/levels/heart.json: parse error at line 1"}},
    {"ABadCellDeepInALevel",
     [](const fs::path& c) { Replace(c / "levels/heart.json", "\"..PPD..\"", "\"..PPX..\""); },
     {"/levels/heart.json: level \"Heart\", stage 0, row 1, column 4: 'X' is not in the legend"}},
    {"AWrongTypeInTuning",
     [](const fs::path& c) { Replace(c / "win_screen.json", "0.3,", "\"slow\","); },
     {"/win_screen.json: ", "appearTime"}},
    {"SeveralFaults",
     [](const fs::path& c) {
         // One bad cell here and two faults from the renamed key below make three: the message
         // spells out the first and counts the other 2.
         Replace(c / "levels/heart.json", "\"..PPD..\"", "\"..PPX..\"");
         Replace(c / "levels/mushroom.json", "\"name\"", "\"nome\"");  // no name, and a key unknown
     },
     {"/levels/heart.json: ", "(and 2 more: `pegloom content check "}},
};

class GameOnBrokenContent : public ::testing::TestWithParam<BrokenContent> {};

// The game given broken content stops before it opens anything: one line naming the file and the place
// in it, exit status 1, nothing written to the data folder.
TEST_P(GameOnBrokenContent, SaysWhereAndStops) {
    LoomTest::TempFolder scratch;
    const fs::path content = fs::path(scratch.Path()) / "content";
    fs::copy(fs::path(PEGLOOM_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    GetParam().damage(content);
    const fs::path data = fs::path(scratch.Path()) / "data";
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--content", content.string(), "--data-dir", data.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(r.err.rfind("pegloom: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    for (const std::string& part : GetParam().says) {
        // A part starting with "/" is a path inside the content folder, so "/levels.json: lists"
        // is looked for with the scratch folder's own path in front; other parts are matched as
        // they stand.
        const std::string named = part.starts_with("/") ? content.string() + part : part;
        EXPECT_NE(r.err.find(named), std::string::npos) << "missing: " << named << "\nin: " << r.err;
    }
    EXPECT_FALSE(fs::exists(data / "pegloom.profile"));
}

// The row's name becomes part of the test's name, so it may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(GameCommand, GameOnBrokenContent, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
