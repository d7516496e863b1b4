/*
 * Builds the win screen's object tree in code and gathers pointers to its panels, labels and
 * buttons in a Layout. Build makes the canvas, the safe area and the root, then the top panel,
 * then the bottom panel with its two buttons; the builders write their parts into the Layout as
 * they go. The screen component receives the Layout at the end, so every pointer has to be filled
 * in before that. Positions and sizes are relative to the parent rectangle's anchors.
 */
#include "scene/win_screen_builder.h"

#include "scene/top_menu_builder.h"
#include "scene/ui_parts.h"
#include "services/animated_button.h"
#include "services/canvas_helper.h"
#include "services/coin_text.h"
#include "services/ui_icons.h"

namespace Pegloom {

namespace {

// Each panel's rectangle leaves this much room around its card for the shadow, so that a panel moved by
// its own height is wholly out of view.
constexpr float kPanelMargin = 20;
// Smaller than kPanelMargin, so the dropped shadow still lies within the panel's rectangle: 8 of
// the 20 units.
constexpr float kShadowDrop = 8;
// The card a little below the top menu's row of buttons, as the reward offer's.
constexpr float kTopPanelY = kPanelMargin - TopMenuBuilder::kCardTop;
constexpr Vec2 kTopPanelSize{1000, 360};
constexpr float kBottomPanelY = 40;
constexpr Vec2 kBottomPanelSize{1000, 460};
constexpr Vec2 kDoubleButtonSize{680, 190};
// From the bottom panel's top edge down to the button's centre. At 190 high the button covers 40
// to 230 below that edge, which is 230 to 420 above the bottom of the 460 high panel.
constexpr float kDoubleButtonY = -135;
constexpr Vec2 kPlainButtonSize{440, 136};
// From the bottom panel's lower edge up to the button's centre. At 136 high the button covers 28
// to 164, leaving 66 units free below the double button.
constexpr float kPlainButtonY = 96;

const Color kShadow(0.35f, 0.2f, 0.3f, 0.22f);
const Color kCard = Color::Hex(0xfffaf0);
const Color kInk = Color::Hex(0x6b4226);
const Color kAccent = Color::Hex(0xe0447c);
const Color kAccentBack = Color::Hex(0xffe3ee);
const Color kSticker = Color::Hex(0xff6f9f);

const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTop{0.5f, 1};
const Vec2 kBottom{0.5f, 0};

// The card inside a panel's rectangle, shadow included.
Transform& Card(Scene& scene, const SpriteAtlas& atlas, RectTransform& panel) {
    // With the anchors in opposite corners the size is added to the parent's: 1000 x 360 less 40
    // each way gives a card of 960 x 320.
    RectTransform& card = MakeRect(scene, "Card", panel.transform(), {0, 0}, {1, 1}, kCentre, {0, 0},
                                   {-2 * kPanelMargin, -2 * kPanelMargin});
    ShadedPanel(scene, atlas, card.transform(), kCard, kShadow, kShadowDrop).SetRaycastTarget(false);
    return card.transform();
}

// The level's name and, in a pill under it, the accuracy.
RectTransform& BuildTopPanel(Scene& scene, UiSystem& ui, Transform& parent,
                             Screens::WinScreen::Layout& layout) {
    const SpriteAtlas& atlas = *ui.Sprites();
    // Anchor and pivot are both the top centre, so the position is that of the panel's top edge.
    // The card starts kPanelMargin lower, which cancels the margin in kTopPanelY and puts its top
    // exactly TopMenuBuilder::kCardTop below the root's top.
    RectTransform& panel =
        MakeRect(scene, "Top Panel", parent, kTop, kTop, kTop, {0, kTopPanelY}, kTopPanelSize);
    Transform& card = Card(scene, atlas, panel);
    layout.levelNameLabel = &BoldLabel(
        MakeRect(scene, "Level Name", card, {0, 1}, {1, 1}, kTop, {0, -36}, {-60, 120}), ui, "", 88, kInk);
    // The name above takes 36 to 156 units from the card's top; on a 320 high card the pill takes
    // 176 to 280, so the two stay 20 apart. A change to either height or offset eats into that
    // gap.
    RectTransform& pill = MakeRect(scene, "Accuracy", card, kBottom, kBottom, kBottom, {0, 40}, {600, 104});
    SlicedImage(pill, atlas, UiIcons::kPanel, kAccentBack).SetRaycastTarget(false);
    layout.accuracyLabel = &BoldLabel(
        MakeRect(scene, "Accuracy Label", pill.transform(), {0, 0}, {1, 1}, kCentre, {0, 2}, {-40, 0}), ui,
        "", 60, kAccent);
    return panel;
}

// A button whose frame carries the Button and its grey-out, so that scaling the frame scales all of it.
Pegloom::Button& ButtonOn(RectTransform& frame, Graphic& face) {
    auto& button = frame.gameObject().AddComponent<Pegloom::Button>();
    button.SetTargetGraphic(&face);
    frame.gameObject().AddComponent<AnimatedButton>();
    return button;
}

// Green and large: the video mark, the doubled amount and an "x2" sticker over its corner.
void BuildDoubleButton(Scene& scene, UiSystem& ui, Transform& parent, Screens::WinScreen::Layout& layout) {
    const SpriteAtlas& atlas = *ui.Sprites();
    // Pivoted at its centre although anchored to the top, so that scaling the frame grows it
    // evenly on all sides.
    RectTransform& frame = MakeRect(scene, "Collect Rewarded Coins", parent, kTop, kTop, kCentre,
                                    {0, kDoubleButtonY}, kDoubleButtonSize);
    // The face is left to take the pointer: the icon, the texts and the sticker laid over it all
    // let it through.
    Image& face = SlicedImage(frame, atlas, UiIcons::kBackgroundShiny, Color::White());
    layout.collectRewardedCoinsButton = &ButtonOn(frame, face);
    IconImage(
        MakeRect(scene, "Video Mark", frame.transform(), {0, 0.5f}, {0, 0.5f}, kCentre, {110, 8}, {112, 112}),
        atlas, UiIcons::kVideo);
    // The label is 680 - 240 = 440 wide and shifted 60 to the right, so it covers 180 to 620 from
    // the frame's left edge. The video mark ends at 110 + 56 = 166, just clear of it.
    layout.collectRewardCoinsLabel = &BoldLabel(
        MakeRect(scene, "Amount", frame.transform(), {0, 0}, {1, 1}, kCentre, {60, 8}, {-240, -40}), ui,
        CoinText(0), 92, Color::White());
    // Centred near the frame's top right corner, the sticker sticks out 75 - 34 = 41 units to the
    // right and 48 - 6 = 42 above.
    RectTransform& sticker =
        MakeRect(scene, "Reward Modifier", frame.transform(), {1, 1}, {1, 1}, kCentre, {-34, -6}, {150, 96});
    ShadedPanel(scene, atlas, sticker.transform(), kSticker, kShadow, 6).SetRaycastTarget(false);
    layout.rewardModifierLabel =
        &BoldLabel(MakeRect(scene, "Label", sticker.transform(), {0, 0}, {1, 1}, kCentre, {0, 2}, {0, 0}), ui,
                   "x2", 60, Color::White());
}

// Cream and smaller, under the other one: the plain amount.
void BuildPlainButton(Scene& scene, UiSystem& ui, Transform& parent, Screens::WinScreen::Layout& layout) {
    const SpriteAtlas& atlas = *ui.Sprites();
    RectTransform& frame = MakeRect(scene, "Collect Coins", parent, kBottom, kBottom, kCentre,
                                    {0, kPlainButtonY}, kPlainButtonSize);
    Image& face = ShadedPanel(scene, atlas, frame.transform(), kCard, kShadow, kShadowDrop);
    layout.collectCoinsButton = &ButtonOn(frame, face);
    layout.collectCoinsLabel =
        &BoldLabel(MakeRect(scene, "Amount", frame.transform(), {0, 0}, {1, 1}, kCentre, {0, 2}, {-40, -20}),
                   ui, CoinText(0), 72, kInk);
}

}  // namespace

Screens::WinScreen& WinScreenBuilder::Build(Scene& scene, const Screens::WinScreenTuning& tuning,
                                            int sortOrder) {
    // The icons have to be in the atlas before the builders below look their sprites up; a missing
    // sprite would leave a plain tinted image.
    UiSystem& ui = UiSystem::Of(scene.world());
    UiIcons::AddTo(*ui.Sprites());

    GameObject& canvasObject = scene.CreateObject("Win Screen Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();
    RectTransform& root = RectTransform::Create(scene, "Win Screen", &safeArea.transform());

    Screens::WinScreen::Layout layout;
    layout.topRectTransform = &BuildTopPanel(scene, ui, root.transform(), layout);
    // A bare rectangle without a card: the buttons bring their own backgrounds.
    RectTransform& bottom = MakeRect(scene, "Bottom Panel", root.transform(), kBottom, kBottom, kBottom,
                                     {0, kBottomPanelY}, kBottomPanelSize);
    layout.bottomRectTransform = &bottom;
    BuildPlainButton(scene, ui, bottom.transform(), layout);
    BuildDoubleButton(scene, ui, bottom.transform(), layout);
    return root.gameObject().AddComponent<Screens::WinScreen>(layout, tuning);
}

}  // namespace Pegloom
