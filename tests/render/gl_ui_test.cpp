// The UI as the GL renderer draws it: the demo panel against the CPU rasteriser's picture, and the
// conventions one quad at a time (origin, blending, grey-out, texture updates, render textures).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/demo_panel.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_effect.h"
#include "engine/ui/ui_system.h"
#include "services/animated_button.h"
#include "support/gpu_world.h"
#include "support/ui_raster.h"

using namespace Loom;
using LoomTest::ExpectColorNear;

namespace {

class GlUiTest : public ::testing::Test {
protected:
    void Open(int width, int height) {
        DeviceOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        std::string notice, error;
        host = GameHost::Open(world, options, &notice, &error);
        ASSERT_TRUE(host) << error;
        host->render().settings.samples = 1;
    }
    void TearDown() override { host.reset(); }

    Bitmap Frame() {
        host->Frame(1.0f / 60.0f);
        Bitmap image;
        EXPECT_TRUE(host->ReadFrame(image));
        return image;
    }
    static Color At(const Bitmap& image, Vec2 p) {
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static Vec2 Centre(const RectTransform& rt) {
        Rect r = rt.ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    World world;
    std::unique_ptr<GameHost> host;
};

float Saturation(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST_F(GlUiTest, DemoPanelMatchesTheCpuPictureAndButtonsShowTheirColours) {
    constexpr int kW = 270, kH = 480;
    Open(kW, kH);
    auto& panel = Pegloom::App::DemoPanel::Build(world);
    Bitmap gpu = Frame();

    UiDrawList list;
    UiSystem::Of(world).BuildDrawList(list);
    LoomTest::UiRaster cpu(kW, kH, Color::Black());
    cpu.Draw(list);
    if (const char* dir = std::getenv("PEGLOOM_UI_PNG_DIR")) {
        gpu.SavePng(std::string(dir) + "/gl_demo_panel.png");
        cpu.WritePng(std::string(dir) + "/cpu_demo_panel.png");
    }
    // Edges of glyphs and rounded corners may differ by a rounding step; the picture may not.
    int off = 0;
    double sum = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            Color g = gpu.At(x, y), c = cpu.At(x, y);
            float d = std::max({std::fabs(g.r - c.r), std::fabs(g.g - c.g), std::fabs(g.b - c.b)});
            sum += d;
            if (d > 12.0f / 255) ++off;
        }
    }
    EXPECT_LT(off, kW * kH / 1000) << "pixels off by more than 12/255";
    EXPECT_LT(sum / (kW * kH), 1.0 / 255);

    Vec2 collect = Centre(*panel.CollectButton().gameObject().GetComponent<RectTransform>());
    Vec2 doubled = Centre(*panel.DoubleButton().gameObject().GetComponent<RectTransform>());
    float s = panel.CoinLabel().GetRectTransform()->ScreenRect().width / 1000;  // card units to pixels
    Color on = At(gpu, collect + Vec2{-180 * s, 0});
    Color off2 = At(gpu, doubled + Vec2{180 * s, 0});
    EXPECT_GT(on.g, on.r + 0.15f) << "the enabled button is green";
    EXPECT_LT(Saturation(off2), 0.5f * Saturation(on)) << "the greyed button has lost most of its colour";
    // Nothing of the UI covers the bottom of the screen: the frame's clear colour shows.
    ExpectColorNear(gpu.At(kW / 2, 4), Color::Black());
}

// A 64x64 screen whose canvas units are pixels, over a blue camera.
class GlUiQuadTest : public GlUiTest {
protected:
    static constexpr Color kBlue{0, 0, 1, 1};

    void SetUp() override {
        Open(64, 64);
        auto& cam = world.scene().CreateObject("Camera").AddComponent<Camera>();
        cam.clearColor = kBlue;
        canvas = &world.scene().CreateObject("Canvas").AddComponent<Canvas>();
        canvas->SetReferenceResolution({64, 64});
    }
    // A rectangle by its lower-left corner and size in pixels.
    RectTransform& Rect(Vec2 at, Vec2 size) {
        auto& rt = RectTransform::Create(world.scene(), "Quad", &canvas->transform());
        rt.Set({0, 0}, {0, 0}, {0, 0}, at, size);
        return rt;
    }
    Image& Plain(Vec2 at, Vec2 size, Color c) {
        Image& image = Rect(at, size).gameObject().AddComponent<Image>();
        image.SetColor(c);
        return image;
    }

    Canvas* canvas = nullptr;
};

TEST_F(GlUiQuadTest, QuadsLandInPixelsFromTheLowerLeftAndBlendOverThePicture) {
    Plain({0, 0}, {16, 16}, Color(1, 0, 0, 1));
    Plain({32, 0}, {16, 16}, Color(1, 1, 1, 0.5f));
    Image& greyed = Plain({0, 32}, {16, 16}, Color(1, 0, 0, 1));
    greyed.gameObject().AddComponent<UiEffect>();  // fully grey
    Image& filled = Plain({32, 32}, {16, 16}, Color(1, 1, 0, 1));
    auto& tint = filled.gameObject().AddComponent<UiEffect>();
    tint.SetEffectFactor(0);
    tint.SetColorMode(UiColorMode::Fill);
    tint.SetColorFactor(0.5f);
    tint.SetEffectColor(Color(0, 0, 0, 1));

    Bitmap frame = Frame();
    const struct {
        const char* what;
        int x, y;
        Color expected;
    } cases[] = {
        {"opaque quad at the lower left", 8, 8, Color(1, 0, 0, 1)},
        {"above it, the camera's picture", 8, 24, kBlue},
        {"half-transparent white over blue", 40, 8, Color(0.5f, 0.5f, 1, 1)},
        {"red greyed to its luminance", 8, 40, Color(0.299f, 0.299f, 0.299f, 1)},
        {"yellow half filled with black", 40, 40, Color(0.5f, 0.5f, 0, 1)},
        {"right of everything", 60, 60, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectColorNear(frame.At(c.x, c.y), c.expected, 3.0f / 255);
    }
    EXPECT_GE(host->render().Stats().uiQuads, 4);
}

TEST_F(GlUiQuadTest, ChangedTextureIsUploadedAgain) {
    auto texture = std::make_shared<UiTexture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(1, 0, 0, 1));
    texture->Touch();
    RawImage& raw = Rect({0, 0}, {32, 32}).gameObject().AddComponent<RawImage>();
    raw.SetTexture(texture);
    ExpectColorNear(Frame().At(16, 16), Color(1, 0, 0, 1));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(0, 1, 0, 1));
    {
        SCOPED_TRACE("not touched yet: the uploaded copy stands");
        ExpectColorNear(Frame().At(16, 16), Color(1, 0, 0, 1));
    }
    texture->Touch();
    ExpectColorNear(Frame().At(16, 16), Color(0, 1, 0, 1));
}

TEST_F(GlUiQuadTest, FilteringTowardsAClearTexelTakesNoColourFromIt) {
    // Opaque black beside a clear texel that happens to hold white, stretched: half-way between them is
    // black at half opacity; the clear texel's colour must not bleed in.
    auto texture = std::make_shared<UiTexture>(2, 1);
    texture->SetPixel(0, 0, Color::Black());
    texture->SetPixel(1, 0, Color(1, 1, 1, 0));
    texture->Touch();
    Rect({0, 0}, {64, 8}).gameObject().AddComponent<RawImage>().SetTexture(texture);
    ExpectColorNear(Frame().At(32, 4), Color(0, 0, 0.5f, 1), 6.0f / 255);
}

TEST_F(GlUiQuadTest, TextureRowsAndRenderTextureRowsBothShowUpright) {
    // A CPU texture: top row white, bottom row black.
    auto texture = std::make_shared<UiTexture>(1, 2);
    texture->SetPixel(0, 0, Color::White());
    texture->SetPixel(0, 1, Color::Black());
    texture->Touch();
    Rect({0, 0}, {16, 32}).gameObject().AddComponent<RawImage>().SetTexture(texture);

    // A render texture whose camera sees a green quad over the upper half of its view, red below.
    auto target = std::make_shared<RenderTexture>(32, 32);
    auto& rtCamObject = world.scene().CreateObject("Texture Camera");
    rtCamObject.transform().SetPosition({100, 0, -5});
    auto& rtCam = rtCamObject.AddComponent<Camera>();
    rtCam.target = target;
    rtCam.clearColor = Color(1, 0, 0, 1);
    rtCam.orthographic = true;
    rtCam.orthographicSize = 1;
    auto& quad = world.scene().CreateObject("Upper Half");
    quad.transform().SetPosition({100, 0.5f, 0});
    auto material = MakeMaterial("Green", Color(0, 1, 0, 1));
    material->SetUnlit(true);
    quad.AddComponent<MeshRenderer>(Primitives::Quad(2, 1), material);
    Rect({32, 0}, {32, 32}).gameObject().AddComponent<RawImage>().SetRenderTexture(target);

    Bitmap frame = Frame();
    ExpectColorNear(frame.At(8, 28), Color::White());
    ExpectColorNear(frame.At(8, 3), Color::Black());
    ExpectColorNear(frame.At(48, 28), Color(0, 1, 0, 1));
    ExpectColorNear(frame.At(48, 3), Color(1, 0, 0, 1));
}

TEST_F(GlUiQuadTest, UiWithoutAnyCameraDrawsOverBlack) {
    world.scene().Find("Camera")->SetActive(false);
    Plain({0, 0}, {16, 16}, Color(1, 0, 0, 1));
    Bitmap frame = Frame();
    ExpectColorNear(frame.At(8, 8), Color(1, 0, 0, 1));
    ExpectColorNear(frame.At(40, 40), Color::Black());
}

// A picture of the live view: the screen's camera turned to a render texture for one frame, then back, with
// the picture shown on the left half of the screen.
class GlScreenPictureTest : public GlUiQuadTest {
protected:
    void SetUp() override {
        GlUiQuadTest::SetUp();
        camera = world.scene().Find("Camera")->GetComponent<Camera>();
    }
    void ShowPictureOnTheLeft() {
        Rect({0, 0}, {32, 64}).gameObject().AddComponent<RawImage>().SetRenderTexture(shot);
    }
    Color PictureTexel() {
        Bitmap texture;
        EXPECT_TRUE(host->gpu().ReadRenderTexture(shot, texture));
        return texture.At(32, 32);
    }

    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> shot = std::make_shared<RenderTexture>(64, 64);
};

// In a window every frame is shown: the one spent on the texture keeps the last picture rather than flash
// black, and only a camera that stays on a texture leaves the screen black.
TEST_F(GlScreenPictureTest, TheFrameSpentOnTheTextureKeepsTheLastPictureOnTheScreen) {
    ExpectColorNear(Frame().At(48, 32), kBlue);
    camera->clearColor = Color(1, 0, 0, 1);
    camera->target = shot;
    ExpectColorNear(Frame().At(48, 32), kBlue);
    ExpectColorNear(PictureTexel(), Color(1, 0, 0, 1));
    ExpectColorNear(Frame().At(48, 32), Color::Black());

    camera->target = nullptr;
    camera->clearColor = Color(0, 1, 0, 1);
    ShowPictureOnTheLeft();
    Bitmap frame = Frame();
    ExpectColorNear(frame.At(16, 32), Color(1, 0, 0, 1));
    ExpectColorNear(frame.At(48, 32), Color(0, 1, 0, 1));
}

// Headless runs draw the screen only for a screenshot; the texture is filled in the frame it was asked for.
TEST_F(GlScreenPictureTest, ARunThatDoesNotDrawTheScreenStillFillsTheTexture) {
    host->render().drawing = false;
    camera->clearColor = Color(1, 0, 0, 1);
    camera->target = shot;
    host->Frame(1.0f / 60.0f);
    ExpectColorNear(PictureTexel(), Color(1, 0, 0, 1));

    camera->target = nullptr;
    camera->clearColor = Color(0, 1, 0, 1);
    host->Frame(1.0f / 60.0f);
    ShowPictureOnTheLeft();
    host->DrawNow();
    Bitmap frame;
    ASSERT_TRUE(host->ReadFrame(frame));
    ExpectColorNear(frame.At(16, 32), Color(1, 0, 0, 1));
    ExpectColorNear(frame.At(48, 32), Color(0, 1, 0, 1));
}

}  // namespace
