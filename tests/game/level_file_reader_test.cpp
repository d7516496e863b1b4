/*
 * Feeds level documents to ReadLevelFile and checks what comes back: a LevelConfig for a good one,
 * or no level and faults that say where the trouble lies. The tests start from the valid document
 * of TinyLevel, and many of them change one thing in it before passing it to the fixture's Read,
 * which leaves the faults in a member for the test to inspect. Two parameterised suites hold the
 * edits: one of unusual documents that must still be accepted, one of broken documents that must
 * give exactly one fault. Rows are written top line first but numbered from the bottom, so the
 * expected row numbers run against the order of the text.
 */
#include "levels/level_file_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content_reading/content_document.h"

using Pegloom::Json;
using Pegloom::Common::CollectionType;
using Pegloom::Common::ColorsMatrix;
using Pegloom::ContentReading::ContentDocument;
using Pegloom::Levels::BeadsSettingsByName;
using Pegloom::Levels::ContentFault;
using Pegloom::Levels::ReadLevelFile;
using Pegloom::Levels::Config::LevelBeadsSettings;
using Pegloom::Levels::Config::LevelConfig;

namespace {

// Two stages on one 2 x 3 board: the second adds a blue bead to the top line.
Json TinyLevel() {
    // The legend turns characters into palette indices and '.' into an empty cell, so "R.G" reads
    // as 0, -1, 1. The blue bead of the second stage falls into the gap in that line. Edits
    // elsewhere depend on this: moving the bead one column left would put it on the red one.
    return Json::parse(R"({
      "name": "Tiny", "collection": "TeaTable", "beadSettings": "classic",
      "palette": [{"name": "red", "color": "#ff0000"}, {"name": "green", "color": "#00ff00"},
                  {"name": "blue", "color": "#0000ff"}],
      "legend": {"R": 0, "G": 1, "B": 2},
      "stages": [
        {"needsIroning": true, "subPalette": [0, 1], "rows": ["R.G", "GGR"]},
        {"addToPreviousStage": true, "subPalette": [2], "rows": [".B.", "..."]}
      ]})");
}

// GoogleTest makes a new fixture object for each test, so `faults` starts empty and no fault of
// one test can be counted in another.
class LevelFileReaderTest : public ::testing::Test {
protected:
    // The key has to equal the "beadSettings" text in TinyLevel, or every document built from it
    // would be refused for unknown bead settings. The pointer is shared so that a test can check
    // that the level refers to this very object.
    BeadsSettingsByName settings{{"classic", std::make_shared<LevelBeadsSettings>("classic", 0.25f)}};
    std::vector<ContentFault> faults;

    // The path given here is the one the faults must name as their file. A refused document gives
    // a null pointer, so tests check the result before they use it.
    std::shared_ptr<LevelConfig> Read(const Json& doc) {
        return ReadLevelFile(ContentDocument{"levels/tiny.json", doc}, settings, faults);
    }
};

TEST_F(LevelFileReaderTest, ReadsAWellFormedLevel) {
    auto level = Read(TinyLevel());
    // An ASSERT leaves the test at once, which keeps the lines below from following a null
    // pointer.
    ASSERT_TRUE(level);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(level->LevelName(), "Tiny");
    EXPECT_EQ(level->Collection(), CollectionType::TeaTable);
    EXPECT_EQ(level->LevelBeadsSettings(), settings["classic"].get());  // shared, not copied
    EXPECT_FALSE(level->Prefab());                                      // the scene builder makes it later
    ASSERT_EQ(level->Palette().size(), 3u);
    EXPECT_EQ(level->Palette()[1]->Name(), "green");
    EXPECT_EQ(level->Palette()[1]->GetColor(), Pegloom::Color::Hex(0x00ff00));

    ASSERT_EQ(level->LevelStages().size(), 2u);
    const auto& first = level->LevelStages()[0];
    EXPECT_TRUE(first.NeedsIroning());
    // The first stage of the document has neither "addToPreviousStage" nor "skipStage", so this
    // and the next line pin down that a missing flag reads as false.
    EXPECT_FALSE(first.AddToPreviousStage());
    EXPECT_FALSE(first.SkipStage());
    EXPECT_EQ(first.SubPalette(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(level->LevelStages()[1].AddToPreviousStage());
}

// Named symbols are kept; the others take the default order, skipping those named.
TEST_F(LevelFileReaderTest, KeepsEachColoursSymbolAndFillsInTheRest) {
    using Pegloom::Common::BeadSymbol;
    // One way of naming symbols in the three-colour palette. Both lists run in palette order: red,
    // green, blue.
    struct Case {
        const char* title;
        std::vector<const char*> named;  // per palette entry, null for none
        std::vector<BeadSymbol> expected;
    };
    // The defaults run dot, ring, triangle. With green named star, blue takes ring and not
    // triangle, because a named entry uses up no default. With blue named dot, red and green move
    // on to ring and triangle, so no two entries share a symbol.
    const Case cases[] = {
        {"none named",
         {nullptr, nullptr, nullptr},
         {BeadSymbol::Dot, BeadSymbol::Ring, BeadSymbol::Triangle}},
        {"one named", {nullptr, "star", nullptr}, {BeadSymbol::Dot, BeadSymbol::Star, BeadSymbol::Ring}},
        {"a default's symbol named",
         {nullptr, nullptr, "dot"},
         {BeadSymbol::Ring, BeadSymbol::Triangle, BeadSymbol::Dot}},
    };
    for (const Case& c : cases) {
        // Adds the title to the message of a failure inside the loop, which otherwise would not
        // tell which case it came from.
        SCOPED_TRACE(c.title);
        // Each case edits a fresh document, so a symbol set for one case is not still there in the
        // next.
        Json doc = TinyLevel();
        // A null leaves the "symbol" key out altogether, which is what makes the reader choose a
        // symbol itself.
        for (std::size_t i = 0; i < c.named.size(); ++i)
            if (c.named[i]) doc["palette"][i]["symbol"] = c.named[i];
        auto level = Read(doc);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Symbols(), c.expected);
    }
}

TEST_F(LevelFileReaderTest, LastWrittenLineIsRowZero) {
    auto level = Read(TinyLevel());
    ASSERT_TRUE(level);
    const ColorsMatrix& p = level->LevelStages()[0].Pixels();
    // The size is settled first because the cells are then read by fixed row and column.
    ASSERT_EQ(p.RowsCount(), 2);
    ASSERT_EQ(p.ColumnsCount(), 3);
    // Written "R.G" over "GGR": the bottom line "GGR" is row 0.
    EXPECT_EQ(std::vector<int>({p(0, 0), p(0, 1), p(0, 2)}), (std::vector<int>{1, 1, 0}));
    // The top line "R.G" is row 1: red is 0, the gap is -1 and green is 1. Columns keep the order
    // of the text; only the lines are turned over.
    EXPECT_EQ(std::vector<int>({p(1, 0), p(1, 1), p(1, 2)}), (std::vector<int>{0, -1, 1}));
}

// An edit to TinyLevel that must leave it valid. The title also becomes part of the test's name,
// so it has to be unique in the suite and made of letters, digits or underscores, as GoogleTest
// demands.
struct Variant {
    const char* title;
    std::function<void(Json&)> change;
};

// GoogleTest finds this overload through the type's namespace when it prints a parameter. Without
// it the output would show the raw bytes of the struct.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.title;
}

// Joins the fixture, for Read and `faults`, with the parameter interface, for GetParam.
class AcceptedVariants : public LevelFileReaderTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(AcceptedVariants, HaveNoFault) {
    Json doc = TinyLevel();
    GetParam().change(doc);
    EXPECT_TRUE(Read(doc));
    // Each fault becomes a failure with its own text, so a variant wrongly refused shows the
    // reason, and a level returned together with a fault does not pass.
    for (const ContentFault& f : faults) ADD_FAILURE() << f.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedVariants,
    ::testing::Values(
        // With no board in place a new one is made whatever the flag says, so any size will do.
        Variant{"FirstStageAddsToNothing", [](Json& d) { d["stages"][0]["addToPreviousStage"] = true; }},
        // A skipped stage leaves the board alone: the third stage still adds to the first one's board.
        Variant{"SkippedStageInBetween",
                [](Json& d) {
                    // Inserting at index 1 moves the blue stage to index 2. The skipped board is 1
                    // x 1 and the blue one 2 x 3, so the level can pass only if the size is
                    // compared with stage 0.
                    d["stages"].insert(
                        d["stages"].begin() + 1,
                        Json::parse(R"({"skipStage": true, "subPalette": [0], "rows": ["R"]})"));
                }},
        // Boxes are told apart within a stage only: blue is never offered beside red.
        Variant{"ColoursOfDifferentStagesShareASymbol",
                [](Json& d) {
                    d["palette"][0]["symbol"] = "star";
                    d["palette"][2]["symbol"] = "star";
                }},
        Variant{"BoxForAColourNeverUsed",
                [](Json& d) {
                    // Offers red in a stage whose rows hold only blue. A box without beads is
                    // allowed; a bead without a box is not, as the CellColourNotOffered case
                    // shows.
                    d["stages"][1]["subPalette"] = {2, 0};
                }},
        Variant{"StageLegendReplacesTheLevels",
                [](Json& d) {
                    // The level's legend has no 'x', so these rows can be read only through the
                    // stage's own legend. There 'x' is 2, which gives the same blue bead as
                    // before.
                    d["stages"][1]["legend"] = {{"x", 2}};
                    d["stages"][1]["rows"] = {".x.", "..."};
                }},
        Variant{"SkippedStageWithoutBeads",
                [](Json& d) {
                    // The skip flag is what makes an empty board acceptable: the same kind of rows
                    // in a played stage is the PlayedStageWithoutBeads fault.
                    d["stages"].push_back(
                        Json::parse(R"({"skipStage": true, "subPalette": [], "rows": ["..."]})"));
                }}),
    [](const auto& info) { return std::string(info.param.title); });

// An edit that breaks one rule, and the single fault it must cause. As with Variant, the title
// ends up in the test's name.
struct BrokenCase {
    const char* title;
    std::function<void(Json&)> change;
    // Empty in the cases where the document gives no usable name; otherwise "Tiny".
    std::string level;  // the level named in the fault
    // A -1 means that the fault names no stage, row or column. A ragged row, for example, has a
    // stage and a row but no column.
    int stage, row, column;
    const char* says;  // a part of the message
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.title;
}

class RejectedContent : public LevelFileReaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Exactly one fault is demanded, so a follow-on complaint about the same mistake fails the test
// just as silence would.
TEST_P(RejectedContent, OneFaultNamingFileLevelStageAndCell) {
    const BrokenCase& c = GetParam();
    Json doc = TinyLevel();
    c.change(doc);
    EXPECT_FALSE(Read(doc));
    // The lambda runs only when the count is wrong and then lists the faults that were found. It
    // has to be an ASSERT, since faults[0] is read next.
    ASSERT_EQ(faults.size(), 1u) << [&] {
        std::string all;
        for (const ContentFault& f : faults) all += f.ToString() + "\n";
        return all;
    }();
    const ContentFault& f = faults[0];
    EXPECT_EQ(f.file, "levels/tiny.json");
    EXPECT_EQ(f.level, c.level);
    EXPECT_EQ(f.stage, c.stage);
    EXPECT_EQ(f.row, c.row);
    EXPECT_EQ(f.column, c.column);
    EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
}

// Replaces the rows of one stage, top line first, and leaves its sub-palette and flags alone. The
// index is the position at the time of the call, so it counts stages inserted before.
void SetRows(Json& d, int stage, std::vector<std::string> rows) {
    d["stages"][stage]["rows"] = rows;
}

// After each edit come the expected level, stage, row and column. With the rows "RXG" over "GGR",
// the X is in the top one of two lines, so it is row 1, column 1. In NonAsciiCharacter two bytes
// outside ASCII follow the G of the bottom line: one fault at row 0, column 1 is expected, not one
// per byte. A bad level legend gives stage -1, although the stages use it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedContent,
    ::testing::Values(
        BrokenCase{"NotAnObject", [](Json& d) { d = Json::array(); }, "", -1, -1, -1, "one JSON object"},
        BrokenCase{"NameMissing", [](Json& d) { d.erase("name"); }, "", -1, -1, -1, "\"name\" is missing"},
        BrokenCase{"NameEmpty", [](Json& d) { d["name"] = ""; }, "", -1, -1, -1, "must not be empty"},
        BrokenCase{"UnknownLevelKey", [](Json& d) { d["colour"] = 1; }, "Tiny", -1, -1, -1,
                   "unknown key \"colour\""},
        BrokenCase{"UnknownStageKey", [](Json& d) { d["stages"][1]["ironing"] = true; }, "Tiny", 1, -1, -1,
                   "unknown key \"ironing\""},
        BrokenCase{"UnknownPaletteKey", [](Json& d) { d["palette"][2]["shine"] = 1; }, "Tiny", -1, -1, -1,
                   "unknown key \"shine\" in palette entry 2"},
        BrokenCase{"FlagNotBoolean", [](Json& d) { d["stages"][0]["needsIroning"] = "yes"; }, "Tiny", 0, -1, -1,
                   "true or false"},
        BrokenCase{"UnknownCollection", [](Json& d) { d["collection"] = "Kitchen"; }, "Tiny", -1, -1, -1,
                   "unknown collection \"Kitchen\""},
        BrokenCase{"UnknownBeadSettings", [](Json& d) { d["beadSettings"] = "huge"; }, "Tiny", -1, -1, -1,
                   "unknown bead settings \"huge\""},
        BrokenCase{"UnknownSymbol", [](Json& d) { d["palette"][1]["symbol"] = "moose"; }, "Tiny", -1, -1, -1,
                   "palette entry 1 (\"green\"): unknown symbol \"moose\" (dot, ring,"},
        BrokenCase{"SymbolNotText", [](Json& d) { d["palette"][2]["symbol"] = 3; }, "Tiny", -1, -1, -1,
                   "palette entry 2 must be"},
        BrokenCase{"TwoBoxesOfAStageShareASymbol",
                   [](Json& d) {
                       // Red and green are both in the sub-palette of stage 0, so their boxes
                       // appear together. The fault therefore names that stage and not the
                       // palette, where sharing a symbol is allowed.
                       d["palette"][0]["symbol"] = "star";
                       d["palette"][1]["symbol"] = "star";
                   },
                   "Tiny", 0, -1, -1, "palette indices 0 and 1 both show the symbol \"star\""},
        BrokenCase{"ColourNotHex", [](Json& d) { d["palette"][1]["color"] = "green"; }, "Tiny", -1, -1, -1,
                   "palette entry 1 (\"green\")"},
        // Written second, so it is row 0; the top line sets the width.
        BrokenCase{"RaggedRow", [](Json& d) { SetRows(d, 0, {"R.G", "GG"}); }, "Tiny", 0, 0, -1,
                   "has 2 cells where the top line has 3"},
        BrokenCase{"CharacterNotInLegend", [](Json& d) { SetRows(d, 0, {"RXG", "GGR"}); }, "Tiny", 0, 1, 1,
                   "'X' is not in the legend"},
        BrokenCase{"NonAsciiCharacter", [](Json& d) { SetRows(d, 0, {"R.G", "G\xC3\x89"}); }, "Tiny", 0, 0, 1,
                   "not plain ASCII"},
        BrokenCase{"LegendIndexOutsidePalette", [](Json& d) { d["legend"]["B"] = 3; }, "Tiny", -1, -1, -1,
                   "legend entry \"B\" is 3, not a palette index (palette indices run from 0 to 2)"},
        BrokenCase{"LegendKeyOfTwoCharacters", [](Json& d) { d["legend"]["RR"] = 0; }, "Tiny", -1, -1, -1,
                   "legend entry \"RR\""},
        BrokenCase{"LegendRedefinesEmptyCell", [](Json& d) { d["legend"]["."] = 0; }, "Tiny", -1, -1, -1,
                   "legend entry \".\""},
        BrokenCase{"SubPaletteIndexOutsidePalette", [](Json& d) { d["stages"][0]["subPalette"] = {0, 1, 7}; },
                   "Tiny", 0, -1, -1, "sub-palette entry 2 is 7"},
        BrokenCase{"SubPaletteRepeatsAColour", [](Json& d) { d["stages"][0]["subPalette"] = {0, 1, 0}; }, "Tiny",
                   0, -1, -1, "repeats palette index 0"},
        BrokenCase{"CellColourNotOffered", [](Json& d) { d["stages"][1]["subPalette"] = {0}; }, "Tiny", 1, 1, 1,
                   "palette index 2 is not in the stage's sub-palette [0]"},
        BrokenCase{"AddsToABoardOfAnotherSize", [](Json& d) { SetRows(d, 1, {".B", ".."}); }, "Tiny", 1, -1, -1,
                   "adds to the board of stage 0 (2 rows by 3 columns) but is 2 rows by 2 columns"},
        BrokenCase{"AddsPastASkippedStageToTheBoardInPlace",
                   [](Json& d) {
                       // Matches the skipped stage's size, but the board in place is stage 0's.
                       d["stages"].insert(
                           d["stages"].begin() + 1,
                           Json::parse(R"({"skipStage": true, "subPalette": [2], "rows": ["B.", ".."]})"));
                       // The insertion moved the adding stage from index 1 to 2, hence the 2 here
                       // and in the expected fault. Its board is 2 x 2 and that of stage 0 is 2 x
                       // 3.
                       SetRows(d, 2, {".B", ".."});
                   },
                   "Tiny", 2, -1, -1, "adds to the board of stage 0"},
        BrokenCase{"AddsABeadOnAPegAlreadyFilled", [](Json& d) { SetRows(d, 1, {"B..", "..."}); }, "Tiny", 1, 1, 0,
                   "a bead of stage 0 already stands on this peg"},
        BrokenCase{"PlayedStageWithoutBeads", [](Json& d) { SetRows(d, 1, {"...", "..."}); }, "Tiny", 1, -1, -1,
                   "holds no bead"},
        BrokenCase{"PlayedStageWithoutRows", [](Json& d) { SetRows(d, 1, {}); }, "Tiny", 1, -1, -1,
                   "holds no bead"},
        BrokenCase{"NoStage", [](Json& d) { d["stages"] = Json::array(); }, "Tiny", -1, -1, -1, "has no stage"},
        BrokenCase{"EveryStageSkipped",
                   [](Json& d) {
                       // With both stages skipped nothing is left to play. No single stage is to
                       // blame, so the fault is expected at level -1 for stage, row and column.
                       d["stages"][0]["skipStage"] = true;
                       d["stages"][1]["skipStage"] = true;
                   },
                   "Tiny", -1, -1, -1, "every stage is skipped"}),
    [](const auto& info) { return std::string(info.param.title); });

// Spreads mistakes over the collection, the cells of one stage and the sub-palette of another, to
// show that the reader goes on after a fault.
TEST_F(LevelFileReaderTest, ReportsEveryFaultNotJustTheFirst) {
    Json doc = TinyLevel();
    doc["collection"] = "Kitchen";
    SetRows(doc, 0, {"RXG", "GGQ"});
    // The rows of stage 1 still hold blue, index 2, which this sub-palette no longer offers.
    doc["stages"][1]["subPalette"] = {0};
    EXPECT_FALSE(Read(doc));
    std::vector<std::string> lines;
    for (const ContentFault& f : faults) lines.push_back(f.ToString());
    // Compares whole texts, so wording and order both count: the level's own fault, then the
    // stages in turn, and within stage 0 the top line, row 1, before row 0. The blue bead of stage
    // 1 stands over the unreadable X, and no fault about a filled peg is expected for it.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "levels/tiny.json: level \"Tiny\": unknown collection \"Kitchen\" (Fridge, Mannequin, "
                  "HookHolder, Display, AssemblyDesk, TeaTable or Room)",
                  "levels/tiny.json: level \"Tiny\", stage 0, row 1, column 1: 'X' is not in the legend",
                  "levels/tiny.json: level \"Tiny\", stage 0, row 0, column 2: 'Q' is not in the legend",
                  "levels/tiny.json: level \"Tiny\", stage 1, row 1, column 1: palette index 2 is not in the "
                  "stage's sub-palette [0], so no box is right for it"}));
}

}  // namespace
