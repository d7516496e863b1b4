/*
 * Runs the level import and level preview commands as a player of the command line would, and
 * checks their messages, exit statuses and the files they leave. The import tests turn a tiny
 * picture into a level file, have the content check read it back, and go through the cases that
 * must be refused. The preview tests decode the PNG that was drawn and look at its size and, for
 * one level, its pixels. Temporary folders take the output, so the source tree's content is only
 * read or copied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

const std::string kSource = PEGLOOM_SOURCE_DIR;

// A 3 x 2 picture: green, a transparent pixel, two oranges too alike to tell apart, and blue.
void WriteTinyPicture(const std::string& path) {
    Loom::Bitmap picture(3, 2);
    // Row by row from the top left. 0 stands for the transparent pixel, so this table cannot hold
    // an opaque black. Of the oranges, e64a19 covers two pixels and bf360c one; the messages
    // expected below depend on those counts.
    const unsigned colours[] = {0x43a047, 0, 0x1e88e5, 0xe64a19, 0xe64a19, 0xbf360c};
    for (int i = 0; i < 6; ++i) {
        auto* p = &picture.Pixels()[static_cast<std::size_t>(i) * 4];
        // Four bytes a pixel, red first. The casts keep the low byte: 0x43a047 shifted by 8 is
        // 0x43a0, which leaves a0 for green.
        p[0] = static_cast<std::uint8_t>(colours[i] >> 16), p[1] = static_cast<std::uint8_t>(colours[i] >> 8);
        p[2] = static_cast<std::uint8_t>(colours[i]), p[3] = colours[i] ? 255 : 0;
    }
    ASSERT_TRUE(picture.SavePng(path));
}

// Without a newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The bonus levels a content check's summary counts ("..., 4 bonus levels, ..."), -1 if it names none.
int BonusLevels(const std::string& summary) {
    std::size_t at = summary.find(" bonus level");
    if (at == std::string::npos) return -1;
    // The search starts one before `at`, or it would find the space in front of "bonus" again. In
    // ", 4 bonus levels" it stops at the space before the 4, and the text between the two spaces
    // is the number.
    std::size_t start = summary.rfind(' ', at - 1);
    return std::stoi(summary.substr(start + 1, at - start - 1));
}

TEST(LevelImportCommand, WritesALevelTheContentCheckAcceptsAsABonusLevel) {
    LoomTest::TempFolder dir;
    std::filesystem::copy(kSource + "/content", dir / "content", std::filesystem::copy_options::recursive);
    WriteTinyPicture(dir / "tiny.png");
    // Taken before the import, so the later count is compared with this content's own and the test
    // holds however many bonus levels it has to begin with.
    LoomTest::CommandOutcome before = LoomTest::RunPegloom({"content", "check", dir / "content"});
    ASSERT_EQ(before.status, 0) << before.err;
    // With no --out, the level goes into the levels folder of the content given, under a file name
    // made from its name: TinyFlag becomes tiny_flag.json. The name is element 6, which the twin
    // below relies on.
    const std::vector<std::string> import{"--content", dir / "content",  "level",
                                          "import",    dir / "tiny.png", "--name",
                                          "TinyFlag",  "--collection",   "Display"};
    LoomTest::CommandOutcome r = LoomTest::RunPegloom(import);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = dir / "content/levels/tiny_flag.json";
    // The picture has four opaque colours; merging the one bf360c pixel into the other orange
    // leaves 3.
    EXPECT_EQ(r.out,
              "merged #bf360c into #e64a19 (1 pixel): too alike to tell apart on a phone, CIEDE2000 10.1 "
              "(at least 15 needed)\n"
              "wrote " +
                  file +
                  ": level \"TinyFlag\", 3x2, 3 colours in 1 stage\n"
                  "not listed in levels.json, so it is a bonus level (offer it through rewards.json); to "
                  "play it in order, add \"tiny_flag.json\" to levels.json\n");
    EXPECT_EQ(r.err, "");

    LoomTest::CommandOutcome check = LoomTest::RunPegloom({"content", "check", dir / "content"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(BonusLevels(check.out), BonusLevels(before.out) + 1) << check.out;

    // The file is there now: replaced only when asked.
    LoomTest::CommandOutcome again = LoomTest::RunPegloom(import);
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "pegloom: level import: " + file + " exists; pass --force to replace it\n");
    std::vector<std::string> forced = import;
    forced.push_back("--force");
    EXPECT_EQ(LoomTest::RunPegloom(forced).status, 0);

    // A name the content already has would stop the game from starting.
    std::vector<std::string> twin = import;
    twin[6] = "Heart";
    // Writing to another path rules out the existing file as the reason for refusal: the name is
    // checked against the content folder wherever the output goes.
    twin.insert(twin.end(), {"--out", dir / "love.json"});
    LoomTest::CommandOutcome taken = LoomTest::RunPegloom(twin);
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err, "pegloom: level import: a level named \"Heart\" is already in " + dir / "content" +
                             "; level names are unique\n");
    EXPECT_FALSE(dir.Has("love.json"));
}

TEST(LevelImportCommand, SplitsIntoStagesAndKeepsToTheColourLimit) {
    LoomTest::TempFolder dir;
    WriteTinyPicture(dir / "tiny.png");
    // Merging the oranges leaves three colours, one above the limit of 2, so a second merge is
    // needed, this time because of the limit and not of likeness.
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"level", "import", dir / "tiny.png", "--name", "Tiny", "--collection", "Room",
                              "--stages", "2", "--max-colours", "2", "--out", dir / "tiny.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The distance itself is left out of the match. The singular "pixel)" fits because green and
    // blue, the colours besides the merged orange, cover one pixel each.
    EXPECT_NE(r.out.find("pixel): more than 2 colours, and the nearest (CIEDE2000 "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(": level \"Tiny\", 3x2, 2 colours in 2 stages\n"), std::string::npos) << r.out;
    const std::vector<std::uint8_t> bytes = dir.Read("tiny.json");
    const std::string text(bytes.begin(), bytes.end());
    // With two stages, the later one is marked as building on the one before it.
    EXPECT_NE(text.find("\"addToPreviousStage\": true"), std::string::npos) << text;
}

// One import that must fail, with the words its message has to contain.
struct RefusedImport {
    const char* title;
    std::vector<std::string> args;  // after "level import"; PICTURE stands for the picture's path
    const char* picture;            // the picture file's content; empty: a real picture
    const char* reason;             // part of the message
};

// Lets GoogleTest show the title when a case fails. The titles have spaces, so they could not
// serve as test names, and the cases are numbered instead.
void PrintTo(const RefusedImport& c, std::ostream* os) {
    *os << c.title;
}

class LevelImportRefuses : public ::testing::TestWithParam<RefusedImport> {};

TEST_P(LevelImportRefuses, WithOneLineAndStatusOne) {
    const RefusedImport& c = GetParam();
    LoomTest::TempFolder dir;
    // An empty string means the real picture is written, so the refusal has to come from the
    // arguments. The "no such file" case gets one too, but its arguments point elsewhere.
    if (*c.picture)
        dir.Write("in.png", std::string(c.picture));
    else
        WriteTinyPicture(dir / "in.png");
    std::vector<std::string> args{"level", "import"};
    for (const std::string& a : c.args) args.push_back(a == "PICTURE" ? dir / "in.png" : a);
    args.insert(args.end(), {"--out", dir / "out.json"});
    LoomTest::CommandOutcome r = LoomTest::RunPegloom(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("pegloom: level import: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // The first newline is also the last character, so the message is one complete line. On empty
    // text both sides would be npos and agree, but the prefix check above already fails then.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(dir.Has("out.json"));
}

// The last case shows that stages are counted against merged colours: the picture starts with
// four, which would be enough for 4 stages, but only 3 are left after the oranges merge.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelImportRefuses,
    ::testing::Values(
        RefusedImport{"not a PNG",
                      {"PICTURE", "--name", "A", "--collection", "Room"},
                      "GIF89a not really",
                      "cannot read "},
        RefusedImport{"no such file",
                      {"/nonexistent/x.png", "--name", "A", "--collection", "Room"},
                      "",
                      "cannot read /nonexistent/x.png"},
        RefusedImport{"unknown collection",
                      {"PICTURE", "--name", "A", "--collection", "Attic"},
                      "",
                      "unknown collection \"Attic\""},
        RefusedImport{"a name that makes no file name",
                      {"PICTURE", "--name", "../A", "--collection", "Room"},
                      "",
                      "--name \"../A\" must be letters and digits"},
        RefusedImport{
            "more stages than colours",
            {"PICTURE", "--name", "A", "--collection", "Room", "--stages", "4"},
            "",
            "the picture has 3 distinct colours once alike ones are merged, too few for 4 stages"}));

TEST(LevelPreviewCommand, DrawsThePieceAndEachStage) {
    LoomTest::TempFolder dir;
    // Mushroom: an outline stage and the stage that fills it, so three pictures of 100 pixels.
    LoomTest::CommandOutcome r = LoomTest::RunPegloom(
        {"--headless", "level", "preview", "Mushroom", "--out", dir / "m.png", "--size", "300x100"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "wrote " + dir / "m.png" + ": Mushroom, 300x100, the finished piece and 2 stages\n");
    Loom::Bitmap picture;
    ASSERT_TRUE(Loom::Bitmap::LoadPng(dir / "m.png", picture));
    // The size must be right before pixels are read, as count goes up to x = 299 and y = 99.
    ASSERT_EQ(picture.Width(), 300);
    ASSERT_EQ(picture.Height(), 100);
    // Counts the pixels of each picture unlike the ground, and those of the cap's red.
    auto count = [&](int tile, auto&& what) {
        int n = 0;
        // Tile 0 is the finished piece, 1 and 2 are the stages; tile 1 covers x from 100 to 199.
        for (int y = 0; y < 100; ++y)
            for (int x = tile * 100; x < tile * 100 + 100; ++x) n += what(picture.At(x, y)) ? 1 : 0;
        return n;
    };
    const Loom::Color ground = Loom::Color::Hex(0xf4efe8), red = Loom::Color::Hex(0xe53935);
    // All three channels must be within eps; alpha is not compared.
    auto near = [](Loom::Color a, Loom::Color b, float eps) {
        return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
    };
    auto notGround = [&](Loom::Color c) { return !near(c, ground, 0.02f); };
    auto capRed = [&](Loom::Color c) { return near(c, red, 0.01f); };
    // A tile has 100 x 100 = 10000 pixels, so these limits ask for over a tenth of it to be drawn,
    // without fixing the exact shape. A blank tile fails.
    EXPECT_GT(count(0, notGround), 1000) << "the piece";
    EXPECT_GT(count(1, notGround), 1000) << "the outline stage";
    // No red at all here, but plenty in the next tile, shows that the stages are drawn apart and
    // in order.
    EXPECT_EQ(count(1, capRed), 0) << "the outline stage has no red";
    EXPECT_GT(count(2, capRed), 300) << "the cap's red beads";
}

// An imported file not yet in the content folder can be looked at as it is.
TEST(LevelPreviewCommand, DrawsALevelFileOfItsOwn) {
    LoomTest::TempFolder dir;
    WriteTinyPicture(dir / "tiny.png");
    // Three stages are the most this picture allows, as it has three colours after the merge.
    ASSERT_EQ(LoomTest::RunPegloom({"level", "import", dir / "tiny.png", "--name", "Tiny", "--collection",
                                    "Room", "--stages", "3", "--out", dir / "tiny.json"})
                  .status,
              0);
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "level", "preview", dir / "tiny.json", "--out", dir / "t.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With no --size the strip is 1024x256: four square tiles of 256, one for the finished piece
    // and three for the stages.
    EXPECT_EQ(r.out, "wrote " + dir / "t.png" + ": Tiny, 1024x256, the finished piece and 3 stages\n");
    Loom::Bitmap picture;
    ASSERT_TRUE(Loom::Bitmap::LoadPng(dir / "t.png", picture));
    EXPECT_EQ(picture.Width(), 1024);

    // This is valid JSON whose name has the wrong type, so the refusal comes from reading it as a
    // level. The message gives the file name without its folder.
    dir.Write("broken.json", std::string("{\"name\": 3}"));
    LoomTest::CommandOutcome broken =
        LoomTest::RunPegloom({"--headless", "level", "preview", dir / "broken.json", "--out", dir / "b.png"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err.rfind("pegloom: level preview: broken.json: ", 0), 0u) << broken.err;
    EXPECT_FALSE(dir.Has("b.png"));
}

TEST(LevelPreviewCommand, RefusesAnUnknownLevelOrABadSize) {
    LoomTest::TempFolder dir;
    LoomTest::CommandOutcome unknown =
        LoomTest::RunPegloom({"--headless", "level", "preview", "Nothing", "--out", dir / "n.png"});
    EXPECT_EQ(unknown.status, 1);
    // Just the start of the first line is fixed; the folder named after it and any further lines
    // are left open.
    EXPECT_EQ(FirstLine(unknown.err).rfind("pegloom: level preview: no level \"Nothing\" in ", 0), 0u)
        << unknown.err;
    // Heart is a level the content has, which leaves the size as the one thing to refuse.
    LoomTest::CommandOutcome size = LoomTest::RunPegloom(
        {"--headless", "level", "preview", "Heart", "--out", dir / "h.png", "--size", "big"});
    EXPECT_EQ(size.status, 1);
    EXPECT_EQ(
        size.err,
        "pegloom: level preview: --size must be WIDTHxHEIGHT, each 16 to 8192 pixels, such as 768x256\n");
    EXPECT_FALSE(dir.Has("n.png"));
    EXPECT_FALSE(dir.Has("h.png"));
}

}  // namespace
