/*
 * Checks finished pictures at two levels: the whole command line writing a PNG, and the demo scene
 * drawn directly in a test world. Since exact pixels are not compared, the tests count distinct
 * colours to rule out a blank or flat image, and measure colour distance to tell which palette
 * colour a pixel is closest to.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/demo_scene.h"
#include "engine/render/bitmap.h"
#include "engine/scene/game_object.h"
#include "support/gpu_world.h"
#include "support/temp_folder.h"

using namespace Loom;

namespace {

// Pixels holds four bytes per pixel. The first three are packed into one integer, so (1, 2, 3)
// becomes 0x010203, and alpha does not count as a difference.
std::size_t DistinctColours(const Bitmap& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.Pixels().size(); i += 4)
        colours.insert(image.Pixels()[i] << 16 | image.Pixels()[i + 1] << 8 | image.Pixels()[i + 2]);
    return colours.size();
}

// Sum of the absolute channel differences, alpha left out.
float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The argv pointers point into args, which is taken by value and so stays alive until the command
// returns.
int RunPegloom(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Pegloom::App::RunCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(Screenshot, HeadlessRunWritesTheDemoSceneAsPng) {
    LoomTest::TempFolder dir;
    std::string file = dir / "scene.png";
    ASSERT_EQ(RunPegloom({"pegloom", "demo", "test-scene", "--headless", "--size", "180x320", "--data-dir",
                          dir / "data", "--screenshot", file}),
              0);
    Bitmap image;
    std::string error;
    ASSERT_TRUE(Bitmap::LoadPng(file, image, &error)) << error;
    EXPECT_EQ(image.Width(), 180);
    EXPECT_EQ(image.Height(), 320);
    EXPECT_GT(DistinctColours(image), 200u);
    EXPECT_EQ(image.At(90, 160).a, 1.0f);
}

TEST(Screenshot, BadSizeIsRefusedWithoutOpeningADevice) {
    // Both values are malformed, and a nonzero status is the refusal.
    EXPECT_NE(RunPegloom({"pegloom", "--headless", "--size", "12by34"}), 0);
    EXPECT_NE(RunPegloom({"pegloom", "--headless", "--safe-area", "top=-3"}), 0);
}

class DemoSceneRender : public LoomTest::GpuWorldTest {};

TEST_F(DemoSceneRender, ColourBoxShowsItsColourWhereTheCameraProjectsIt) {
    Pegloom::App::DemoScene scene(world);
    host->render().settings.samples = 4;
    Bitmap image = Frame();
    ASSERT_FALSE(image.Empty());
    EXPECT_GT(DistinctColours(image), 100u);
    // The inset's top centre, lit but unshadowed, is nearer the box's colour than any other palette colour.
    Vec3 top = scene.ReferenceBox().transform().Position() + Vec3{0, 0.46f, 0};
    // Projecting the point through the scene's own camera finds the pixel to read, so the check
    // follows the camera if its framing changes.
    Vec3 px = scene.MainCamera().WorldToScreenPoint(top);
    Color seen = image.At(int(px.x), int(px.y));
    Color expected = scene.ReferenceColor();
    for (Color other :
         {Color::Hex(0xff5d7e), Color::Hex(0xffa8c0), Color::Hex(0xfff7f0), Color::Hex(0xe4dcff)})
        EXPECT_LT(Distance(seen, expected), Distance(seen, other));
}

}  // namespace
