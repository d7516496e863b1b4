/*
 * Runs the gallery command on an empty data folder and again after two pieces are saved, checking
 * the printed text each time. The pieces go straight to disk through GalleryWriter, so no level
 * has to be played first. Both runs and the writer share one temporary data folder, so the empty
 * check has to come before the saves.
 */
#include <gtest/gtest.h>

#include <string>

#include "gallery/gallery_folder.h"
#include "gallery/gallery_writer.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

Pegloom::PieceRecording OneBead(const std::string& level) {
    Pegloom::PieceRecording piece;
    piece.levelName = level;
    piece.title = level;
    piece.palette = {Loom::Color::Hex(0xe53935)};
    piece.boards = {{1, 1, 0, 0, 0, 0, true}};
    piece.beads = {{0, 0, 0, 0, false}};
    return piece;
}

TEST(GalleryCommand, SaysTheGalleryIsEmptyThenListsEveryPieceWithItsFiles) {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome empty = LoomTest::RunPegloom({"gallery", "--data-dir", data.Path()});
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_NE(empty.out.find("the gallery is empty"), std::string::npos) << empty.out;

    Pegloom::GalleryFolder folder(data.Path());
    ASSERT_TRUE(Pegloom::GalleryWriter::Save(OneBead("Heart"), folder, nullptr));
    ASSERT_TRUE(Pegloom::GalleryWriter::Save(OneBead("Rocket"), folder, nullptr));
    // Heart keeps both its files while Rocket loses its timelapse, so one listing shows both forms
    // of a line.
    std::filesystem::remove(data / "gallery/002-Rocket.webp");
    LoomTest::CommandOutcome listed = LoomTest::RunPegloom({"gallery", "--data-dir", data.Path()});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("2 pieces in " + folder.Path()), std::string::npos) << listed.out;
    std::size_t heart = listed.out.find("001  Heart");
    std::size_t rocket = listed.out.find("002  Rocket");
    // Both must be found before they are compared: npos is the largest size_t, so a missing Rocket
    // would still satisfy EXPECT_LT.
    ASSERT_NE(heart, std::string::npos) << listed.out;
    ASSERT_NE(rocket, std::string::npos) << listed.out;
    EXPECT_LT(heart, rocket);
    EXPECT_NE(listed.out.find(folder.Path() + "/001-Heart.png  " + folder.Path() + "/001-Heart.webp"),
              std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("002-Rocket.png  (no timelapse)"), std::string::npos) << listed.out;
}

}  // namespace
