#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/view_volume.h"

using namespace Loom;

namespace {

// A camera at the origin looking down +z, 60 degrees high, 1000 pixels high, aspect 1.
ViewVolume Perspective() {
    return ViewVolume(Mat4::Identity(), Mat4::Perspective(60, 1, 1, 100), 1000);
}

TEST(ViewVolume, SeesSpheresThatReachIntoTheVolumeAndNoOthers) {
    const ViewVolume volume = Perspective();
    const struct {
        Vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, 0.5f, true},     // straight ahead
        {{0, 0, -5}, 1, false},       // behind
        {{0, 0, -0.5f}, 2, true},     // round the camera and past its near plane
        {{0, 0, 0.5f}, 0.2f, false},  // between the camera and its near plane
        {{0, 0, 120}, 5, false},      // past the far plane
        {{0, 0, 98}, 5, true},        // across the far plane
        {{20, 0, 10}, 1, false},      // far to the right
        {{6.2f, 0, 10}, 1, true},     // over the right edge (tan 30 * 10 = 5.77)
        {{0, 7.2f, 10}, 1, false},    // above, one radius clear of the top plane
        {{0, -6.5f, 10}, 1, true},    // over the bottom edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(volume.Sees(c.center, c.radius), c.seen)
            << c.center.x << " " << c.center.y << " " << c.center.z;
    // The default volume sees everything.
    EXPECT_TRUE(ViewVolume().Sees({0, 0, -1000}, 0.1f));
}

TEST(ViewVolume, PixelsAcrossShrinkWithDepthForPerspectiveAndNotForOrthographic) {
    const ViewVolume perspective = Perspective();
    // At depth d a sphere of radius r covers 2r / (2 d tan 30) of the 1000 pixels.
    for (float depth : {2.0f, 10.0f, 50.0f}) {
        float expected = 1000 * 0.5f / (depth * std::tan(30 * kDeg2Rad));
        EXPECT_NEAR(perspective.PixelsAcross({3, -2, depth}, 0.5f), expected, expected * 1e-3f) << depth;
    }
    EXPECT_TRUE(std::isinf(perspective.PixelsAcross({0, 0, 0.5f}, 1)));  // round the camera
    EXPECT_TRUE(std::isinf(ViewVolume().PixelsAcross({0, 0, 10}, 1)));

    // Ten units high on 500 pixels: a unit sphere is 100 pixels at any depth.
    const ViewVolume ortho(Mat4::Identity(), Mat4::Orthographic(-5, 5, -5, 5, 0.1f, 100), 500);
    for (float depth : {1.0f, 40.0f}) EXPECT_NEAR(ortho.PixelsAcross({1, 1, depth}, 1), 100, 1e-3f);
}

}  // namespace
