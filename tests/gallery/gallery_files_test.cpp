/*
 * Saves a small hand-made recording through GalleryWriter into a temporary folder, reads the PNG
 * and the animated WebP back, and compares pixels with the recorded bead colours. Sample points
 * come from a PiecePainter built with the same piece, width and font as the saved image; with any
 * other of these the layouts would not line up. The remaining tests skip the disk and check the
 * timelapse encoder, its pacing arithmetic and the image encoder's refusals directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/image/animated_image_encoder.h"
#include "engine/render/bitmap.h"
#include "engine/ui/font.h"
#include "gallery/gallery_folder.h"
#include "gallery/gallery_writer.h"
#include "gallery/piece_painter.h"
#include "gallery/timelapse.h"
#include "gallery/webp_frames.h"
#include "support/temp_folder.h"

using Loom::Color;
using Pegloom::GalleryWriter;
using Pegloom::PiecePainter;
using Pegloom::PieceRecording;
using Pegloom::RecordedBead;
using Pegloom::RecordedBoard;
using Pegloom::Timelapse;

namespace {

// The three colours differ by far more than the widest tolerance used below in at least one
// channel: red and yellow by about 0.62 in green, red and blue by about 0.78 in red. A match
// therefore identifies one palette entry.
const Color kRed = Color::Hex(0xe53935), kBlue = Color::Hex(0x1e88e5), kYellow = Color::Hex(0xfdd835);

// The ranges take in the whole board with both ends included: Board(3, 4, true) becomes {3, 4, 0,
// 2, 0, 3, true}.
RecordedBoard Board(int rows, int columns, bool ironed) {
    return {rows, columns, 0, rows - 1, 0, columns - 1, ironed};
}

// Two boards: an ironed one whose beads were placed, and one that is not ironed, with a skipped stage's
// bead on it before anything is placed.
PieceRecording TwoBoards() {
    // Each bead reads board, row, column, palette index, preplaced. Entry 0 is the only preplaced
    // one, so entries 1 to 6 are the placed beads in order, and the timelapse test relies on those
    // indices. Cells (2, 0) and (2, 1) of the ironed board hold red beside blue, which the checks
    // for fused beads need.
    PieceRecording piece;
    piece.levelName = "TestPiece";
    piece.title = "Test Piece";
    piece.palette = {kRed, kBlue, kYellow};
    piece.boards = {Board(3, 4, true), Board(2, 2, false)};
    piece.beads = {{1, 0, 0, 2, true},  {0, 2, 0, 0, false}, {0, 2, 1, 1, false}, {0, 1, 3, 0, false},
                   {0, 0, 0, 2, false}, {0, 0, 2, 1, false}, {1, 1, 1, 0, false}};
    return piece;
}

// Compares channel by channel and ignores alpha. The default tolerance of 0.07 is about 18 steps
// out of 255, enough for shading and rounding without confusing two palette colours.
bool Near(Color a, Color b, float tolerance = 0.07f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// A point on the bead's body: the middle of a ring bead is its hole.
Color BeadPixel(const Loom::Bitmap& image, const PiecePainter& painter, const RecordedBead& bead) {
    // Three tenths of a cell to the right of the centre clears the hole and still falls inside the
    // bead.
    Loom::Vec2 at = painter.CellCentre(bead.board, bead.row, bead.column);
    at.x += painter.CellSize() * 0.3f;
    return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

std::string FontPath() {
    return Loom::Font::Locate("DejaVuSans-Bold.ttf", std::string(PEGLOOM_SOURCE_DIR) + "/content/fonts");
}

// Each test gets its own instance, so the temporary folder starts empty, numbering starts at 1 and
// changes to the piece do not leak into other tests. The folder member is built from data.Path(),
// so data has to stay declared before it.
class GalleryFilesTest : public ::testing::Test {
protected:
    LoomTest::TempFolder data;
    Pegloom::GalleryFolder folder{data.Path()};
    std::shared_ptr<Loom::Font> font = Loom::Font::Load(FontPath());
    PieceRecording piece = TwoBoards();
};

TEST_F(GalleryFilesTest, ThePictureShowsEveryBeadInItsColourAndTheNameBelow) {
    ASSERT_NE(font, nullptr);
    auto saved = GalleryWriter::Save(piece, folder, font.get());
    ASSERT_TRUE(saved) << saved.error();
    // The first piece in an empty folder gets number 1, padded to three digits in the file name.
    EXPECT_EQ(saved->number, 1);
    EXPECT_EQ(saved->picture, folder.Path() + "/001-TestPiece.png");
    Loom::Bitmap image;
    std::string error;
    ASSERT_TRUE(Loom::Bitmap::LoadPng(saved->picture, image, &error)) << error;
    EXPECT_EQ(image.Width(), GalleryWriter::kPictureWidth);
    // Matching heights show that this painter laid the piece out as the saved picture did, before
    // its cell positions are used to sample pixels.
    PiecePainter painter(piece, GalleryWriter::kPictureWidth, font.get());
    ASSERT_EQ(image.Height(), painter.Height());
    for (const RecordedBead& bead : piece.beads)
        EXPECT_TRUE(
            Near(BeadPixel(image, painter, bead), piece.palette[static_cast<std::size_t>(bead.color)]))
            << "bead at board " << bead.board << ", " << bead.row << ", " << bead.column;
    // Fused squares meet their neighbours; loose beads leave the background between them.
    Loom::Vec2 between = (painter.CellCentre(0, 2, 0) + painter.CellCentre(0, 2, 1)) * 0.5f;
    // The midpoint lies on the border between a red and a blue bead, where the edge may blend, so
    // either colour passes and the tolerance is wider. Background showing through would match
    // neither.
    EXPECT_TRUE(Near(image.At(static_cast<int>(between.x), static_cast<int>(between.y)), kRed, 0.25f) ||
                Near(image.At(static_cast<int>(between.x), static_cast<int>(between.y)), kBlue, 0.25f));
    // Going 0.49 of a cell both ways ends about 0.69 of a cell from the centre, beyond a round
    // bead but still inside its own cell. Pixel (1, 1), near the picture's corner, supplies the
    // background colour.
    Loom::Vec2 corner =
        painter.CellCentre(1, 0, 0) + Loom::Vec2(painter.CellSize() * 0.49f, painter.CellSize() * 0.49f);
    EXPECT_TRUE(
        Near(image.At(static_cast<int>(corner.x), static_cast<int>(corner.y)), image.At(1, 1), 0.02f));
    // Bitmaps keep the bottom row first, so the rows below Height() / 4 are the lowest quarter,
    // where the name is drawn.
    int dark = 0;
    for (int y = 0; y < painter.Height() / 4; ++y)
        for (int x = 0; x < image.Width(); ++x) dark += image.At(x, y).r < 0.5f ? 1 : 0;
    EXPECT_GT(dark, 200) << "the name is written under the piece";
}

TEST_F(GalleryFilesTest, TheTimelapseGoesFromTheEmptyBoardsBeadByBeadToTheMeltedPiece) {
    auto saved = GalleryWriter::Save(piece, folder, font.get());
    ASSERT_TRUE(saved) << saved.error();
    std::vector<std::uint8_t> bytes = data.Read("gallery/001-TestPiece.webp");
    // The header checks below index up to byte 20, so a truncated file has to stop the test here.
    ASSERT_GT(bytes.size(), 30u);
    // A WebP file starts with RIFF, four bytes of size, then WEBP and the first chunk's name.
    // After that chunk's own four size bytes, byte 20 holds the VP8X flags, where 0x02 marks an
    // animation.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WEBPVP8X") << "an extended file...";
    EXPECT_TRUE(bytes[20] & 0x02) << "...that says it is animated";
    LoomTest::DecodedAnimation film = LoomTest::DecodeWebP(bytes);
    ASSERT_TRUE(film.ok);
    EXPECT_EQ(film.width, GalleryWriter::kTimelapseWidth);
    // Seven recorded beads less the preplaced one. A piece this small is expected to get one frame
    // per bead, with one opening frame before them and the melt frames after.
    const int placed = 6;
    ASSERT_EQ(film.frames.size(), static_cast<std::size_t>(1 + placed + Timelapse::kMeltFrames));
    PiecePainter painter(piece, GalleryWriter::kTimelapseWidth, font.get());
    // Frame k shows the skipped stage's bead and the first k placed beads, in the order they were placed.
    for (int k = 0; k <= placed; ++k) {
        const Loom::Bitmap& frame = film.frames[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < piece.beads.size(); ++i) {
            const RecordedBead& bead = piece.beads[i];
            // Bead 0 is preplaced, so the index of a placed bead equals the first frame that shows
            // it: frame 2 shows beads 0, 1 and 2. Comparing with shown also fails a bead that
            // appears too early.
            bool shown = bead.preplaced || static_cast<int>(i) <= k;
            EXPECT_EQ(
                Near(BeadPixel(frame, painter, bead), piece.palette[static_cast<std::size_t>(bead.color)]),
                shown)
                << "frame " << k << ", bead " << i;
        }
    }
    const Loom::Bitmap& last = film.frames.back();
    for (const RecordedBead& bead : piece.beads)
        EXPECT_TRUE(
            Near(BeadPixel(last, painter, bead), piece.palette[static_cast<std::size_t>(bead.color)]));
    Loom::Vec2 between = (painter.CellCentre(0, 2, 0) + painter.CellCentre(0, 2, 1)) * 0.5f;
    // Frame 6 is the last one before the melt: all beads are down but not yet fused.
    EXPECT_FALSE(
        Near(film.frames[placed].At(static_cast<int>(between.x), static_cast<int>(between.y)), kRed, 0.25f))
        << "before the melt the beads stand apart";
    EXPECT_TRUE(Near(last.At(static_cast<int>(between.x), static_cast<int>(between.y)), kRed, 0.25f) ||
                Near(last.At(static_cast<int>(between.x), static_cast<int>(between.y)), kBlue, 0.25f))
        << "melted, they meet";
    // Timestamps mark the end of each frame, so the difference between the last two is how long
    // the final frame stays up.
    std::size_t n = film.timestampsMs.size();
    EXPECT_GE(film.timestampsMs[n - 1] - film.timestampsMs[n - 2], Timelapse::kHoldMs) << "the end is held";
}

TEST_F(GalleryFilesTest, EveryPieceTakesTheNextNumberSoReplaysAreKept) {
    // A null font is accepted here, and both files are still written.
    ASSERT_TRUE(GalleryWriter::Save(piece, folder, nullptr));
    // The slash would split the file name into a folder and a file, so the gallery has to replace
    // it. The space is replaced too, giving Odd_name_2.
    piece.levelName = "Odd name/2";
    ASSERT_TRUE(GalleryWriter::Save(piece, folder, nullptr));
    piece.levelName = "TestPiece";
    ASSERT_TRUE(GalleryWriter::Save(piece, folder, nullptr));
    // The list comes back in number order, and the repeated level keeps entries 1 and 3 instead of
    // overwriting its first.
    std::vector<Pegloom::GalleryEntry> entries = folder.List();
    ASSERT_EQ(entries.size(), 3u);
    const char* levels[] = {"TestPiece", "Odd_name_2", "TestPiece"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].number, i + 1);
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].level, levels[i]);
        EXPECT_FALSE(entries[static_cast<std::size_t>(i)].picture.empty());
        EXPECT_FALSE(entries[static_cast<std::size_t>(i)].timelapse.empty());
    }
    EXPECT_TRUE(data.Has("gallery/003-TestPiece.webp"));
}

TEST_F(GalleryFilesTest, AFolderThatCannotBeMadeIsAFailure) {
    // An ordinary file already sits at the path, so no directory can be created there. The failure
    // comes back as an error that names the path.
    data.Write("taken", std::vector<std::uint8_t>{1, 2, 3});
    auto saved = GalleryWriter::Save(piece, Pegloom::GalleryFolder(data / "taken"), nullptr);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("taken"), std::string::npos) << saved.error();
}

// A full 32 x 32 piece in eight colours stays small enough to share.
TEST_F(GalleryFilesTest, AFullBigPieceMakesASmallTimelapse) {
    piece.boards = {Board(32, 32, true)};
    piece.beads.clear();
    // The fixed seed gives the same piece on every run, which keeps the size limit below
    // repeatable. Random colours leave few even areas to compress, and % 3 stays within the
    // palette.
    std::mt19937 random(7);
    for (int row = 31; row >= 0; --row)
        for (int column = 0; column < 32; ++column)
            piece.beads.push_back({0, row, column, static_cast<int>(random() % 3), false});
    auto film = Timelapse::Encode(piece, PiecePainter(piece, GalleryWriter::kTimelapseWidth, font.get()));
    ASSERT_TRUE(film) << film.error();
    EXPECT_LT(film->size(), 600u * 1024u);
    LoomTest::DecodedAnimation decoded = LoomTest::DecodeWebP(*film);
    ASSERT_TRUE(decoded.ok);
    // With 1024 beads several may share a frame, so the expected count comes from the pacing
    // instead of the number of beads.
    Timelapse::Pacing pacing = Timelapse::PaceFor(32 * 32);
    EXPECT_EQ(decoded.frames.size(), static_cast<std::size_t>(1 + pacing.frames + Timelapse::kMeltFrames));
}

// However many beads, placing them lasts a few seconds.
TEST(TimelapsePacing, PlacingLastsAFewSecondsWhateverTheSize) {
    for (int beads : {12, 40, 100, 256, 1024, 128 * 128}) {
        Timelapse::Pacing pacing = Timelapse::PaceFor(beads);
        // Together the two checks pin frames to beads / beadsPerFrame rounded up. At 3 beads per
        // frame, for instance, 40 beads need 14 frames: 42 covers them and 39 does not.
        EXPECT_GE(pacing.frames * pacing.beadsPerFrame, beads) << beads;
        EXPECT_LT((pacing.frames - 1) * pacing.beadsPerFrame, beads) << beads << ": no empty frame";
        int ms = pacing.frames * pacing.frameMs;
        // The lower bound matters for small pieces: 12 beads fill at most 12 frames, so each must
        // last at least 250 ms.
        EXPECT_GE(ms, 3000) << beads;
        EXPECT_LE(ms, 6000) << beads;
    }
}

TEST(AnimatedImageEncoder, RefusesAFrameOfAnotherSizeAndAnAnimationWithoutFrames) {
    Loom::AnimatedImageEncoder encoder(8, 6);
    // A 6x8 frame has the same 48 pixels as the 8x6 canvas, so comparing sizes by area would let
    // it through. The refused frame does not count, which leaves Finish with nothing to encode.
    Loom::Status wrong = encoder.AddFrame(Loom::Bitmap(6, 8), 100);
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().find("6x8"), std::string::npos) << wrong.error();
    EXPECT_FALSE(encoder.Finish());
}

}  // namespace
