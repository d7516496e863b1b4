/*
 * Assembles the reward offer from two halves: a canvas with the panels, and a showcase in the
 * world with a point for the reward, a camera and a backdrop. BuildInterface passes one Layout
 * through the panel builders, which fill in pointers to what they make, and gives it to the
 * interface component once it is complete. Build then sets up the showcase around kShowcasePoint
 * and joins both halves in the RewardScreen component. The sprite atlas is taken from the world's
 * UiSystem and used at once, so it has to be loaded before Build runs.
 */
#include "scene/reward_screen_builder.h"

#include <cmath>
#include <string>

#include "scene/ui_parts.h"
#include "services/animated_button.h"
#include "services/canvas_helper.h"
#include "services/ui_icons.h"

namespace Pegloom {

namespace {

constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "DejaVuSans.ttf";
const Color kInk = Color::Hex(0x6b4226);
const Color kTitle = Color::Hex(0xe0447c);
const Color kCard = Color::Hex(0xfff7fb);

// Makes a centred label on the rect's own object and leaves the text to the caller. Raycasts are
// off so that a caption doesn't take the presses meant for the button under it.
Label& Text(RectTransform& rect, const char* font, float size, Color color) {
    UiSystem& ui = UiSystem::Of(rect.world());
    Label& label = rect.gameObject().AddComponent<Label>();
    label.SetFont(ui.LoadFont(font));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

// A rounded card with a soft shadow over `panel`, `top` below its top edge, inset a little at the sides and
// leaving the panel's clear margin free at the bottom; it grows and shrinks with the panel.
void Card(Scene& scene, RectTransform& panel, const SpriteAtlas& atlas, Color color, float top) {
    constexpr float kInset = 20;
    const float bottom = RewardScreenBuilder::kClearMargin;
    // The size is relative to the panel, and the shift makes up for the unequal margins. With
    // `top` at 100 the card is 300 shorter than the panel and moved up by 50, which leaves 150 -
    // 50 = 100 free above and 150 + 50 = 200 below.
    Vec2 size{-2 * kInset, -(top + bottom)}, at{0, (bottom - top) / 2};
    Transform& t = panel.transform();
    SlicedImage(MakeRect(scene, "Shadow", t, {0, 0}, {1, 1}, {0.5f, 0.5f}, at + Vec2{0, -10}, size), atlas,
                UiIcons::kPanel, Color(0.35f, 0.2f, 0.3f, 0.2f))
        .SetRaycastTarget(false);
    SlicedImage(MakeRect(scene, "Back", t, {0, 0}, {1, 1}, {0.5f, 0.5f}, at, size), atlas, UiIcons::kPanel,
                color)
        .SetRaycastTarget(false);
}

// `at` is the icon's centre, measured from the middle of the parent's left edge. A name that the
// atlas doesn't have leaves the image without a sprite.
Image& Icon(Scene& scene, Transform& parent, const SpriteAtlas& atlas, const char* sprite, Vec2 at,
            Vec2 size) {
    RectTransform& rect = MakeRect(scene, "Icon", parent, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, at, size);
    Image& image = rect.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(sprite)) image.SetSprite(*s);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

Screens::RewardScreen& RewardScreenBuilder::Build(Scene& scene, CameraBrain& brain, int sortOrder) {
    Screens::RewardScreenUI& ui = BuildInterface(scene, sortOrder);

    GameObject& object = scene.CreateObject("Reward Screen");
    object.transform().SetPosition(kShowcasePoint);
    GameObject& placeholder = scene.CreateObject("Reward Point", &object.transform());

    GameObject& cameraObject = scene.CreateObject("Reward Camera", &object.transform());
    // Switched off before the virtual camera is added, so that building the showcase doesn't bring
    // it into view.
    cameraObject.SetActive(false);
    // Positions here are in world space although the object has a parent, so the showcase point is
    // added again. The camera looks down at about 25 degrees from some 6.6 units away; LookAt has
    // to follow the move, as it works from the current position.
    cameraObject.transform().SetPosition(kShowcasePoint + Vec3{0, 2.8f, -6});
    cameraObject.transform().LookAt(kShowcasePoint);
    auto& targets = cameraObject.AddComponent<CameraTargetGroup>();
    auto& camera = cameraObject.AddComponent<VirtualCamera>();
    camera.fieldOfView = 40;
    camera.framing = &targets;
    camera.framingSettings.margin = 0.12f;
    // Keyed by the camera object's name, so the entries follow if that name is changed above. The
    // duration of zero makes the blend a cut, whatever the ease.
    brain.Blends().Set("", cameraObject.Name(), {Ease::InOutSine, 0});
    brain.Blends().Set(cameraObject.Name(), "", {Ease::InOutSine, 0});

    // Square to the camera's view behind the reward, and wider than any framing shows.
    GameObject& backdropObject = scene.CreateObject("Backdrop", &object.transform());
    // The camera must already have its final rotation, since the backdrop's place and facing are
    // both taken from it. It ends up about 11.6 units from the camera, where a 40 degree field of
    // view spans about 8.5 units of its 28.
    Transform& view = cameraObject.transform();
    backdropObject.transform().SetPosition(kShowcasePoint + view.Forward() * 5);
    backdropObject.transform().SetRotation(view.Rotation());
    auto& backdrop = backdropObject.AddComponent<SpriteRenderer>(DefaultBackdrop(), Vec2{28, 28});
    backdrop.castShadows = false;

    // The values are matched to the fields of Authored by position, so their order has to follow
    // the struct.
    return object.AddComponent<Screens::RewardScreen>(
        Screens::RewardScreen::Authored{&ui, &placeholder.transform(), &camera, &targets, &backdrop});
}

Screens::RewardScreenUI& RewardScreenBuilder::BuildInterface(Scene& scene, int sortOrder) {
    GameObject& canvasObject = scene.CreateObject("Reward Screen Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    // Starts empty and is filled in step by step; the component is added last, when each panel
    // builder has stored its pointers.
    Screens::RewardScreenUI::Layout layout;
    // The picture covers the whole screen, under the safe area's panels; taps go through it.
    RectTransform& shot =
        MakeRect(scene, "Screenshot", canvasObject.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    layout.screenshotImage = &shot.gameObject().AddComponent<RawImage>();
    layout.screenshotImage->SetRaycastTarget(false);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();

    // Each panel is off screen when moved by its own height, up for the top one and down for the bottom one,
    // as long as the safe area's inset on that side is no wider than the clear margin on its inner edge.
    RectTransform& top = MakeRect(scene, "Top Panel", safeArea.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                  {-60, kCardTop + 520 + kClearMargin});
    BuildTopPanel(scene, top, layout);
    RectTransform& bottom = MakeRect(scene, "Bottom Panel", safeArea.transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                     {0, 0}, {0, 440 + kClearMargin});
    BuildBottomPanel(scene, bottom, layout);
    return canvasObject.AddComponent<Screens::RewardScreenUI>(layout);
}

void RewardScreenBuilder::BuildTopPanel(Scene& scene, RectTransform& panel,
                                        Screens::RewardScreenUI::Layout& layout) {
    layout.topRectTransform = &panel;
    // The panel is kCardTop + 520 + kClearMargin high, so the card comes out 520 high whatever
    // those two constants are.
    Card(scene, panel, *UiSystem::Of(scene.world()).Sprites(), kCard, kCardTop);
    const Vec2 top{0.5f, 1};
    Transform& t = panel.transform();
    // Turns a distance below the card's top edge into an offset from the panel's. The title takes
    // 30 to 180, the name 185 to 295 and the description 300 to 480, which must all stay within
    // the card's 520.
    auto below = [](float y) { return Vec2{0, -kCardTop - y}; };
    layout.titleLabel = &Text(MakeRect(scene, "Title", t, {0, 1}, {1, 1}, top, below(30), {-80, 150}),
                              kBoldFont, 112, kTitle);
    layout.itemNameLabel = &Text(MakeRect(scene, "Item Name", t, {0, 1}, {1, 1}, top, below(185), {-80, 110}),
                                 kBoldFont, 74, kInk);
    Label& description =
        Text(MakeRect(scene, "Item Description", t, {0, 1}, {1, 1}, top, below(300), {-140, 180}),
             kRegularFont, 50, Color::Hex(0x9c6f5a));
    description.SetWrap(true);
    layout.itemDescriptionLabel = &description;
}

void RewardScreenBuilder::BuildBottomPanel(Scene& scene, RectTransform& panel,
                                           Screens::RewardScreenUI::Layout& layout) {
    // The panel is 640 high. The upper button hangs 200 below its top and so covers 240 to 440
    // from the bottom, and the reject button covers 50 to 170, leaving 70 between them. Making
    // either button taller eats into that gap.
    layout.bottomRectTransform = &panel;
    const SpriteAtlas& atlas = *UiSystem::Of(scene.world()).Sprites();
    Transform& t = panel.transform();

    RectTransform& getIt =
        MakeRect(scene, "Get It", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kClearMargin}, {680, 200});
    SlicedImage(getIt, atlas, UiIcons::kBackgroundShiny, Color::White());
    layout.collectButton = &getIt.gameObject().AddComponent<Button>();
    getIt.gameObject().AddComponent<AnimatedButton>();
    // The caption's box runs from 100 to the right end of the button, which puts the text's middle
    // 50 right of the button's own and makes room for the video mark, which covers 90 to 210.
    Text(MakeRect(scene, "Caption", getIt.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 8}, {-100, -20}),
         kBoldFont, 84, Color::White())
        .SetText(kGetItText);
    Icon(scene, getIt.transform(), atlas, UiIcons::kVideo, {150, 8}, {120, 120});

    RectTransform& reject =
        MakeRect(scene, "Reject", t, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {440, 120});
    SlicedImage(reject, atlas, UiIcons::kPanel, Color(1, 1, 1, 0.72f));
    layout.rejectButton = &reject.gameObject().AddComponent<Button>();
    reject.gameObject().AddComponent<AnimatedButton>();
    Text(MakeRect(scene, "Caption", reject.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}),
         kBoldFont, 52, Color::Hex(0x9c6f5a))
        .SetText(kRejectText);
}

// Painted per pixel from the distance `r` and the angle around the centre. The colour reaches the
// rim's at r = 1 / 2.2, about 0.45, and the rays fade out at r = 1 / 1.6, about 0.63, so the
// corners are plain.
TexturePtr RewardScreenBuilder::DefaultBackdrop() {
    constexpr float kRays = 16;
    const Color centre = Color::Hex(0xfff6e0), rim = Color::Hex(0xffa9c4);
    return Texture::Generate(512, 512, [=](float u, float v) {
        float dx = u - 0.5f, dy = v - 0.5f;
        float r = std::sqrt(dx * dx + dy * dy);
        Color c = Lerp(centre, rim, std::fmin(1.0f, r * 2.2f));
        // atan2 gives -0.5 to 0.5 of a turn; adding 1 keeps it positive, as fmod would return
        // negative values otherwise.
        float turn = std::atan2(dy, dx) / (2 * 3.14159265f) + 1;
        // Half of each 22.5 degree sector is lit. kRays has to be a whole number, or the pattern
        // would break where the angle jumps from half a turn to minus half a turn.
        bool ray = std::fmod(turn * kRays, 1.0f) < 0.5f;
        return ray ? Lerp(c, Color::White(), 0.35f * std::fmax(0.0f, 1 - r * 1.6f)) : c;
    });
}

}  // namespace Pegloom
