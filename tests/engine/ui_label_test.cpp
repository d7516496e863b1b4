/*
 * Checks how text becomes lines of glyphs and icons, from parsing the markup to the quads on
 * screen. A label's string is split into characters and sprites, laid out in the label's rectangle
 * with the chosen font, alignment and wrapping, and then drawn through the draw list. Most tests
 * stop at the layout, whose positions are relative to the pivot, and one goes on to the screen.
 * The markup cases call the parser directly and need no world, while the font test makes its own
 * world to watch the fallback and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_draw_context.h"
#include "support/ui_test_world.h"

using namespace Loom;

namespace {

class LabelTest : public LoomTest::UiWorldTest {
protected:
    void SetUp() override {
        LoomTest::UiWorldTest::SetUp();
        // A failed assertion here also skips the test body, which would otherwise run without a
        // canvas.
        ASSERT_TRUE(ui.DefaultFont()) << "content/fonts/DejaVuSans.ttf is missing";
        canvas = &MakeCanvas();
    }
    Label& MakeLabel(const std::string& text, Vec2 size = {600, 100}, float fontSize = 48) {
        auto& rt = MakeRect(*canvas, "Label", {0.5f, 0.5f}, {0, 0}, size);
        Label& label = rt.gameObject().AddComponent<Label>();
        label.SetFontSize(fontSize);
        label.SetText(text);
        return label;
    }
    // Turns a layout back into a string to compare. Items without width, such as a space lost at a
    // line break, are left out. Characters are cut to one byte, so this suits plain ASCII texts.
    static std::string Visible(const TextLayout& layout) {
        std::string s;
        for (const auto& item : layout.Items()) {
            if (item.sprite) {
                s += '@';
            } else if (item.c && item.box.width > 0) {
                s += static_cast<char>(item.c);
            }
        }
        return s;
    }
    Canvas* canvas = nullptr;
};

TEST_F(LabelTest, CoinTagDrawsTheIconThenTheDigitsAndWidthGrowsWithThem) {
    const std::string tag = "<sprite=\"icon_coin\" index=0>";
    Label& label = MakeLabel(tag + "150");
    const auto& items = label.Layout().Items();
    // The whole tag becomes a single item, followed by one for each of the three digits.
    ASSERT_EQ(items.size(), 4u);
    ASSERT_TRUE(items[0].sprite);
    EXPECT_EQ(items[0].image.texture, ui.Sprites()->Texture());
    const Font& font = *label.GetFont();
    // The icon stands on the text's line: as tall as ascent to descent.
    EXPECT_NEAR(items[0].box.height, font.Ascent(48) - font.Descent(48), 1e-3f);
    // The descent is negative, below the line the pen stands on. Subtracting it above makes the
    // icon taller than the ascent, and adding it here puts the icon's lower edge under the line.
    EXPECT_NEAR(items[0].box.y, items[1].pen.y + font.Descent(48), 1e-3f);
    float previousRight = items[0].box.x + items[0].box.width;
    for (std::size_t i = 1; i < 4; ++i) {
        // The icon takes item 0, so the digits are shifted by one: item 1 is '1'.
        EXPECT_EQ(items[i].c, U"150"[i - 1]);
        EXPECT_GE(items[i].pen.x, previousRight - 1e-3f) << i;
        previousRight = items[i].pen.x + items[i].box.width;
    }

    float widths[3];
    const char* amounts[3] = {"7", "150", "25000"};
    for (int i = 0; i < 3; ++i) {
        label.SetText(tag + amounts[i]);
        widths[i] = label.PreferredWidth();
    }
    // One, three and five digits: each longer amount has to be strictly wider.
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    EXPECT_GT(widths[0], items[0].box.width);  // the icon counts too
}

TEST_F(LabelTest, CentredTextIsCentredInItsRectangle) {
    Label& label = MakeLabel("<sprite=\"icon_coin\" index=0>40");
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    const TextLayout& layout = label.Layout();
    float left = layout.Items().front().box.x;
    const auto& last = layout.Items().back();
    float right = last.box.x + last.box.width;
    // Edges at equal distances from the pivot cancel out, for example -60 and 60, so the sum is
    // zero without knowing the text's width.
    EXPECT_NEAR(left + right, 0, 1e-3f);  // pivot in the middle: -300 .. 300
    label.SetAlignment(HorizontalAlign::Right, VerticalAlign::Top);
    const auto& end = label.Layout().Items().back();
    // The rectangle is 600 x 100 around the pivot, so its right edge is at 300 and its top at 50.
    EXPECT_NEAR(end.box.x + end.box.width, 300, 1e-3f);
    EXPECT_NEAR(end.box.y + end.box.height, 50, 1e-3f);
}

// The pivot is in the middle of a rectangle 330 wide, so no item may end beyond 330 / 2 = 165.
TEST_F(LabelTest, WrapBreaksAtSpacesAndNeverWiderThanTheRectangle) {
    Label& label = MakeLabel("Accuracy: 100% well done", {330, 400});
    // Wrapping is off at first, and the text stays on one line whatever its width.
    EXPECT_EQ(label.Layout().LineCount(), 1);
    label.SetWrap(true);
    const TextLayout& layout = label.Layout();
    EXPECT_GT(layout.LineCount(), 1);
    EXPECT_LE(layout.Width(), 330.0f);
    // Each break swallows its space: it takes no room at either line's end.
    std::string visible = Visible(layout);
    // The text has three spaces and every break uses up one: two lines leave 3 - 1 = 2. The call
    // also removes the spaces it counts, which the next comparison relies on.
    EXPECT_EQ(static_cast<int>(std::erase(visible, ' ')), 3 - (layout.LineCount() - 1));
    EXPECT_EQ(visible, "Accuracy:100%welldone");
    for (const auto& item : layout.Items()) {
        if (item.box.width > 0) {
            EXPECT_LE(item.box.x + item.box.width, 165.0f + 1e-3f);
        }
    }

    // One word wider than the line is broken where it overflows rather than spilling out.
    label.SetText("Supercalifragilistic");
    // Wrapping is still on from above. With no space to break at, the word has to be split between
    // two letters.
    EXPECT_GT(label.Layout().LineCount(), 1);
    EXPECT_LE(label.Layout().Width(), 330.0f);
}

TEST_F(LabelTest, NewlinesStartLinesAndEmptyTextIsEmpty) {
    Label& label = MakeLabel("one\ntwo\r\nthree");
    // The carriage return and newline together end one line, not two, and neither shows up as a
    // visible character.
    EXPECT_EQ(label.Layout().LineCount(), 3);
    EXPECT_EQ(Visible(label.Layout()), "onetwothree");
    label.SetText("");
    // An empty text has no lines at all, rather than a single empty one.
    EXPECT_EQ(label.Layout().LineCount(), 0);
    EXPECT_EQ(label.PreferredWidth(), 0);
}

TEST_F(LabelTest, GlyphQuadsFollowThePunchScaleAboutThePivot) {
    Label& label = MakeLabel("88");
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    // The smallest rectangle around the quads of a fresh draw list, in screen pixels. The start
    // values lie far outside the screen so that the first quad replaces them; with no quads the
    // width comes out hugely negative, which the check on the plain width catches.
    auto bounds = [&] {
        UiDrawList list;
        ui.BuildDrawList(list);
        Rect r{1e9f, 1e9f, 0, 0};
        float x1 = -1e9f, y1 = -1e9f;
        for (const UiQuad& q : list.quads) {
            r.x = std::min(r.x, q.min.x);
            r.y = std::min(r.y, q.min.y);
            x1 = std::max(x1, q.max.x);
            y1 = std::max(y1, q.max.y);
        }
        return Rect{r.x, r.y, x1 - r.x, y1 - r.y};
    };
    Rect plain = bounds();
    ASSERT_GT(plain.width, 0);
    label.transform().SetLocalScale({1.2f, 1.2f, 1});
    Rect punched = bounds();
    EXPECT_NEAR(punched.width, plain.width * 1.2f, 0.05f);
    // The text is centred on the pivot, so scaling widens it equally to both sides and its middle
    // stays put.
    EXPECT_NEAR(punched.x + punched.width / 2, plain.x + plain.width / 2, 0.05f);
}

TEST_F(LabelTest, MissingSpriteLeavesTheRestOfTheText) {
    LogCapture log;
    Label& label = MakeLabel("<sprite=\"icon_nothing\" index=0>12<sprite=\"icon_coin\" index=3>");
    EXPECT_EQ(Visible(label.Layout()), "12");
    // Two separate failures, each reported once: a name that doesn't exist, and an index the coin
    // icon doesn't have.
    EXPECT_EQ(log.Lines().size(), 2u);
}

struct MarkupCase {
    const char* text;
    std::u32string expected;  // '@' for a sprite
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

// A tag that breaks the syntax in any of the ways below is not dropped but comes out as the very
// characters typed, so a mistake stays visible in the text.
TEST_P(Markup, OnlyWellFormedSpriteTagsBecomeSprites) {
    std::vector<RichItem> items;
    RichText::Parse(GetParam().text, items);
    std::u32string got;
    for (const auto& i : items) got += i.kind == RichItem::Kind::Sprite ? U'@' : i.c;
    EXPECT_EQ(got, GetParam().expected);
}

// In the byte cases, a stray byte and a cut-off one give a replacement character each, while a
// sequence of full length that spells a forbidden value gives one for the whole: two bytes for the
// slash, three for the surrogate.
INSTANTIATE_TEST_SUITE_P(
    Texts, Markup,
    ::testing::Values(MarkupCase{"<sprite=\"icon_coin\" index=0>150", U"@150"},
                      MarkupCase{"<sprite=\"icon_coin\">7", U"@7"},
                      MarkupCase{"<sprite = \"a\"  index = 2 >x", U"@x"},
                      MarkupCase{"<sprite=\"icon_coin\" index=0", U"<sprite=\"icon_coin\" index=0"},
                      MarkupCase{"<sprite=icon_coin>", U"<sprite=icon_coin>"},
                      MarkupCase{"<sprite=\"\" index=0>", U"<sprite=\"\" index=0>"},
                      MarkupCase{"<sprite=\"a\" index=>", U"<sprite=\"a\" index=>"},
                      MarkupCase{"<sprite=\"a", U"<sprite=\"a"}, MarkupCase{"<b>1</b>", U"<b>1</b>"},
                      MarkupCase{"a<", U"a<"}, MarkupCase{"caf\xc3\xa9 \xe2\x82\xac", U"caf\u00e9 \u20ac"},
                      MarkupCase{"\xff\xc3", U"\uFFFD\uFFFD"},  // stray and cut-off bytes
                      MarkupCase{"\xc0\xafx", U"\uFFFDx"},      // an overlong slash
                      MarkupCase{"\xed\xa0\x80x", U"\uFFFDx"}   // a surrogate
                      ));

TEST(FontFiles, UnreadableFontsAreRefusedAndLabelsFallBackToTheDefault) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromBytes({1, 2, 3}), nullptr);
    // Long enough to hold some header, unlike the three bytes before, but all zeros describe no
    // font.
    EXPECT_EQ(Font::FromBytes(std::vector<std::uint8_t>(64, 0)), nullptr);

    World world;
    LogCapture log;
    auto& canvas = world.scene().CreateObject("Canvas").AddComponent<Canvas>();
    auto& label =
        RectTransform::Create(world.scene(), "L", &canvas.transform()).gameObject().AddComponent<Label>();
    EXPECT_EQ(UiSystem::Of(world).LoadFont("NoSuchFont.ttf"), nullptr);
    EXPECT_EQ(UiSystem::Of(world).LoadFont("NoSuchFont.ttf"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);  // said once, not at every ask
    // Clearing the font is allowed: the label then reports and uses the default one, and the five
    // letters are still laid out.
    label.SetFont(nullptr);
    label.SetText("hello");
    EXPECT_EQ(label.GetFont(), UiSystem::Of(world).DefaultFont());
    EXPECT_EQ(label.Layout().Items().size(), 5u);
}

}  // namespace
