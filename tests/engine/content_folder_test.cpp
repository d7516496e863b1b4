/*
 * Checks reading JSON and listing files below a content folder, partly on strings in the test and
 * partly on fixture files kept in the source tree. Parsing and reading return false on failure and
 * describe the problem in a string passed in by the caller. Asking about a folder that does not
 * exist is not an error: it gives an empty list or false.
 */
#include "engine/content/content_folder.h"

#include "engine/content/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Loom::ContentFolder;
using Loom::Json;

namespace {

// Built from the source folder given at compile time, so the tests find the fixtures from whatever
// directory they run in.
const std::string kFixtures = std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/content_broken";

TEST(ContentFolder, ParsesJsonAndReportsWhereTheSyntaxBreaks) {
    Json doc;
    std::string error;
    EXPECT_TRUE(ContentFolder::ParseJson(R"({"a": [1, 2], "b": {"c": true}})", doc, error)) << error;
    EXPECT_EQ(doc["a"][1], 2);
    EXPECT_FALSE(ContentFolder::ParseJson("{\n  \"a\": 1\n  \"b\": 2\n}", doc, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
}

TEST(ContentFolder, KeyGivenTwiceInOneObjectIsAnError) {
    // The library would silently keep the last value: a stage's second "rows" would hide the first.
    Json doc;
    std::string error;
    EXPECT_FALSE(ContentFolder::ParseJson(R"({"stage": {"rows": [], "rows": ["R"]}})", doc, error));
    EXPECT_NE(error.find("\"rows\""), std::string::npos) << error;
    // The same key in sibling or nested objects is fine.
    EXPECT_TRUE(ContentFolder::ParseJson(R"([{"rows": 1}, {"rows": 2, "x": {"rows": 3}}])", doc, error))
        << error;
}

TEST(ContentFolder, ListsMatchingFilesSortedAndNothingForAMissingFolder) {
    ContentFolder folder(kFixtures);
    EXPECT_TRUE(folder.IsFolder());
    // The names come back without the folder but with the extension, in sorted order, so the
    // result does not depend on how the file system lists them.
    EXPECT_EQ(folder.ListFiles("levels", ".json"),
              (std::vector<std::string>{"cell_fault.json", "good.json", "not_json.json", "twin_b.json"}));
    EXPECT_TRUE(folder.ListFiles("no_such_folder", ".json").empty());
    EXPECT_TRUE(folder.Exists("levels.json"));
    EXPECT_FALSE(folder.Exists("levels"));  // a folder is not a file
    EXPECT_FALSE(ContentFolder(kFixtures + "/nothing_here").IsFolder());
}

TEST(ContentFolder, ReadJsonFailsForAMissingFile) {
    Json doc;
    std::string error;
    EXPECT_FALSE(ContentFolder(kFixtures).ReadJson("missing.json", doc, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(ContentFolder(kFixtures).ReadJson("levels/good.json", doc, error)) << error;
    EXPECT_EQ(doc["name"], "Twin");
}

}  // namespace
