/*
 * Tests the helpers that read JSON content and say what is wrong with it. FindMember and
 * UnknownKeys look at one object and hand their result back, while ContentReader puts such
 * findings into a vector of faults given by the caller, together with the place being read. That
 * place is state: InEntry and InLevel set it, and the faults that follow carry it. ReadDocument
 * comes before all this and turns a file of a content folder into parsed JSON or an error text.
 */
#include "content_reading/content_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content_reading/content_document.h"

using Pegloom::ContentFolder;
using Pegloom::Json;
using Pegloom::Levels::ContentFault;
using namespace Pegloom::ContentReading;

namespace {

const std::string kBroken = std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/content_broken";

// Comparing the printed lines checks place, wording and order of the faults in one go, and a
// failure shows readable text.
std::vector<std::string> Lines(const std::vector<ContentFault>& faults) {
    std::vector<std::string> lines;
    for (const ContentFault& f : faults) lines.push_back(f.ToString());
    return lines;
}

struct MemberCase {
    const char* title;
    const char* key;
    Expected expected;
    Presence presence;
    const char* failure;  // empty when the lookup succeeds
    bool found;           // on success: the member itself rather than nullptr
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside MemberCase;
// without it a failure would show the struct's raw bytes.
void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << c.title;
}

class FindMemberCases : public ::testing::TestWithParam<MemberCase> {};

TEST_P(FindMemberCases, HandBackTheMemberOrSayWhatWasExpected) {
    const MemberCase& c = GetParam();
    const Json object = Json::parse(R"({"name": "Apple", "flag": 1, "stages": {}, "legend": {"R": 0}})");
    auto member = FindMember(object, c.key, c.expected, c.presence);
    // This runs before the early return so that both outcomes are checked: a successful lookup
    // must give an empty error too.
    EXPECT_EQ(member.error(), c.failure);
    if (!member) return;
    // The pointer must lead into the parsed object, not to a copy. Indexing a const object needs a
    // key that is there, so rows with an absent key take the other branch.
    if (c.found)
        EXPECT_EQ(*member, &object[c.key]);
    else
        EXPECT_EQ(*member, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindMemberCases,
    ::testing::Values(MemberCase{"Present", "name", kString, Presence::Required, "", true},
                      MemberCase{"PresentAndOptional", "legend", kObject, Presence::Optional, "", true},
                      MemberCase{"AbsentAndOptional", "colour", kString, Presence::Optional, "", false},
                      MemberCase{"AbsentAndRequired", "colour", kString, Presence::Required,
                                 "\"colour\" is missing", false},
                      // An optional member that is there must still be of its type.
                      MemberCase{"WrongTypeAndOptional", "flag", kTrueOrFalse, Presence::Optional,
                                 "\"flag\" must be true or false", false},
                      MemberCase{"ArraySaysWhatItHolds", "stages", AnArray("an array of stages"),
                                 Presence::Required, "\"stages\" must be an array of stages", false}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(UnknownKeys, AreTheKeysOutsideTheAllowedSet) {
    const Json object = Json::parse(R"({"name": 1, "shine": 2, "color": 3, "size": 4})");
    EXPECT_EQ(UnknownKeys(object, {"name", "color"}), (std::vector<std::string>{"shine", "size"}));
    // The allowed names stand in another order than in the document, which must make no
    // difference.
    EXPECT_TRUE(UnknownKeys(object, {"size", "color", "shine", "name"}).empty());
}

// How a catalogue of named entries reads with the helpers, and where its faults are placed.
TEST(ContentReader, PlacesFaultsInTheFileLevelOrEntryBeingRead) {
    // "coin" for "coins" costs two faults, the unknown key and the missing one; the text "many"
    // costs a third, which gives the count of 3 below.
    const Json catalogue = Json::parse(R"({"GoldenApple": {"coin": 10}, "Whale": {"coins": "many"}})");
    std::vector<ContentFault> faults;
    ContentReader reader("rewards.json", faults);
    for (const auto& [name, entry] : catalogue.items()) {
        reader.InEntry(name);
        reader.CheckKeys(entry, {"coins"});
        // The phrase is worded to follow "must be" in the message.
        reader.Required(entry, "coins", {&Json::is_number_integer, "a whole number"});
    }
    EXPECT_EQ(reader.FaultCount(), 3u);
    EXPECT_EQ(Lines(faults), (std::vector<std::string>{
                                 "rewards.json: entry \"GoldenApple\": unknown key \"coin\"",
                                 "rewards.json: entry \"GoldenApple\": \"coins\" is missing",
                                 "rewards.json: entry \"Whale\": \"coins\" must be a whole number",
                             }));

    // Both readers report into the same vector, so the first one's three faults have to go before
    // the second one's are compared.
    faults.clear();
    ContentReader level("levels/tiny.json", faults);
    level.Fault("before the name is known");
    level.InLevel("Tiny");
    // The 1 becomes the stage in the fault's place, and "the stage" ends the message after "in".
    level.CheckKeys(Json::parse(R"({"ironing": true})"), {"needsIroning"}, 1, "the stage");
    level.Fault("'X' is not in the legend", 0, 1, 2);
    EXPECT_EQ(Lines(faults),
              (std::vector<std::string>{
                  "levels/tiny.json: before the name is known",
                  "levels/tiny.json: level \"Tiny\", stage 1: unknown key \"ironing\" in the stage",
                  "levels/tiny.json: level \"Tiny\", stage 0, row 1, column 2: 'X' is not in the legend",
              }));
}

TEST(ReadDocument, TellsAMissingFileFromOneThatDoesNotParse) {
    ContentFolder folder(kBroken);
    auto missing = ReadDocument(folder, "rewards.json");
    EXPECT_EQ(missing.error(), "is missing");

    auto broken = ReadDocument(folder, "levels/not_json.json");
    ASSERT_FALSE(broken);
    // Just the start is compared, since what follows the line number is left open here.
    EXPECT_EQ(broken.error().rfind("parse error at line 4", 0), 0u) << broken.error();

    auto good = ReadDocument(folder, "levels/good.json");
    ASSERT_TRUE(good) << good.error();
    // The document keeps the path relative to the folder, as it was asked for, ready to name in
    // faults.
    EXPECT_EQ(good->file, "levels/good.json");
    EXPECT_EQ(good->json["name"], "Twin");
}

}  // namespace
