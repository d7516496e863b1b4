/*
 * Turns small pictures, drawn as lines of text, into levels with LevelImporter::Import and checks
 * the palette, merges and stages it reports. Most accepted pictures also go through ReadBack,
 * which parses the written document and runs the game's own reader and playability check on it, so
 * the importer is held to what the game can load. A second, parameterised part covers pictures and
 * options that must be refused and compares the complete reason.
 */
#include "levels/level_importer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content_reading/content_document.h"
#include "levels/level_file_reader.h"
#include "levels/level_playability.h"

using Pegloom::Bitmap;
using Pegloom::Json;
using Pegloom::Common::CollectionType;
using Pegloom::Levels::ColourMerge;
using Pegloom::Levels::ImportedLevel;
using Pegloom::Levels::LevelImporter;

namespace {

// A picture from lines of text, top line first: '.' is fully transparent, ',' nearly opaque (alpha 127)
// and every other character the colour `key` gives it.
Bitmap Picture(const std::vector<std::string>& lines, const std::map<char, unsigned>& key) {
    // The width comes from the first line, so there must be at least one line, and none may be
    // shorter than the first.
    const int height = static_cast<int>(lines.size()), width = static_cast<int>(lines[0].size());
    Bitmap picture(width, height);
    for (int line = 0; line < height; ++line)
        for (int x = 0; x < width; ++x) {
            const char ch = lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(x)];
            // The bitmap stores its bottom row first, four bytes to a pixel, so the text is turned
            // over here. In a picture 3 wide and 2 high, the last character of the top line goes
            // to (1 * 3 + 2) * 4 = 20.
            const std::size_t i = (static_cast<std::size_t>(height - 1 - line) * width + x) * 4;
            // '.' and ',' are not in the key and get this filler colour. It would turn up in the
            // palette if the importer took a see-through pixel for a bead.
            const unsigned rgb = key.count(ch) ? key.at(ch) : 0x123456;
            // Takes the colour apart byte by byte: 0xe53935 gives 0xe5, 0x39 and 0x35, the casts
            // dropping the higher bits.
            picture.Pixels()[i] = static_cast<std::uint8_t>(rgb >> 16);
            picture.Pixels()[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
            picture.Pixels()[i + 2] = static_cast<std::uint8_t>(rgb);
            // 127 is one below the lowest alpha that counts as opaque, 128, so ',' tests the very
            // edge of the limit.
            picture.Pixels()[i + 3] = ch == '.' ? 0 : ch == ',' ? 127 : 255;
        }
    return picture;
}

// A `maxColours` of 0 leaves the limit to the importer, which then allows seven colours per stage.
LevelImporter::Options Named(int stages = 1, int maxColours = 0) {
    return {"Tiny", CollectionType::TeaTable, stages, maxColours};
}

// The written document read back as the game reads a level file, and checked as the game checks it.
std::shared_ptr<Pegloom::Levels::Config::LevelConfig> ReadBack(const ImportedLevel& level) {
    // "classic" is the only entry, so a document that asks for other bead settings comes back with
    // a fault.
    Pegloom::Levels::BeadsSettingsByName settings{
        {"classic", std::make_shared<Pegloom::Levels::Config::LevelBeadsSettings>("classic", 1.0f)}};
    std::vector<Pegloom::Levels::ContentFault> faults;
    // Parses the text the importer wrote, not its data in memory, so an error in the writing shows
    // up too.
    auto config = Pegloom::Levels::ReadLevelFile(
        Pegloom::ContentReading::ContentDocument{"levels/tiny.json", Json::parse(level.DocumentText())},
        settings, faults);
    // The check needs a level to look at, so it is left out when reading failed. It adds to the
    // same list of faults.
    if (config) Pegloom::Levels::LevelPlayability::Check(*config, "levels/tiny.json", faults);
    for (const auto& fault : faults) ADD_FAILURE() << fault.ToString();
    // A level with faults is returned as null even if the reader built one, so the ASSERT_TRUE of
    // the caller ends the test.
    return faults.empty() ? config : nullptr;
}

// 'O' and 'o' are deliberately different keys: two oranges close enough for the importer to merge.
// The test of alike colours depends on that.
const std::map<char, unsigned> kKey{{'R', 0xe53935}, {'G', 0x43a047}, {'K', 0x212121},
                                    {'W', 0xffffff}, {'Y', 0xfdd835}, {'O', 0xe64a19},
                                    {'o', 0xbf360c}, {'B', 0x1e88e5}, {'A', 0xff9800}};

TEST(LevelImporter, KeepsExactColoursAndLeavesTransparentPixelsEmpty) {
    auto level = LevelImporter::Import(Picture({"R.G", "G,R"}, kKey), Named());
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level->merges.empty());
    // Darkest first: this red is a little darker than this green.
    EXPECT_EQ(level->palette, (std::vector<unsigned>{0xe53935, 0x43a047}));
    auto config = ReadBack(*level);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->LevelName(), "Tiny");
    EXPECT_EQ(config->Collection(), CollectionType::TeaTable);
    ASSERT_EQ(config->LevelStages().size(), 1u);
    const auto& stage = config->LevelStages()[0];
    // A single stage is first and last at once: it is ironed, and it has no earlier board to add
    // to.
    EXPECT_TRUE(stage.NeedsIroning());
    EXPECT_FALSE(stage.AddToPreviousStage());
    const auto& p = stage.Pixels();
    ASSERT_EQ(p.RowsCount(), 2);
    ASSERT_EQ(p.ColumnsCount(), 3);
    // Row 0 is the bottom line "G,R": the nearly opaque pixel is empty like the transparent one.
    EXPECT_EQ(std::vector<int>({p(0, 0), p(0, 1), p(0, 2), p(1, 0), p(1, 1), p(1, 2)}),
              (std::vector<int>{1, -1, 0, 0, -1, 1}));
    EXPECT_EQ(config->Palette()[1]->GetColor(), Pegloom::Color::Hex(0x43a047));
}

TEST(LevelImporter, MergesColoursTooAlikeIntoTheOneWithMorePixels) {
    // Three pixels of 'O' stand against one of 'o', so 'o' is the one to give way. 'B' is far
    // enough from both to stay.
    auto level = LevelImporter::Import(Picture({"OOO", "oBB"}, kKey), Named());
    ASSERT_TRUE(level) << level.error();
    ASSERT_EQ(level->merges.size(), 1u);
    const ColourMerge& merge = level->merges[0];
    EXPECT_EQ(merge.from, 0xbf360cu);
    EXPECT_EQ(merge.into, 0xe64a19u);
    // Counts the pixels that changed colour, not those of the colour they joined.
    EXPECT_EQ(merge.pixels, 1);
    EXPECT_TRUE(merge.tooClose);
    // Accepts 10.05 to 10.15, so a change in how colour distance is measured is noticed here.
    EXPECT_NEAR(merge.distance, 10.1, 0.05);
    auto config = ReadBack(*level);
    ASSERT_TRUE(config);
    const auto& p = config->LevelStages()[0].Pixels();
    EXPECT_EQ(p(0, 0), p(1, 0));  // the rust pixel is now the flame orange of the line above
    EXPECT_EQ(config->Palette().size(), 2u);
}

// Over the limit, the merge that changes least goes first: a lone orange pixel into the red, not two
// large areas into each other.
TEST(LevelImporter, MergesTheCheapestPairWhileOverTheColourLimit) {
    // Four colours with 3, 1, 4 and 4 pixels and a limit of three: one merge is enough, and the
    // single 'A' pixel costs least.
    auto level = LevelImporter::Import(Picture({"RRRA", "BBBB", "KKKK"}, kKey), Named(1, 3));
    ASSERT_TRUE(level) << level.error();
    ASSERT_EQ(level->merges.size(), 1u);
    EXPECT_EQ(level->merges[0].from, 0xff9800u);
    EXPECT_EQ(level->merges[0].into, 0xe53935u);
    // Orange and red could have stayed apart; the limit alone forced this merge. The flag tells
    // such merges from those of colours too alike.
    EXPECT_FALSE(level->merges[0].tooClose);
    EXPECT_EQ(level->palette.size(), 3u);
    ASSERT_TRUE(ReadBack(*level));

    // Each merge takes away one colour, so coming down from four to two needs two of them.
    auto two = LevelImporter::Import(Picture({"RRRA", "BBBB", "KKKK"}, kKey), Named(1, 2));
    ASSERT_TRUE(two) << two.error();
    EXPECT_EQ(two->palette.size(), 2u);
    EXPECT_EQ(two->merges.size(), 2u);
}

TEST(LevelImporter, SharesColoursOutOverStagesDarkestFirstOnOneBoard) {
    auto level = LevelImporter::Import(Picture({"KRYW", "KR.W"}, kKey), Named(2));
    ASSERT_TRUE(level) << level.error();
    // The numbers are palette indices. With the palette sorted darkest first, stage 0 gets black
    // and red, stage 1 yellow and white.
    EXPECT_EQ(level->stages, (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
    EXPECT_EQ(level->palette, (std::vector<unsigned>{0x212121, 0xe53935, 0xfdd835, 0xffffff}));
    auto config = ReadBack(*level);
    ASSERT_TRUE(config);
    const auto& stages = config->LevelStages();
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_FALSE(stages[0].AddToPreviousStage());
    // Both stages build one board, so ironing waits for the last one, when all the beads are in
    // place.
    EXPECT_FALSE(stages[0].NeedsIroning());
    EXPECT_TRUE(stages[1].AddToPreviousStage());
    EXPECT_TRUE(stages[1].NeedsIroning());
    // Four and three beads make seven of the eight pixels; the eighth is transparent and belongs
    // to neither stage.
    EXPECT_EQ(stages[0].Pixels().GetNonEmptyCellsCount(), 4);  // black and red
    EXPECT_EQ(stages[1].Pixels().GetNonEmptyCellsCount(), 3);  // yellow and white
    EXPECT_EQ(stages[1].Pixels()(1, 2), 2);
    // This peg holds a black bead of stage 0. It must be empty here, because the reader refuses a
    // bead on a peg already filled.
    EXPECT_EQ(stages[1].Pixels()(1, 0), -1);
}

TEST(LevelImporter, SevenColoursAStageByDefault) {
    // Eight colours are one more than the boxes of a single stage, so one stage ends up with
    // seven. Two stages have room for fourteen, and the empty merge list shows that none of the
    // eight are too alike.
    const std::map<char, unsigned> eight{{'1', 0xe53935}, {'2', 0xfdd835}, {'3', 0x43a047}, {'4', 0x1e88e5},
                                         {'5', 0x8e24aa}, {'6', 0x000000}, {'7', 0xffffff}, {'8', 0xff9800}};
    auto one = LevelImporter::Import(Picture({"12345678"}, eight), Named(1));
    ASSERT_TRUE(one) << one.error();
    EXPECT_EQ(one->palette.size(), 7u);
    auto two = LevelImporter::Import(Picture({"12345678"}, eight), Named(2));
    ASSERT_TRUE(two) << two.error();
    EXPECT_EQ(two->palette.size(), 8u);
    EXPECT_TRUE(two->merges.empty());
}

// Something the importer must turn down. The reason has to match in full, not just in part. Titles
// may contain spaces here because this suite keeps GoogleTest's numbered test names.
struct RefusalCase {
    const char* title;
    Bitmap picture;
    LevelImporter::Options options;
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.title;
}

class LevelImporterRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LevelImporterRefuses, SaysWhy) {
    const RefusalCase& c = GetParam();
    auto level = LevelImporter::Import(c.picture, c.options);
    // Ends the test if the import succeeded, since there would be no error to read below.
    ASSERT_FALSE(level);
    EXPECT_EQ(level.error(), c.reason);
}

// A smooth gradient: every pixel of a side x side picture a colour of its own.
Bitmap Gradient(int side) {
    // Red grows by 8 with each column and green by 8 with each row, so no two pixels match as long
    // as `side` is at most 32; beyond that the bytes wrap round to 0. For side 20 the values run
    // from 0 to 152.
    Bitmap picture(side, side);
    for (int i = 0; i < side * side; ++i) {
        auto* p = &picture.Pixels()[static_cast<std::size_t>(i) * 4];
        p[0] = static_cast<std::uint8_t>(i % side * 8), p[1] = static_cast<std::uint8_t>(i / side * 8),
        p[2] = 7;
        // Full alpha, so that all the pixels count as beads.
        p[3] = 255;
    }
    return picture;
}

// The cases sit just past a limit where there is one: 129 pixels against 128, nine stages against
// eight, eight colours against seven boxes. That last one is refused for the option alone, as its
// picture has two colours. "OoK" has three colours as drawn, but two once the oranges merge, too
// few for three stages. The gradient of 400 colours must be refused, not merged down.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelImporterRefuses,
    ::testing::Values(
        RefusalCase{"no pixels", Bitmap(), Named(), "the picture is empty"},
        RefusalCase{"all transparent", Picture({"..", ",."}, kKey), Named(),
                    "the picture has no opaque pixel (alpha 128 or more), so no bead"},
        RefusalCase{"too wide", Bitmap(129, 2), Named(),
                    "the picture is 129x2 pixels; a board may be at most 128x128"},
        RefusalCase{"more stages than colours", Picture({"OoK"}, kKey), Named(3),
                    "the picture has 2 distinct colours once alike ones are merged, too few for 3 stages of "
                    "one colour or more"},
        RefusalCase{"more colours than its boxes", Picture({"RG"}, kKey), Named(1, 8),
                    "at most 7 colours fit 1 stage (7 boxes each)"},
        RefusalCase{"too many stages", Picture({"RG"}, kKey), Named(9), "a level may have 1 to 8 stages"},
        RefusalCase{
            "smooth shading", Gradient(20), Named(),
            "the picture has 400 colours; pixel art for a level has a few (at most 256): reduce them in "
            "the image editor"}));

}  // namespace
