/*
 * Runs the collections demo at a small picture size and reads its PNG files back, checking their
 * number, names, size and content. A second run, into a folder that cannot be made, must end in an
 * error that says so.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/collections_demo.h"
#include "engine/render/bitmap.h"
#include "support/temp_folder.h"

using Pegloom::App::CollectionsDemo;

namespace {

TEST(CollectionsDemo, WritesOnePictureOfEachCollectionNamedAfterIt) {
    LoomTest::TempFolder folder;
    Pegloom::App::GameOptions game;
    CollectionsDemo demo(game, {folder / "shots", 0, 72, 128});
    Pegloom::Status ran = demo.Run();
    ASSERT_TRUE(ran) << ran.error();
    const auto& shots = demo.Shots();
    // Asserted because front and back below need a list that is not empty.
    ASSERT_EQ(shots.size(), 7u);
    EXPECT_NE(shots.front().find("1-Fridge.png"), std::string::npos) << shots.front();
    EXPECT_NE(shots.back().find("7-Room.png"), std::string::npos) << shots.back();
    // Each shows its own furniture: no two pictures alike, none a flat fill.
    std::set<std::vector<std::uint8_t>> seen;
    for (const auto& file : shots) {
        Loom::Bitmap picture;
        ASSERT_TRUE(Loom::Bitmap::LoadPng(file, picture)) << file;
        EXPECT_EQ(picture.Width(), 72);
        EXPECT_EQ(picture.Height(), 128);
        // The set holds whole pixel buffers, so insert reports false when a picture equals an
        // earlier one.
        EXPECT_TRUE(seen.insert(picture.Pixels()).second) << file;
        std::set<std::uint32_t> colours;
        // Every eighth pixel is enough: 72 by 128 gives 9 x 16 = 144 samples, of which more than
        // 20 must differ in colour.
        for (int y = 0; y < picture.Height(); y += 8)
            for (int x = 0; x < picture.Width(); x += 8) {
                Loom::Color c = picture.At(x, y);
                colours.insert(static_cast<std::uint32_t>(c.r * 255) << 16 |
                               static_cast<std::uint32_t>(c.g * 255) << 8 |
                               static_cast<std::uint32_t>(c.b * 255));
            }
        EXPECT_GT(colours.size(), 20u) << file;
    }
}

TEST(CollectionsDemo, SaysWhenItCannotWriteItsPictures) {
    Pegloom::App::GameOptions game;
    // Folders cannot be created under /proc, even by root, so this fails for every user.
    CollectionsDemo demo(game, {"/proc/no/such/dir", 0, 72, 128});
    Pegloom::Status ran = demo.Run();
    ASSERT_FALSE(ran);
    EXPECT_NE(ran.error().find("cannot create"), std::string::npos) << ran.error();
}

}  // namespace
