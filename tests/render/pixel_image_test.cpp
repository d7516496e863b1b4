/*
 * Saves a small image as PNG, loads it back and compares bytes and corner colours, then checks
 * that loads and saves that cannot work return false.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/pixel_image.h"

using namespace Loom;

TEST(PixelImage, PngKeepsRowZeroAtTheBottom) {
    PixelImage image(3, 2);
    auto& p = image.Pixels();
    // Bottom-left red, top-right blue, the rest white.
    std::fill(p.begin(), p.end(), 255);
    p[0] = 255, p[1] = 0, p[2] = 0;
    // Row 1, column 2 of an image three pixels wide, at four bytes a pixel: (1 * 3 + 2) * 4 = 20.
    // Alpha keeps the 255 of the fill.
    std::size_t tr = (1 * 3 + 2) * 4;
    p[tr] = 0, p[tr + 1] = 0, p[tr + 2] = 255;
    // The process id keeps test processes running side by side off the same file.
    auto file =
        std::filesystem::temp_directory_path() / ("pegloom-image-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(image.SavePng(file.string(), &error)) << error;
    PixelImage back;
    ASSERT_TRUE(PixelImage::LoadPng(file.string(), back, &error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(back.Pixels(), image.Pixels());
    EXPECT_EQ(back.At(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(back.At(2, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(back.At(3, 0), Color::Clear());
}

TEST(PixelImage, ReportsFilesItCannotReadOrWrite) {
    PixelImage img;
    std::string error;
    EXPECT_FALSE(PixelImage::LoadPng("/nonexistent/x.png", img, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PixelImage(2, 2).SavePng("/nonexistent/dir/x.png", &error));
    // An image without pixels cannot be saved, even into a directory that normally exists.
    EXPECT_FALSE(PixelImage().SavePng("/tmp/never.png", &error));
}
