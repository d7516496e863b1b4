#pragma once
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_system.h"
#include "services/ui_icons.h"
#include "support/test_world.h"

namespace LoomTest {

// A world with a screen, the game's icons in the sprite atlas, and helpers to build UI and to tap.
class UiWorldTest : public WorldTest {
protected:
    Loom::UiSystem& ui = Loom::UiSystem::Of(world);

    void SetUp() override {
        world.screen().SetSize(1080, 1920);
        Pegloom::UiIcons::AddTo(*ui.Sprites());
    }

    Loom::Canvas& MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
        auto& canvas = scene.CreateObject(name).AddComponent<Loom::Canvas>();
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }
    // A rectangle with point anchors.
    Loom::RectTransform& MakeRect(Loom::Component& parent, const std::string& name, Loom::Vec2 anchor,
                                  Loom::Vec2 position, Loom::Vec2 size, Loom::Vec2 pivot = {0.5f, 0.5f}) {
        auto& rt = Loom::RectTransform::Create(scene, name, &parent.transform());
        rt.Set(anchor, anchor, pivot, position, size);
        return rt;
    }
    // A plain image button in the middle of its rectangle.
    Loom::Button& MakeButton(Loom::Component& parent, const std::string& name, Loom::Vec2 position,
                             Loom::Vec2 size = {200, 100}) {
        auto& rt = MakeRect(parent, name, {0.5f, 0.5f}, position, size);
        rt.gameObject().AddComponent<Loom::Image>();
        return rt.gameObject().AddComponent<Loom::Button>();
    }

    // Frames with the pointer at a screen point: press, then release after `heldFrames`.
    void Tap(Loom::Vec2 at, int heldFrames = 1) {
        world.input().SetPointerPosition(at);
        world.input().SetPointerDown(true);
        Step(heldFrames);
        world.input().SetPointerDown(false);
        Step();
    }
    static Loom::Vec2 Centre(const Loom::RectTransform& rt) {
        Loom::Rect r = rt.ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

inline void ExpectRect(const Loom::Rect& actual, const Loom::Rect& expected, float eps = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace LoomTest
