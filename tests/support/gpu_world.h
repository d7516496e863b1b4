/*
 * Gives tests a fixture that renders a world off screen and hands back the pixels. A test fills
 * the world, adds a camera, then calls Frame, which advances the host by one frame and reads the
 * picture. The free functions compare single colours or whole pictures.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/game_host.h"
#include "engine/loop/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/pixel_image.h"

namespace LoomTest {

// A world on the headless device with the real renderer: a small frame, no multisampling, so pixels
// can be compared exactly.
class GpuWorldTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 160;

    void SetUp() override {
        Loom::DeviceOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        std::string notice, error;
        host = Loom::GameHost::Open(world, options, &notice, &error);
        ASSERT_TRUE(host) << error;
        // Set once the host is open, since the renderer belongs to it, and before the first frame
        // is drawn.
        host->render().settings.samples = 1;
    }
    // The host was opened on the world, so it goes first, while the world still exists.
    void TearDown() override { host.reset(); }

    Loom::Camera& AddCamera(Loom::Vec3 position, Loom::Vec3 lookAt,
                            Loom::Color clear = Loom::Color::Black()) {
        auto& o = world.scene().CreateObject("Camera");
        o.SetTag("MainCamera");
        auto& cam = o.AddComponent<Loom::Camera>();
        cam.clearColor = clear;
        o.transform().SetPosition(position);
        o.transform().LookAt(lookAt);
        return cam;
    }
    // Without lighting, a test can expect the given colour itself in the picture.
    static Loom::MaterialPtr Unlit(Loom::Color c) {
        auto m = Loom::MakeMaterial("Unlit", c);
        m->SetUnlit(true);
        return m;
    }
    Loom::PixelImage Frame() {
        host->Frame(1.0f / 60.0f);
        Loom::PixelImage image;
        EXPECT_TRUE(host->ReadFrame(image));
        return image;
    }

    // Declared before the host, so it is also destroyed after it.
    Loom::World world;
    std::unique_ptr<Loom::GameHost> host;
};

// The default allows two 8-bit steps per channel and fails at three. Alpha is not compared.
inline void ExpectColorNear(Loom::Color a, Loom::Color b, float eps = 2.5f / 255) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
}

// The largest difference of any channel of any pixel, in 0..255.
inline int MaxDifference(const Loom::PixelImage& a, const Loom::PixelImage& b) {
    // One more than two bytes can differ by, so a size mismatch exceeds any real difference and
    // the loop never indexes past the smaller picture.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i)
        worst = std::max(worst, std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i])));
    return worst;
}

}  // namespace LoomTest
