#include "scene/tweezers_hud_builder.h"

#include "scene/ui_parts.h"
#include "services/animated_button.h"
#include "services/canvas_helper.h"
#include "services/coin_text.h"
#include "services/ui_icons.h"

namespace Pegloom {

TweezersScreenUI& TweezersHudBuilder::Build(Scene& scene, int sortOrder) {
    UiSystem& ui = UiSystem::Of(scene.world());
    UiIcons::AddTo(*ui.Sprites());
    const SpriteAtlas& atlas = *ui.Sprites();

    GameObject& canvasObject = scene.CreateObject("Tweezers HUD Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();
    RectTransform& hud = RectTransform::Create(scene, "Tweezers HUD", &safeArea.transform());

    // Top panel: off screen when moved up by its own height; its left end leaves room for the top menu's
    // settings button.
    RectTransform& top =
        MakeRect(scene, "Top Panel", hud.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {80, 0}, {-240, 250});
    SlicedImage(MakeRect(scene, "Shadow", top.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {-40, -40}),
                atlas, UiIcons::kPanel, Color(0.35f, 0.2f, 0.3f, 0.18f));
    SlicedImage(MakeRect(scene, "Back", top.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}),
                atlas, UiIcons::kPanel, Color::Hex(0xfff7fb));
    // Both stretch with the panel, which is narrower than the reference on a tall phone.
    RectTransform& track =
        MakeRect(scene, "Bar Track", top.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 24}, {-60, 64});
    SlicedImage(track, atlas, UiIcons::kPanel, Color::Hex(0xf3dce8));
    RectTransform& fillRect =
        MakeRect(scene, "Bar Fill", track.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    Image& fill = SlicedImage(fillRect, atlas, UiIcons::kPanel, Color::Hex(0xff6f9f));
    RectTransform& labelRect =
        MakeRect(scene, "Bonus Label", top.transform(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 62}, {-120, 84});
    Label& label = labelRect.gameObject().AddComponent<Label>();
    label.SetFont(ui.LoadFont("DejaVuSans-Bold.ttf"));
    label.SetText(kBonusText);
    label.SetFontSize(60);
    label.SetColor(Color::Hex(0xe0447c));
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);

    // Undo panel in the lower right corner, off screen when moved right by its own width; the HUD lifts it
    // over the box row when it shows.
    RectTransform& undo =
        MakeRect(scene, "Undo Panel", hud.transform(), {1, 0}, {1, 0}, {1, 0}, {-36, 0}, {190, 190});
    SlicedImage(undo, atlas, UiIcons::kBackgroundShiny, Color::White());
    undo.gameObject().AddComponent<Button>();
    undo.gameObject().AddComponent<AnimatedButton>();
    RectTransform& icon = MakeRect(scene, "Icon", undo.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 6}, {110, 110});
    Image& iconImage = icon.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(UiIcons::kUndo)) iconImage.SetSprite(*s);
    iconImage.SetRaycastTarget(false);

    return hud.gameObject().AddComponent<TweezersScreenUI>(
        TweezersScreenUI::Layout{&top, &undo, &fill, &label});
}

}  // namespace Pegloom
