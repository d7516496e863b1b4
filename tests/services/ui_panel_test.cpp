// Draws a test panel through the draw list and the CPU rasteriser: a rounded panel, a coin label, an
// enabled and a greyed button, a bonus bar and the icon row. The picture is written as a PNG (to
// PEGLOOM_UI_PNG_DIR when set) for people to look at; the checks read pixels where things must be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/ui/raw_image.h"
#include "engine/ui/ui_effect.h"
#include "services/animated_button.h"
#include "support/temp_folder.h"
#include "support/ui_raster.h"
#include "support/ui_test_world.h"

using namespace Loom;
using Pegloom::AnimatedButton;
using Pegloom::UiIcons;

namespace {

// The raster and the screen share this size, so a screen position can be used directly as a pixel
// index.
constexpr int kW = 720, kH = 1280;

// The gap between the strongest and weakest channel: 0 for any grey, black or white, near 1 for a
// vivid colour. The bar's 0xff9f1c gives 1 - 0.11 = 0.89.
float Saturation(Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo;
}

class UiPanelTest : public LoomTest::UiWorldTest {
protected:
    // The base set-up goes first, then the screen gets its size before any test builds a canvas on
    // it. A missing font is a fatal failure here, so googletest skips the test body and no label
    // is laid out with a null font.
    void SetUp() override {
        LoomTest::UiWorldTest::SetUp();
        world.screen().SetSize(kW, kH);
        bold = ui.LoadFont("DejaVuSans-Bold.ttf");
        ASSERT_TRUE(bold) << "content/fonts/DejaVuSans-Bold.ttf is missing";
    }

    // The lookup result is dereferenced unchecked, so the sprite name must be in the atlas. The
    // image is returned so that callers can go on to set the corner scale or the fill.
    Image& SlicedImage(RectTransform& rt, const char* sprite, Color tint) {
        Image& img = rt.gameObject().AddComponent<Image>();
        img.SetSprite(*ui.Sprites()->Find(sprite));
        img.SetType(ImageType::Sliced);
        img.SetColor(tint);
        return img;
    }
    // Sets only the font, text, colour and alignment; callers place the label afterwards through
    // its RectTransform.
    Label& Text(RectTransform& parent, const std::string& text, float size, Color color) {
        auto& rt = RectTransform::Create(scene, "Label", &parent.transform());
        Label& label = rt.gameObject().AddComponent<Label>();
        label.SetFont(bold);
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(color);
        label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        return label;
    }
    Button& BigButton(RectTransform& parent, const std::string& text, float y, const char* icon) {
        auto& rt = MakeRect(parent, text, {0.5f, 0.5f}, {0, y}, {620, 150});
        SlicedImage(rt, UiIcons::kBackgroundShiny, Color::White());
        Button& b = rt.gameObject().AddComponent<Button>();
        Label& label = Text(rt, text, 58, Color::White());
        label.GetRectTransform()->SetSizeDelta({0, -20});
        // With an icon the text moves 40 units right, leaving room for the mark on the left.
        label.GetRectTransform()->SetAnchoredPosition({icon ? 40.0f : 0.0f, 6});
        if (icon) {
            auto& mark = MakeRect(rt, "Mark", {0, 0.5f}, {110, 6}, {96, 96});
            mark.gameObject().AddComponent<Image>().SetSprite(*ui.Sprites()->Find(icon));
        }
        return b;
    }

    std::shared_ptr<Font> bold;
};

TEST_F(UiPanelTest, TestPanelLooksRight) {
    Canvas& canvas = MakeCanvas();
    auto& root = *canvas.gameObject().GetComponent<RectTransform>();
    auto& backdrop = RectTransform::Create(scene, "Backdrop", &canvas.transform());
    backdrop.gameObject().AddComponent<Image>().SetColor(Color::Hex(0xf4efe6));

    // Same size as the panel but 14 units lower, so only a strip below the panel's bottom edge is
    // left uncovered by it.
    auto& shadow = MakeRect(root, "Shadow", {0.5f, 0.5f}, {0, -14}, {940, 1240});
    SlicedImage(shadow, UiIcons::kPanel, Color(0.35f, 0.22f, 0.1f, 0.25f));
    auto& panel = MakeRect(root, "Panel", {0.5f, 0.5f}, {0, 0}, {940, 1240});
    SlicedImage(panel, UiIcons::kPanel, Color::Hex(0xfffaf0));

    Label& title = Text(panel, "Well done!", 84, Color::Hex(0x6b4226));
    // Anchored to both top corners, so the line follows the panel's width. It runs from 40 to 150
    // units below the top edge; the coin line follows from 170 to 300.
    title.GetRectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 110});
    Label& coins = Text(panel, "<sprite=\"icon_coin\" index=0>150", 96, Color::Hex(0x6b4226));
    coins.GetRectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {0, 130});

    auto& barBack = MakeRect(panel, "BarBack", {0.5f, 1}, {0, -360}, {700, 56});
    SlicedImage(barBack, UiIcons::kPanel, Color::Hex(0xe6d9c3)).SetPixelsPerUnitMultiplier(1.4f);
    // Exactly as large as its back, so the back's colour shows only where the fill stops: at 0.6
    // that is after 420 of 700 units.
    auto& bar = MakeRect(barBack, "Bar", {0.5f, 0.5f}, {0, 0}, {700, 56});
    Image& fill = SlicedImage(bar, UiIcons::kPanel, Color::Hex(0xff9f1c));
    fill.SetPixelsPerUnitMultiplier(1.4f);
    fill.SetFillAmount(0.6f);

    Button& collect = BigButton(panel, "Collect", 80, nullptr);
    Button& doubled = BigButton(panel, "x2", -100, UiIcons::kVideo);
    auto& animated = doubled.gameObject().AddComponent<AnimatedButton>();  // starts disabled and grey
    (void)animated;

    const char* icons[] = {UiIcons::kSettings, UiIcons::kSound,     UiIcons::kVibration, UiIcons::kPrivacy,
                           UiIcons::kUndo,     UiIcons::kArrowLeft, UiIcons::kArrowRight};
    for (int i = 0; i < 7; ++i) {
        // Seven backs at a pitch of 120 run from -360 to 360, centred on the panel, with 16 units
        // between neighbours.
        auto& back = MakeRect(panel, icons[i], {0.5f, 0}, {-360.0f + 120.0f * i, 110}, {104, 104});
        SlicedImage(back, UiIcons::kPanel, Color::Hex(0x4aa3df)).SetPixelsPerUnitMultiplier(1.6f);
        auto& icon = MakeRect(back, "Icon", {0.5f, 0.5f}, {0, 0}, {76, 76});
        icon.gameObject().AddComponent<Image>().SetSprite(*ui.Sprites()->Find(icons[i]));
    }
    // The buy button as the level selection shows it when the coins do not reach the price.
    auto& buy = MakeRect(panel, "Buy", {0.5f, 0.5f}, {0, -280}, {620, 150});
    // Uses the disabled sprite directly, without an AnimatedButton. No check below reads this
    // button or the icon row; they are there for the picture.
    SlicedImage(buy, UiIcons::kBackgroundDisabled, Color::White());
    Text(buy, "<sprite=\"icon_coin\" index=0>250", 64, Color::White())
        .GetRectTransform()
        ->SetAnchoredPosition({0, 6});

    // One frame runs before the draw list is built, so that the components have had their update
    // when the picture is taken.
    Step();
    UiDrawList list;
    ui.BuildDrawList(list);
    // A check point that nothing was drawn on reads as this dark grey, 0.125 in each channel,
    // which fails the gold, green and filled-bar checks.
    LoomTest::UiRaster raster(kW, kH, Color::Hex(0x202020));
    raster.Draw(list);
    const char* dir = std::getenv("PEGLOOM_UI_PNG_DIR");
    LoomTest::TempFolder folder;
    std::string path = (dir ? std::string(dir) : folder.Path()) + "/ui_test_panel.png";
    EXPECT_TRUE(raster.WritePng(path)) << path;
    if (dir)
        LoomTest::UiRaster::WriteTexturePng(*ui.Sprites()->Texture(),
                                            std::string(dir) + "/ui_sprite_atlas.png");

    // The coin comes first on its line and is golden in the middle.
    const auto& items = coins.Layout().Items();
    // One item for the coin and one for each digit of 150. Both assertions are fatal because
    // items[0] is read next.
    ASSERT_EQ(items.size(), 4u);
    ASSERT_TRUE(items[0].sprite);
    Rect coinScreen = coins.GetRectTransform()->ScreenRect();
    float s = canvas.ScaleFactor();
    Vec3 coinCentre = coins.transform().TransformPoint(
        {items[0].box.x + items[0].box.width * 0.5f, items[0].box.y + items[0].box.height * 0.5f, 0});
    Color gold = raster.At(static_cast<int>(coinCentre.x), static_cast<int>(coinCentre.y));
    EXPECT_GT(gold.r, 0.8f);
    // Red alone would also pass on the cream panel, 0xfffaf0, whose red is 1; its red is only 0.06
    // above its blue, so this line tells the two apart.
    EXPECT_GT(gold.r, gold.b + 0.3f);
    EXPECT_GT(coinScreen.width, 0 * s);

    // The enabled button is green; the greyed one has almost no colour left.
    Vec2 onPoint = Centre(*collect.gameObject().GetComponent<RectTransform>()) + Vec2{-200 * s, 0};
    // Sampled right of the centre because the video mark sits near the left edge; the enabled
    // button has no mark and is sampled on the left, beside its text.
    Vec2 offPoint = Centre(*doubled.gameObject().GetComponent<RectTransform>()) + Vec2{200 * s, 0};
    Color on = raster.At(static_cast<int>(onPoint.x), static_cast<int>(onPoint.y));
    Color off = raster.At(static_cast<int>(offPoint.x), static_cast<int>(offPoint.y));
    EXPECT_GT(on.g, on.r + 0.15f);
    // Relative to the enabled button, so the limit follows the artwork's own green instead of a
    // fixed value.
    EXPECT_LT(Saturation(off), 0.5f * Saturation(on));

    // The bar is filled over 60 % of its width.
    Rect barRect = bar.ScreenRect();
    float midY = barRect.y + barRect.height * 0.5f;
    // The samples at 50 % and 80 % lie on either side of the 60 % edge, well away from it. Red
    // minus blue is 0.89 for the fill's tint and 0.14 for the back's, so the limits of 0.5 and
    // 0.25 separate them.
    Color filled = raster.At(static_cast<int>(barRect.x + barRect.width * 0.5f), static_cast<int>(midY));
    Color empty = raster.At(static_cast<int>(barRect.x + barRect.width * 0.8f), static_cast<int>(midY));
    EXPECT_GT(filled.r - filled.b, 0.5f);
    EXPECT_LT(empty.r - empty.b, 0.25f);
}

}  // namespace
