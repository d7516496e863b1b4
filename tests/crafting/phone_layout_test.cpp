/*
 * Plays one stage on a simulated phone screen for each screen size, inset, level and banner
 * combination, then checks the resulting layout in screen pixels and dp. Set-up sizes the screen
 * first, starts the stage on the beads screen and waits for things to settle; the tests only
 * measure after that. World-space things such as box hit areas and picture cells are projected
 * through the camera to rectangles, so they can be compared with the HUD's buttons and the
 * rectangles of the stage layout. Screen y grows upwards, so a banner at the foot raises the lower
 * edge of the usable area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "crafting/box_row_layout.h"
#include "crafting/stage_layout.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "services/top_menu.h"
#include "support/crafting_world.h"

using Loom::Rect;
using Loom::Vec2;
using Loom::Vec3;

namespace {

struct PhoneCase {
    const char* name;
    int width, height;
    Loom::SafeAreaInsets insets;
    std::string level;  // a shipped level, or "" for a 32 x 32 board of seven colours
    float banner = 0;   // pixels a banner advert covers at the safe area's foot
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of PhoneCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const PhoneCase& c, std::ostream* os) {
    *os << c.name;
}

// The slack forgives rounding by half a pixel on each side: with the outer edge at y 60, an inner
// edge at 59.6 passes and one at 59.4 fails.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// How far apart two rectangles are (0 when they touch or overlap), and whether they overlap.
float Gap(const Rect& a, const Rect& b) {
    // At most one of the two differences is positive on an axis, and the 0 covers rectangles that
    // share a span there. The larger axis gap is returned, not the diagonal: 4 across and 3 up
    // gives 4, not 5.
    float dx = std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
    float dy = std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    return std::max(dx, dy);
}
// Rectangles must share more than half a pixel on both axes to count, so neighbours that merely
// touch, or meet with a rounding error, do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
           b.y < a.y + a.height - 0.5f;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// One stage played on the beads screen of the installed game, on a phone's screen, looked at once the
// boxes have slid in and the camera has framed the board.
class PhoneLayoutTest : public LoomTest::CraftingWorldTest, public ::testing::WithParamInterface<PhoneCase> {
protected:
    // Not owned: it points into the levels list or at the fixture's own `level`.
    const Pegloom::Levels::Config::LevelConfig* played = nullptr;

    void SetUp() override {
        CraftingWorldTest::SetUp();
        const PhoneCase& c = GetParam();
        // Size, insets and banner are all set before the stage starts, and two frames run with
        // them, so the stage is laid out for this phone from the beginning.
        world.screen().SetSize(c.width, c.height);
        world.screen().SetSafeAreaInsets(c.insets);
        world.screen().SetCoveredFoot(c.banner);
        Step(2);
        played = c.level.empty() ? &BigBoard() : Get<Pegloom::Levels::LevelsList>().GetLevel(c.level);
        ASSERT_NE(played, nullptr);
        beadsScreen->StartSingleStage(*played, 0);
        ASSERT_TRUE(frames.StepUntil([&] { return tweezers->IsPlacing(); }, 500));
        // The tests project live transforms, so measuring sooner could catch boxes or camera still
        // moving.
        StepSeconds(4);
    }

    const Pegloom::Levels::Config::LevelConfig& BigBoard() {
        std::vector<Loom::MaterialPtr> palette;
        // The multiples run from 0x000000 to 0xc12180, so the seven colours are distinct and stay
        // within 24 bits.
        for (unsigned i = 0; i < 7; ++i)
            palette.push_back(Loom::MakeMaterial("C", Loom::Color::Hex(0x203040 * i)));
        Pegloom::Common::ColorsMatrix pixels(32, 32);
        // Every cell gets a colour, so the picture fills the whole grid, and side-by-side cells
        // always differ: (3, 5) gets 8 % 7 = 1, (3, 6) gets 2.
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 32; ++c) pixels(r, c) = (r + c) % 7;
        std::vector<Pegloom::Levels::Config::LevelStage> stages;
        stages.emplace_back(std::vector<int>{0, 1, 2, 3, 4, 5, 6}, pixels,
                            Pegloom::Levels::Config::LevelStage::Flags{});
        // Kept in the fixture's member because the returned reference, and `played` after it, must
        // outlive this call.
        level = std::make_unique<Pegloom::Levels::Config::LevelConfig>(
            "Big", Pegloom::Common::CollectionType::Fridge, palette, std::move(stages), settings);
        return *level;
    }

    // Built anew from the screen on each call, so it follows whatever size and insets are set at
    // that moment.
    Pegloom::StageLayout Layout() { return Pegloom::StageLayout(world.screen()); }
    float Dp(float px) { return px / Layout().PixelsPerDp(); }

    Rect Projected(const std::vector<Vec3>& corners) const {
        // The start values are inverted so that the first point replaces them all. `corners` must
        // not be empty, or the result has a negative size.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec3 p : corners) {
            Vec3 s = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The hit area's face towards the camera, on the screen.
    Rect HitArea(const Pegloom::BeadBox& box) const {
        Loom::Transform* area = box.transform().Find(Pegloom::BeadBox::kHitAreaName);
        auto* collider = area->gameObject().GetComponent<Loom::BoxCollider>();
        Vec3 h = collider->Size() * 0.5f, c = collider->Center();
        // The collider's size and centre are local, so the matrix brings in the box's own scale
        // and place in the camera's row before projecting.
        const Loom::Mat4& m = area->LocalToWorld();
        return Projected(
            {m.MultiplyPoint(c + Vec3{-h.x, -h.y, -h.z}), m.MultiplyPoint(c + Vec3{h.x, -h.y, -h.z}),
             m.MultiplyPoint(c + Vec3{-h.x, h.y, -h.z}), m.MultiplyPoint(c + Vec3{h.x, h.y, -h.z})});
    }
    // Every cell of the picture, whole.
    Rect Picture() const {
        const auto& pixels = beadsScreen->Stage()->Pixels();
        // A cell's position is its middle. Projecting middles alone would miss half a bead cut off
        // at the picture's border.
        float half = settings->BeadSize() * 0.5f;
        std::vector<Vec3> corners;
        for (int r = pixels.GetFirstOpaqueRow(); r <= pixels.GetLastOpaqueRow(); ++r)
            for (int c = pixels.GetFirstOpaqueColumn(); c <= pixels.GetLastOpaqueColumn(); ++c) {
                Vec3 p = beadsScreen->BeadFieldMatrix()(r, c)->transform().Position();
                for (float dx : {-half, half})
                    for (float dz : {-half, half}) corners.push_back(p + Vec3{dx, 0, dz});
            }
        return Projected(corners);
    }
    Rect ButtonRect(Loom::Component& button) const {
        return button.gameObject().GetComponent<Loom::RectTransform>()->ScreenRect();
    }
};

TEST_P(PhoneLayoutTest, BoxesAreFingerWideAndMeet) {
    const auto& boxes = tweezers->Boxes();
    int n = static_cast<int>(boxes.size());
    ASSERT_GT(n, 0);
    Rect safe = world.screen().SafeArea();
    // Above the banner, where there is one.
    safe.y += GetParam().banner, safe.height -= GetParam().banner;
    // With more boxes than fit at the minimum width, only the width check is dropped; height, safe
    // area and shared borders are still checked.
    bool roomy = n <= Pegloom::BoxRowLayout::MostBoxes(Dp(safe.width));
    for (int i = 0; i < n; ++i) {
        Rect area = HitArea(*boxes[static_cast<std::size_t>(i)]);
        SCOPED_TRACE("box " + std::to_string(i) + " " + Describe(area));
        if (roomy) {
            EXPECT_GE(Dp(area.width), Pegloom::BoxRowLayout::kMinBoxDp - 0.01f);
        }
        EXPECT_GE(Dp(area.height), Pegloom::BoxRowLayout::kMinBoxDp - 0.01f);
        EXPECT_TRUE(Inside(area, safe));
        if (i > 0) {
            Rect left = HitArea(*boxes[static_cast<std::size_t>(i - 1)]);
            EXPECT_NEAR(left.x + left.width, area.x, 0.5f) << "no gap and no overlap";
        }
    }
    // A tap anywhere along the row lands on the box whose share it is in.
    Rect row = Layout().BoxRow();
    auto& physics = Loom::PhysicsWorld::Of(world);
    // Samples every third pixel at mid-height, starting and stopping a pixel inside the row's
    // ends.
    for (float x = row.x + 1; x < row.x + row.width - 1; x += 3) {
        Loom::RaycastHit hit;
        ASSERT_TRUE(
            physics.Raycast(camera->ScreenPointToRay({x, row.y + row.height * 0.5f}), hit, 1e9f, false))
            << x;
        // Position counted in boxes: with shares of 100 pixels, 250 into the row gives 2.5, so box
        // 2, while 400 gives 4.0, a border, and is skipped.
        float at = (x - row.x) / (row.width / static_cast<float>(n));
        // Right on a border either box may take it.
        if (std::fabs(at - std::round(at)) * row.width / static_cast<float>(n) < 1) continue;
        int share = static_cast<int>(at);
        // The ray hits the collider on the hit area, a child, so the box is looked up among its
        // parents.
        EXPECT_EQ(hit.collider->gameObject().GetComponentInParent<Pegloom::BeadBox>(),
                  boxes[static_cast<std::size_t>(share)].Get())
            << "at x " << x;
    }
}

TEST_P(PhoneLayoutTest, ButtonsAreFingerSizedApartAndInTheSafeArea) {
    Rect safe = world.screen().SafeArea();
    Rect undo = hud->UndoRectTransform()->ScreenRect();
    Rect settingsButton = ButtonRect(*Get<Pegloom::TopMenu>().SettingsButton());
    for (const Rect& b : {undo, settingsButton}) {
        SCOPED_TRACE(Describe(b));
        EXPECT_GE(Dp(b.width), Pegloom::BoxRowLayout::kMinBoxDp - 0.01f);
        EXPECT_GE(Dp(b.height), Pegloom::BoxRowLayout::kMinBoxDp - 0.01f);
        EXPECT_TRUE(Inside(b, safe));
    }
    // Gap is 0 for overlapping rectangles, so this also fails if the buttons cover each other.
    EXPECT_GE(Dp(Gap(undo, settingsButton)), Pegloom::StageLayout::kButtonGapDp - 0.01f);
    EXPECT_GE(Dp(Gap(undo, Layout().BoxRow())), Pegloom::StageLayout::kButtonGapDp - 0.01f);
}

TEST_P(PhoneLayoutTest, NothingCoversTheBoardAndNoBeadIsCut) {
    Rect board = Picture();
    SCOPED_TRACE("board " + Describe(board));
    EXPECT_TRUE(Inside(board, world.screen().SafeArea()));
    struct Covering {
        const char* what;
        Rect rect;
    };
    // Without a banner its rectangle has no height and lies on the safe area's foot; a board that
    // passed the check above cannot overlap it.
    for (const Covering& c : {Covering{"undo", hud->UndoRectTransform()->ScreenRect()},
                              Covering{"top panel", hud->TopRectTransform()->ScreenRect()},
                              Covering{"settings", ButtonRect(*Get<Pegloom::TopMenu>().SettingsButton())},
                              Covering{"box row", Layout().BoxRow()},
                              Covering{"banner",
                                       {0, world.screen().SafeArea().y,
                                        static_cast<float>(world.screen().Width()), GetParam().banner}}})
        EXPECT_FALSE(Overlap(board, c.rect)) << c.what << " " << Describe(c.rect);
}

const Loom::SafeAreaInsets kNone{};
const Loom::SafeAreaInsets kNotched{110, 60, 0, 0};

// The case names become part of the test names, so gtest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Phones, PhoneLayoutTest,
    ::testing::Values(PhoneCase{"Small720Heart", 720, 1280, kNone, "Heart"},
                      PhoneCase{"Small720Cupcake", 720, 1280, kNone, "Cupcake"},
                      PhoneCase{"Small720Big", 720, 1280, kNone, ""},
                      PhoneCase{"Full1080Heart", 1080, 1920, kNone, "Heart"},
                      PhoneCase{"Full1080Big", 1080, 1920, kNone, ""},
                      PhoneCase{"TallNotchedHeart", 1080, 2340, kNotched, "Heart"},
                      PhoneCase{"TallNotchedCupcake", 1080, 2340, kNotched, "Cupcake"},
                      PhoneCase{"TallNotchedBig", 1080, 2340, kNotched, ""},
                      PhoneCase{"TallNotchedSunflower", 1080, 2340, kNotched, "Sunflower"},
                      PhoneCase{"TallNotchedBannerCupcake", 1080, 2340, kNotched, "Cupcake", 150},
                      PhoneCase{"Small720BannerBig", 720, 1280, kNone, "", 100}),
    [](const ::testing::TestParamInfo<PhoneCase>& info) { return info.param.name; });

}  // namespace
