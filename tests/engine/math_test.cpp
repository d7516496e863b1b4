/*
 * Pins down the conventions of the maths code: left-handed rotations in degrees, matrices, depth
 * range and the camera's conversions between screen and world. Many checks go there and back, such
 * as Euler angles to a quaternion and back, and compare with the start, within a tolerance for
 * float error.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

TEST(Math, LeftHandedTurnsFollowTheConventions) {
    // +90 about y turns forward into right; +90 about x turns forward into down.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(Math, EulerAnglesRoundTrip) {
    // A rotation has several Euler triples. These keep x within 90 degrees of zero (300 stands for
    // -60) and the other angles from 0 up to 360, so the very same triple can be expected back.
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {300, 120, 10}, {0, 0, 0}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        EXPECT_LT(Angle(Quat::Euler(back), Quat::Euler(e)), 1e-2f) << e.x << " " << e.y << " " << e.z;
        ExpectNear(back, e, 1e-2f);
    }
}

TEST(Math, SignedAngleAboutDownFromDragToForward) {
    // +90 about up turns forward into right, so right to forward is -90 about up and +90 about
    // down.
    EXPECT_NEAR(SignedAngle({1, 0, 0}, Vec3::Forward(), Vec3::Down()), 90, 1e-3);
    EXPECT_NEAR(SignedAngle({-1, 0, 0}, Vec3::Forward(), Vec3::Down()), -90, 1e-3);
}

TEST(Math, LookRotationFacesTheDirection) {
    Vec3 dir = Vec3{1, -2, 3}.Normalized();
    ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
}

TEST(Math, MatrixInverseUndoesTrs) {
    // The unequal scale matters: with it, transposing the rotation part does not invert the
    // matrix.
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 50, -20), {2, 3, 0.5f});
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({4, -5, 6})), {4, -5, 6}, 1e-3f);
}

TEST(Math, PerspectiveMapsNearAndFarToTheDepthRange) {
    Mat4 p = Mat4::Perspective(60, 1.5f, 0.5f, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4);
}

#include "engine/render/camera.h"

class CameraTest : public LoomTest::WorldTest {};

TEST_F(CameraTest, ScreenToWorldRoundTripsThroughPerspective) {
    world.screen().SetSize(1080, 1920);
    auto& o = scene.CreateObject("Camera");
    o.transform().SetPosition({1, 10, -3});
    o.transform().SetRotation(Quat::Euler(70, 20, 0));
    auto& cam = o.AddComponent<Camera>();
    const Vec2 pixels[] = {{0, 0}, {540, 960}, {1080, 1920}, {100, 1500}};
    for (Vec2 px : pixels) {
        Vec3 world1 = cam.ScreenToWorldPoint({px.x, px.y, 1});
        Vec3 back = cam.WorldToScreenPoint(world1);
        ExpectNear(back, {px.x, px.y, 1}, 1e-2f);
        Ray ray = cam.ScreenPointToRay(px);
        // The expected z is the computed one, so only x and y are checked here.
        ExpectNear(cam.WorldToScreenPoint(ray.At(7)), {px.x, px.y, cam.WorldToScreenPoint(ray.At(7)).z},
                   1e-2f);
    }
    // The centre of the screen at depth 1 is one unit straight ahead.
    ExpectNear(cam.ScreenToWorldPoint({540, 960, 1}), o.transform().Position() + o.transform().Forward());
}
