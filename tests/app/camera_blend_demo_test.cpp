#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/camera_blend_demo.h"
#include "engine/render/bitmap.h"
#include "support/temp_folder.h"

using Pegloom::App::CameraBlendDemo;

namespace {

double MeanDifference(const Loom::Bitmap& a, const Loom::Bitmap& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i)
        sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
    return sum / static_cast<double>(a.Pixels().size());
}

TEST(CameraBlendDemo, WritesFramesThatMoveSmoothlyFromOneViewToTheOther) {
    LoomTest::TempFolder folder;
    CameraBlendDemo demo({folder / "frames", 9, 1.0f, 90, 160});
    std::string error;
    ASSERT_TRUE(demo.Run(error)) << error;
    const auto& frames = demo.Frames();
    ASSERT_EQ(frames.size(), 9u);

    // The camera closes in on the end of its path every frame, with no step far above the average: an
    // eased blend's fastest step is pi/2 times its average.
    Loom::Vec3 end = frames.back().position;
    float path = (frames.front().position - end).Length();
    ASSERT_GT(path, 1);
    float longest = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_LT((frames[i].position - end).Length(), (frames[i - 1].position - end).Length() + 1e-4f) << i;
        longest = std::max(longest, (frames[i].position - frames[i - 1].position).Length());
    }
    EXPECT_LT(longest, 2.0f * path / static_cast<float>(frames.size() - 1));

    // And the pictures follow: each frame is nearer its neighbour than the first is to the last.
    std::vector<Loom::Bitmap> pictures(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        ASSERT_TRUE(Loom::Bitmap::LoadPng(frames[i].file, pictures[i]));
    double whole = MeanDifference(pictures.front(), pictures.back());
    EXPECT_GT(whole, 5);
    for (std::size_t i = 1; i < pictures.size(); ++i)
        EXPECT_LT(MeanDifference(pictures[i - 1], pictures[i]), whole) << i;
}

TEST(CameraBlendDemo, RefusesWhatItCannotDo) {
    std::string error;
    LoomTest::TempFolder folder;
    EXPECT_FALSE(CameraBlendDemo({folder.Path(), 1, 1.0f, 90, 160}).Run(error));
    EXPECT_NE(error.find("2 frames"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(CameraBlendDemo({"/proc/no/such/dir", 3, 1.0f, 90, 160}).Run(error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
