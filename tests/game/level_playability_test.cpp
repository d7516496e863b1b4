/*
 * Builds tiny level documents, reads them with ReadLevelFile and passes the result to
 * LevelPlayability::Check, comparing both the verdict and the exact fault texts. A table row
 * supplies just a palette and stages; the test body adds the name, legend and bead settings that
 * reading needs. Reading and checking append to the same fault vector, so a passing row also
 * proves that reading reported nothing. The rows cover colours that are too alike and stages that
 * offer too many colours.
 */
#include "levels/level_playability.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content_reading/content_document.h"
#include "levels/level_file_reader.h"

using Pegloom::Json;
using Pegloom::ContentReading::ContentDocument;
using Pegloom::Levels::BeadsSettingsByName;
using Pegloom::Levels::ContentFault;
using Pegloom::Levels::LevelPlayability;
using Pegloom::Levels::ReadLevelFile;
using Pegloom::Levels::Config::LevelBeadsSettings;

namespace {

struct PlayabilityCase {
    const char* title;
    const char* palette;  // JSON array of colours
    const char* stages;   // JSON array of stages; the legend maps 'a' to colour 0, 'b' to 1 and so on
    // Whole fault texts in the order reported; an empty list means that Check must return true.
    std::vector<std::string> faults;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the title in place of the
// struct's raw bytes.
void PrintTo(const PlayabilityCase& c, std::ostream* os) {
    *os << c.title;
}

class LevelPlayabilityTest : public ::testing::TestWithParam<PlayabilityCase> {};

TEST_P(LevelPlayabilityTest, ReportsEachStageThatAPhonePlayerCannotPlay) {
    const PlayabilityCase& c = GetParam();
    Json document =
        Json::parse(std::string(R"({"name": "Tiny", "collection": "Room", "beadSettings": "classic",
        "palette": )") +
                    c.palette + ", \"stages\": " + c.stages + "}");
    // The legend follows the palette's size, so the letters in the rows stay in step with it: two
    // colours give 'a' = 0 and 'b' = 1, while '.' gets no entry.
    for (std::size_t i = 0; i < document["palette"].size(); ++i)
        document["legend"][std::string(1, static_cast<char>('a' + i))] = i;
    // The key has to match the document's "beadSettings" value, since the settings are found by
    // name.
    BeadsSettingsByName settings{{"classic", std::make_shared<LevelBeadsSettings>("classic", 1.0f)}};
    std::vector<ContentFault> faults;
    auto level = ReadLevelFile(ContentDocument{"levels/tiny.json", document}, settings, faults);
    // Stops here on a failed read because the level is dereferenced below; the empty check keeps
    // the message from indexing an empty vector.
    ASSERT_TRUE(level) << (faults.empty() ? "" : faults[0].ToString());

    EXPECT_EQ(LevelPlayability::Check(*level, "levels/tiny.json", faults), c.faults.empty());
    std::vector<std::string> shown;
    for (const ContentFault& fault : faults) shown.push_back(fault.ToString());
    EXPECT_EQ(shown, c.faults);
}

// The passing row offers the first seven, so no pair among them may be reported as too alike
// either.
const char* const kEightColours = R"([{"color": "#e53935"}, {"color": "#fdd835"}, {"color": "#43a047"},
    {"color": "#1e88e5"}, {"color": "#8e24aa"}, {"color": "#000000"}, {"color": "#ffffff"},
    {"color": "#fb8c00"}])";

// In the last row the first stage offers seven boxes and passes, so the single fault has to name
// stage 1: stages are counted from zero and judged separately. The rust and flame row fails
// because 10.1 is below the required 15.0, and its colours are named because the fault text quotes
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPlayabilityTest,
    ::testing::Values(
        PlayabilityCase{"distinct colours pass",
                        R"([{"color": "#e53935"}, {"color": "#43a047"}])",
                        R"([{"subPalette": [0, 1], "rows": ["ab"]}])",
                        {}},
        PlayabilityCase{
            "two boxes too alike",
            R"([{"name": "rust", "color": "#bf360c"}, {"name": "flame", "color": "#e64a19"}])",
            R"([{"subPalette": [0, 1], "rows": ["ab"]}])",
            {"levels/tiny.json: level \"Tiny\", stage 0: colour boxes \"rust\" (#bf360c) and "
             "\"flame\" (#e64a19) are too alike to tell apart on a phone (CIEDE2000 distance 10.1, "
             "at least 15.0 needed); change one's hue or lightness, use one colour for both, or "
             "offer them in different stages"}},
        // Alike colours are fine when no stage offers both; a skipped stage offers nothing.
        PlayabilityCase{"alike colours in different stages",
                        R"([{"color": "#bf360c"}, {"color": "#e64a19"}])",
                        R"([{"subPalette": [0], "rows": ["a."]},
                            {"addToPreviousStage": true, "subPalette": [1], "rows": [".b"]},
                            {"skipStage": true, "subPalette": [0, 1], "rows": ["ab"]}])",
                        {}},
        PlayabilityCase{"seven boxes fit",
                        kEightColours,
                        R"([{"subPalette": [0, 1, 2, 3, 4, 5, 6], "rows": ["abcdefg"]}])",
                        {}},
        PlayabilityCase{"eight boxes do not",
                        kEightColours,
                        R"([{"subPalette": [0, 1, 2, 3, 4, 5, 6], "rows": ["abcdefg."]},
                            {"subPalette": [0, 1, 2, 3, 4, 5, 6, 7], "rows": ["abcdefgh"]}])",
                        {"levels/tiny.json: level \"Tiny\", stage 1: offers 8 colour boxes, but a phone's "
                         "row holds only 7 a finger wide; split the picture into stages, each adding its "
                         "colours to the same board (\"addToPreviousStage\")"}}));

}  // namespace
