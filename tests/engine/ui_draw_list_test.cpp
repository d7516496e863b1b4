/*
 * Checks what the UI hands to the renderer: a test builds a small widget tree on a 1080 x 1920
 * screen, asks for a draw list and reads the quads, canvas entries and textures in it. Quads come
 * in painting order, so the tests find a widget's quad by its index: lower canvases first, a
 * parent before its children, siblings as they were added. A changed widget shows up in the next
 * list built, with no frame stepped in between. The last test builds twice and compares the lists,
 * because building can itself change the font atlas the quads point into.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/ui/font.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_effect.h"
#include "support/ui_test_world.h"

using namespace Loom;

namespace {

class DrawListTest : public LoomTest::UiWorldTest {
protected:
    // Anchors the box to the middle of its parent, so with no offset it is centred on the parent
    // and boxes of one size cover each other exactly.
    Image& Box(Component& parent, const std::string& name, Vec2 position, Vec2 size = {100, 100}) {
        return MakeRect(parent, name, {0.5f, 0.5f}, position, size).gameObject().AddComponent<Image>();
    }
    // Starts from a new list at every call, so quads of an earlier build can't be counted again.
    UiDrawList Build() {
        UiDrawList list;
        ui.BuildDrawList(list);
        return list;
    }
};

// The canvas with the higher order is made first, so a list in order of creation would fail here.
TEST_F(DrawListTest, CanvasesComeInSortOrderEachBackToFront) {
    Canvas& top = MakeCanvas(3, "Top");
    Canvas& bottom = MakeCanvas(-1, "Bottom");
    Box(top, "T", {0, 0}).SetColor(Color(1, 0, 0));
    Box(bottom, "B1", {0, 0}).SetColor(Color(0, 1, 0));
    Box(bottom, "B2", {0, 0}).SetColor(Color(0, 0, 1));
    UiDrawList list = Build();
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[0].sortOrder, -1);
    EXPECT_EQ(list.canvases[0].count, 2u);
    EXPECT_EQ(list.canvases[1].sortOrder, 3);
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, Color(0, 1, 0));
    EXPECT_EQ(list.quads[1].color, Color(0, 0, 1));
    EXPECT_EQ(list.quads[2].color, Color(1, 0, 0));
    // A 100 x 100 box around the screen centre (540, 960) starts at 540 - 50 = 490 and 960 - 50 =
    // 910.
    EXPECT_EQ(list.quads[2].min, Vec2(490, 910));

    bottom.gameObject().SetActive(false);
    EXPECT_EQ(Build().canvases.size(), 1u);
}

// An effect covers its own object and everything below it until a descendant carries its own. The
// nearer one replaces the outer one, they are not combined: the badge gets 0.25, not 0.8 x 0.25 =
// 0.2.
TEST_F(DrawListTest, GreyOutReachesChildrenAndTheNearestEffectWins) {
    Canvas& canvas = MakeCanvas();
    Image& button = Box(canvas, "Button", {0, 0});
    Image& icon = Box(button, "Icon", {0, 0}, {50, 50});
    Image& badge = Box(icon, "Badge", {0, 0}, {20, 20});
    Image& outside = Box(canvas, "Outside", {300, 0});
    auto& grey = button.gameObject().AddComponent<UiEffect>();
    grey.SetEffectFactor(0.8f);
    auto& own = badge.gameObject().AddComponent<UiEffect>();
    own.SetEffectFactor(0.25f);
    own.SetColorMode(UiColorMode::Fill);
    own.SetColorFactor(0.5f);
    own.SetEffectColor(Color(1, 0, 0));
    (void)icon;
    (void)outside;

    UiDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 4u);
    // The quads come depth first: button, icon, badge, then outside. The icon has no effect of its
    // own and takes the button's.
    EXPECT_FLOAT_EQ(list.quads[0].effect.grey, 0.8f);
    EXPECT_FLOAT_EQ(list.quads[1].effect.grey, 0.8f);
    EXPECT_FLOAT_EQ(list.quads[2].effect.grey, 0.25f);
    EXPECT_EQ(list.quads[2].effect.colorMode, UiColorMode::Fill);
    EXPECT_EQ(list.quads[3].effect, UiEffectParams{});

    // A disabled effect counts as absent, so the button's quad goes back to the default
    // parameters.
    grey.SetEnabled(false);
    EXPECT_EQ(Build().quads[0].effect, UiEffectParams{});

    // The quad shader: 0.8 grey leaves a fifth of the colour; fill mixes in the effect colour.
    Color c = ApplyUiEffect(Color(1, 0, 0), {0.8f, UiColorMode::Multiply, 1, Color::White()});
    // Pure red is 1 apart from green; at 0.8 grey 1 - 0.8 = 0.2 of that distance is left, whatever
    // weights the grey is made with. Green and blue both started at 0 and must stay equal.
    EXPECT_NEAR(c.r - c.g, 0.2f, 1e-5f);
    EXPECT_NEAR(c.g, c.b, 1e-6f);
    Color f = ApplyUiEffect(Color(0, 0, 1), {0, UiColorMode::Fill, 0.5f, Color(1, 0, 0)});
    EXPECT_EQ(f, Color(0.5f, 0, 0.5f));
}

// A fill of 0.25 leaves 400 x 0.25 = 100 pixels of the bar. The texture coordinates must be cut by
// the same share, or the whole picture would be squeezed into the shorter bar.
TEST_F(DrawListTest, FillCutsFromTheRightAndOpacityReachesTheQuad) {
    Canvas& canvas = MakeCanvas();
    Image& bar = Box(canvas, "Bar", {0, 0}, {400, 40});
    bar.SetSprite(*ui.Sprites()->Find(Pegloom::UiIcons::kPanel));
    Sprite s = bar.GetSprite();
    bar.SetFillAmount(0.25f);
    bar.SetAlpha(0.5f);
    UiDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& q = list.quads[0];
    EXPECT_FLOAT_EQ(q.max.x - q.min.x, 100);
    EXPECT_FLOAT_EQ(q.color.a, 0.5f);
    // The coordinate of the sprite's right edge, which an uncut quad would reach; the quad's left
    // edge stays where the sprite begins.
    Vec2 full = s.Uv(static_cast<float>(s.width), 0);
    EXPECT_NEAR(q.uvBottomRight.x - q.uvTopLeft.x, (full.x - q.uvTopLeft.x) * 0.25f, 1e-6f);
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0], ui.Sprites()->Texture().get());

    // A quad that would show nothing is left out of the list altogether, whether its width or its
    // opacity is zero.
    bar.SetFillAmount(0);
    EXPECT_TRUE(Build().quads.empty());
    // The fill goes back to full first, so that the opacity alone explains the second empty list.
    bar.SetFillAmount(1);
    bar.SetAlpha(0);
    EXPECT_TRUE(Build().quads.empty());
}

TEST_F(DrawListTest, SlicedSpriteKeepsItsCornersAtAnySize) {
    Canvas& canvas = MakeCanvas();
    Image& panel = Box(canvas, "Panel", {0, 0}, {500, 200});
    panel.SetSprite(*ui.Sprites()->Find(Pegloom::UiIcons::kPanel));  // 96 x 96, borders of 40
    panel.SetType(ImageType::Sliced);
    UiDrawList list = Build();
    // Three columns by three rows, listed from the lower left, which puts the middle piece at
    // index 4.
    ASSERT_EQ(list.quads.size(), 9u);
    const UiQuad& corner = list.quads[0];  // lower left
    // The panel starts at 540 - 250 = 290 and 960 - 100 = 860, and its corner keeps the border's
    // 40 pixels. The middle gets the rest: 500 - 80 = 420 by 200 - 80 = 120.
    EXPECT_EQ(corner.min, Vec2(290, 860));
    EXPECT_EQ(corner.max, Vec2(330, 900));
    const UiQuad& middle = list.quads[4];
    EXPECT_EQ(middle.max - middle.min, Vec2(420, 120));

    // Smaller than its borders: they shrink and still meet.
    panel.GetRectTransform()->SetSizeDelta({40, 40});
    list = Build();
    // Two borders of 40 don't fit into 40 pixels, so both shrink to 20. The middle row and column
    // are then empty and give no quads, which leaves the four corners.
    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_EQ(list.quads[0].max - list.quads[0].min, Vec2(20, 20));
}

TEST_F(DrawListTest, RawImageShowsItsTextureOrRenderTexture) {
    Canvas& canvas = MakeCanvas();
    auto& rt = MakeRect(canvas, "Preview", {0.5f, 0.5f}, {0, 0}, {300, 300});
    RawImage& raw = rt.gameObject().AddComponent<RawImage>();
    auto target = std::make_shared<RenderTexture>(256, 256);
    raw.SetRenderTexture(target);
    raw.SetAlpha(0.75f);
    UiDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].renderTexture, target.get());
    EXPECT_EQ(list.quads[0].texture, nullptr);
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.75f);

    auto picture = std::make_shared<UiTexture>(4, 4);
    // The last source set wins: giving a plain texture must also drop the render texture, as a
    // quad shows one or the other.
    raw.SetTexture(picture);
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    list = Build();
    EXPECT_EQ(list.quads[0].renderTexture, nullptr);
    EXPECT_EQ(list.quads[0].texture, picture.get());
    // The rectangle starts at u = 0.5 and is 0.5 wide, which selects the right half of the
    // picture.
    EXPECT_EQ(list.quads[0].uvTopLeft, Vec2(0.5f, 0));
}

// Growing the atlas changes what a coordinate stands for, so quads written before the growth would
// point at the wrong place. The second build finds its glyphs already there and serves as the
// reference for the first.
TEST_F(DrawListTest, GlyphsRasterisedWhileBuildingNeverLeaveStaleCoordinates) {
    Canvas& canvas = MakeCanvas();
    // Many sizes of many glyphs make the font atlas grow in the middle of the build.
    std::string text;
    for (char c = '!'; c <= '~'; ++c) text += c;
    for (int i = 0; i < 6; ++i) {
        auto& rt = MakeRect(canvas, "L", {0.5f, 0.5f}, {0, 0}, {2000, 300});
        Label& label = rt.gameObject().AddComponent<Label>();
        // Sizes run from 40 to 100 in steps of 12, so no label can reuse the glyphs of another.
        label.SetFontSize(40.0f + 12.0f * i);
        label.SetText(text);
    }
    // Read before the build, so that the growth is known to have happened during it. Without
    // growth the comparison below would prove nothing.
    int before = ui.DefaultFont()->Atlas()->Height();
    LogCapture log;
    UiDrawList first = Build();
    EXPECT_TRUE(log.Lines().empty()) << "the atlas was not meant to fill up";
    ASSERT_GT(ui.DefaultFont()->Atlas()->Height(), before) << "the atlas was meant to grow";
    UiDrawList second = Build();
    ASSERT_EQ(first.quads.size(), second.quads.size());
    for (std::size_t i = 0; i < first.quads.size(); ++i) {
        ASSERT_EQ(first.quads[i].uvTopLeft, second.quads[i].uvTopLeft) << i;
        ASSERT_EQ(first.quads[i].uvBottomRight, second.quads[i].uvBottomRight) << i;
    }
}

}  // namespace
