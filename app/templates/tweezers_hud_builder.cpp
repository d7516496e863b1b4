/*
 * Builds the tweezers stage's HUD in code: a canvas with a safe area, a top panel holding the
 * progress bar and the bonus label, and an undo button at the right edge. Rect places each element
 * under its parent and Sliced gives it a tinted background. The parts that change during play are
 * handed to the TweezersScreenUI component at the end, so they have to exist before it is added.
 */
#include "app/templates/tweezers_hud_builder.h"

#include "services/animated_button.h"
#include "services/canvas_helper.h"
#include "services/ui_icons.h"

namespace Pegloom::App {

namespace {

// Anchors are fractions of the parent. Where they stretch from 0 to 1, size is added to the
// parent's own: -40 leaves a gap of 20 on each side of a centred child.
RectTransform& Rect(Scene& scene, const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Create(scene, name, &parent);
    rect.Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

// If the atlas lacks the sprite, the image is still added and tinted, only without a sprite or
// slicing.
Image& Sliced(RectTransform& rect, const SpriteAtlas& atlas, const char* sprite, Color tint) {
    Image& image = rect.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(sprite)) {
        image.SetSprite(*s);
        image.SetType(ImageType::Sliced);
    }
    image.SetColor(tint);
    return image;
}

}  // namespace

TweezersScreenUI& TweezersHudBuilder::Build(Scene& scene, int sortOrder) {
    UiSystem& ui = UiSystem::Of(scene.world());
    // The icons must be in the atlas before the lookups below, which otherwise would not find
    // them.
    UiIcons::AddTo(*ui.Sprites());
    const SpriteAtlas& atlas = *ui.Sprites();

    GameObject& canvasObject = scene.CreateObject("Tweezers HUD Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();
    RectTransform& hud = RectTransform::Create(scene, "Tweezers HUD", &safeArea.transform());

    // Top panel: off screen when moved up by its own height.
    RectTransform& top =
        Rect(scene, "Top Panel", hud.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-80, 250});
    // Created before the back so that it is drawn behind it, and set 8 units lower so that its
    // bottom edge shows.
    Sliced(Rect(scene, "Shadow", top.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {-40, -40}), atlas,
           UiIcons::kPanel, Color(0.35f, 0.2f, 0.3f, 0.18f));
    Sliced(Rect(scene, "Back", top.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}), atlas,
           UiIcons::kPanel, Color::Hex(0xfff7fb));
    RectTransform& track = Rect(scene, "Bar Track", top.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 24}, {820, 64});
    Sliced(track, atlas, UiIcons::kPanel, Color::Hex(0xf3dce8));
    // Stretched over the track with 12 taken off, which leaves a rim of 6 all round.
    RectTransform& fillRect =
        Rect(scene, "Bar Fill", track.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    Image& fill = Sliced(fillRect, atlas, UiIcons::kPanel, Color::Hex(0xff6f9f));
    RectTransform& labelRect =
        Rect(scene, "Bonus Label", top.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 62}, {760, 84});
    Label& label = labelRect.gameObject().AddComponent<Label>();
    label.SetFont(ui.LoadFont("DejaVuSans-Bold.ttf"));
    label.SetText(kBonusText);
    label.SetFontSize(60);
    label.SetColor(Color::Hex(0xe0447c));
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);

    // Undo panel on the right edge: off screen when moved right by its own width.
    RectTransform& undo =
        Rect(scene, "Undo Panel", hud.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-36, -260}, {190, 190});
    Sliced(undo, atlas, UiIcons::kBackgroundShiny, Color::White());
    undo.gameObject().AddComponent<Button>();
    undo.gameObject().AddComponent<AnimatedButton>();
    RectTransform& icon =
        Rect(scene, "Icon", undo.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {110, 110});
    Image& iconImage = icon.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(UiIcons::kUndo)) iconImage.SetSprite(*s);
    // The icon lies over the button, so it must let taps through to it.
    iconImage.SetRaycastTarget(false);

    return hud.gameObject().AddComponent<TweezersScreenUI>(
        TweezersScreenUI::Layout{&top, &undo, &fill, &label});
}

}  // namespace Pegloom::App
