#include "scene/top_menu_builder.h"

#include <string>

#include "scene/ui_parts.h"
#include "services/canvas_helper.h"
#include "services/coin_text.h"
#include "services/ui_icons.h"

namespace Pegloom {

namespace {

constexpr float kMargin = 20;
constexpr float kSettingsSize = 144;  // 48 dp on a 1080-pixel-wide phone, as are the fold-outs
constexpr float kFoldOutSize = 144;
constexpr float kFoldOutGap = 24;
constexpr Vec2 kCounterSize{330, 108};
static_assert(TopMenuBuilder::kRowHeight == kMargin + kSettingsSize);
constexpr float kCounterFontSize = 60;

const Color kShadow(0.35f, 0.2f, 0.3f, 0.22f);
const Color kSettingsBack = Color::Hex(0xff6f9f);
const Color kFoldOutBack = Color::Hex(0xb58be0);
const Color kCounterBack = Color::Hex(0xfffaf0);
const Color kInk = Color::Hex(0x6b4226);
// A switched-off icon sinks into its button.
const Color kSettingOff = Color::Hex(0x6d4d8f, 0.75f);

const Vec2 kTopLeft{0, 1};
const Vec2 kTopRight{1, 1};
const Vec2 kCentre{0.5f, 0.5f};

constexpr float kShadowDrop = 7;

Image& ShadedBack(Scene& scene, const SpriteAtlas& atlas, Transform& parent, Color colour) {
    return ShadedPanel(scene, atlas, parent, colour, kShadow, kShadowDrop);
}

struct IconButton {
    RectTransform* frame = nullptr;
    Pegloom::Button* button = nullptr;
    Image* icon = nullptr;
};

// A rounded button with a soft shadow and a white icon; the frame carries the button, so scaling the frame
// scales all of it.
IconButton MakeIconButton(Scene& scene, const SpriteAtlas& atlas, const std::string& name, Transform& parent,
                          Vec2 pivot, Vec2 position, float size, const char* icon, Color back) {
    IconButton made;
    made.frame = &MakeRect(scene, name, parent, kTopLeft, kTopLeft, pivot, position, {size, size});
    Transform& frame = made.frame->transform();
    Image& backImage = ShadedBack(scene, atlas, frame, back);
    backImage.SetPixelsPerUnitMultiplier(1.3f);
    made.button = &made.frame->gameObject().AddComponent<Pegloom::Button>();
    made.button->SetTargetGraphic(&backImage);
    made.icon = &IconImage(
        MakeRect(scene, "Icon", frame, kCentre, kCentre, kCentre, {0, 0}, {size * 0.68f, size * 0.68f}),
        atlas, icon);
    return made;
}

// The counter panel: anchored to the right edge with its pivot there, so moving it right by its own width
// takes it out of view.
RectTransform& MakeCounter(Scene& scene, UiSystem& ui, Transform& parent, Label*& label) {
    const SpriteAtlas& atlas = *ui.Sprites();
    RectTransform& panel = MakeRect(scene, "Coins Panel", parent, kTopRight, kTopRight, kTopRight,
                                    {-kMargin, -kMargin}, kCounterSize);
    ShadedBack(scene, atlas, panel.transform(), kCounterBack).SetRaycastTarget(false);
    RectTransform& labelRect =
        MakeRect(scene, "Coins Label", panel.transform(), {0, 0}, {1, 1}, kCentre, {0, 2}, {-36, -24});
    label = &BoldLabel(labelRect, ui, CoinText(0), kCounterFontSize, kInk);
    return panel;
}

}  // namespace

TopMenu& TopMenuBuilder::Build(Scene& scene, int sortOrder) {
    UiSystem& ui = UiSystem::Of(scene.world());
    UiIcons::AddTo(*ui.Sprites());
    const SpriteAtlas& atlas = *ui.Sprites();

    GameObject& canvasObject = scene.CreateObject("Top Menu Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();
    RectTransform& menu = RectTransform::Create(scene, "Top Menu", &safeArea.transform());
    Transform& strip = menu.transform();

    TopMenu::Layout layout;
    layout.settingOffColor = kSettingOff;
    // The fold-out column first, so the settings button draws over the frames as they grow from it.
    float x = kMargin + kSettingsSize * 0.5f;
    float y = -kMargin - kSettingsSize - kFoldOutGap - kFoldOutSize * 0.5f;
    const float step = kFoldOutSize + kFoldOutGap;
    IconButton sound = MakeIconButton(scene, atlas, "Sound", strip, kCentre, {x, y}, kFoldOutSize,
                                      UiIcons::kSound, kFoldOutBack);
    IconButton vibro = MakeIconButton(scene, atlas, "Vibration", strip, kCentre, {x, y - step}, kFoldOutSize,
                                      UiIcons::kVibration, kFoldOutBack);
    IconButton privacy = MakeIconButton(scene, atlas, "Privacy", strip, kCentre, {x, y - 2 * step},
                                        kFoldOutSize, UiIcons::kPrivacy, kFoldOutBack);
    // Folded in like the other two from the first frame.
    privacy.frame->transform().SetLocalScale(Vec3::Zero());
    IconButton settings = MakeIconButton(scene, atlas, "Settings", strip, kTopLeft, {kMargin, -kMargin},
                                         kSettingsSize, UiIcons::kSettings, kSettingsBack);

    layout.settingsButton = settings.button;
    layout.soundRectTransform = sound.frame;
    layout.vibroRectTransform = vibro.frame;
    layout.privacyRectTransform = privacy.frame;
    layout.soundButton = sound.button;
    layout.vibroButton = vibro.button;
    layout.privacyButton = privacy.button;
    layout.soundImage = sound.icon;
    layout.vibroImage = vibro.icon;
    layout.coinsRectTransform = &MakeCounter(scene, ui, strip, layout.coinsLabel);
    return menu.gameObject().AddComponent<TopMenu>(layout);
}

}  // namespace Pegloom
