/*
 * Saves small bitmaps as PNG files and reads them back, checking pixel order and colour. Further
 * cases take bad paths and an empty image and expect a false result.
 */
#include <gtest/gtest.h>

#include "engine/render/bitmap.h"
#include "support/temp_folder.h"

using namespace Loom;

TEST(Bitmap, PngKeepsRowZeroAtTheBottom) {
    Bitmap image(3, 2);
    auto& p = image.Pixels();
    // Bottom-left red, top-right blue, the rest white.
    std::fill(p.begin(), p.end(), 255);
    p[0] = 255, p[1] = 0, p[2] = 0;
    // Row 1, column 2 of a 3 wide image at four bytes a pixel: (1 * 3 + 2) * 4 = 20. Alpha stays
    // at the 255 filled in above.
    std::size_t tr = (1 * 3 + 2) * 4;
    p[tr] = 0, p[tr + 1] = 0, p[tr + 2] = 255;
    LoomTest::TempFolder folder;
    std::string file = folder / "image.png";
    std::string error;
    ASSERT_TRUE(image.SavePng(file, &error)) << error;
    Bitmap back;
    ASSERT_TRUE(Bitmap::LoadPng(file, back, &error)) << error;
    EXPECT_EQ(back.Pixels(), image.Pixels());
    EXPECT_EQ(back.At(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(back.At(2, 1), Color(0, 0, 1, 1));
    // Column 3 is one past the last; reading outside gives the clear colour.
    EXPECT_EQ(back.At(3, 0), Color::Clear());
}

TEST(Bitmap, ReportsFilesItCannotReadOrWrite) {
    Bitmap img;
    std::string error;
    EXPECT_FALSE(Bitmap::LoadPng("/nonexistent/x.png", img, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Bitmap(2, 2).SavePng("/nonexistent/dir/x.png", &error));
    LoomTest::TempFolder folder;
    // An image without pixels is refused before a file is created.
    EXPECT_FALSE(Bitmap().SavePng(folder / "never.png", &error));
    EXPECT_FALSE(folder.Has("never.png"));
}
