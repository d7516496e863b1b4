/*
 * Lays out the level selection's canvas in code, from the safe area down to each button. Build
 * prepares the world's UiSystem first, because the button builders look it up by world and use its
 * sprite atlas at once. It then makes the bottom card with its two buttons and the two side
 * panels, and hands pointers to them to the screen component. Positions and sizes are given
 * against anchors, so the bottom card and its buttons follow the width of the area they sit in
 * while their heights stay fixed.
 */
#include "scene/level_selection_builder.h"

#include "scene/ui_parts.h"
#include "scene/ui_setup.h"
#include "services/animated_button.h"
#include "services/canvas_helper.h"
#include "services/ui_icons.h"

namespace Pegloom {

namespace {

const Color kCard = Color::Hex(0xfffaf0);
const Color kShadow(0.35f, 0.22f, 0.1f, 0.25f);
const Color kScroll = Color::Hex(0xff8fab);
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr float kMargin = 32;
constexpr float kButtonHeight = 170;
constexpr float kButtonInset = 26;
// The buy button's share of the card; the start button takes the rest, so on a narrow canvas (a tall
// phone) they shrink together instead of overlapping.
constexpr float kBuyShare = 0.43f;
// Each of the two buttons gives up half of this on its side of the kBuyShare line.
constexpr float kButtonGap = 24;
constexpr float kScrollSize = 150;

// A rounded card on `rect`: its shadow a little below it, then its face, which it returns.
Image& Card(Scene& scene, RectTransform& rect, const SpriteAtlas& atlas, Color color) {
    // The shadow is made before the face, which has to cover it. Neither takes raycasts, so
    // presses are left to whatever graphic the caller puts on the card's own object.
    RectTransform& shadow =
        MakeRect(scene, "Shadow", rect.transform(), {0, 0}, {1, 1}, kMiddle, {0, -12}, {0, 0});
    SlicedImage(shadow, atlas, UiIcons::kPanel, kShadow).SetRaycastTarget(false);
    RectTransform& face = MakeRect(scene, "Face", rect.transform(), {0, 0}, {1, 1}, kMiddle, {0, 0}, {0, 0});
    Image& image = SlicedImage(face, atlas, UiIcons::kPanel, color);
    image.SetRaycastTarget(false);
    return image;
}

// With anchors in opposite corners the last argument is added to the parent's size, so zero fills
// the parent exactly and keeps doing so when it is resized.
RectTransform& Stretched(Scene& scene, const std::string& name, RectTransform& parent) {
    return MakeRect(scene, name, parent.transform(), {0, 0}, {1, 1}, kMiddle, {0, 0}, {0, 0});
}

}  // namespace

Screens::LevelSelectionScreen& LevelSelectionBuilder::Build(Scene& scene, int sortOrder) {
    const SpriteAtlas& atlas = *PrepareUi(scene.world()).Sprites();
    GameObject& canvasObject = scene.CreateObject("Level Selection Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();
    RectTransform& screen = RectTransform::Create(scene, "Level Selection Screen", &safeArea.transform());

    // Off screen when moved down by its own height.
    RectTransform& bottom = MakeRect(scene, "Bottom Panel", screen.transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                     {0, kMargin}, {-2 * kMargin, 250});
    // Goes in before the buttons so that they lie on top of it.
    Card(scene, bottom, atlas, kCard);
    Screens::BuyDecorButton& buy = BuildBuyButton(scene, bottom);
    Button& start = BuildStartButton(scene, bottom);
    RectTransform& left = BuildScrollPanel(scene, screen, 0, UiIcons::kArrowLeft);
    RectTransform& right = BuildScrollPanel(scene, screen, 1, UiIcons::kArrowRight);

    // The animated buttons are fetched from the panels because BuildScrollPanel returns just the
    // rect; it must go on adding that component or these pointers have nothing to point at.
    return screen.gameObject().AddComponent<Screens::LevelSelectionScreen>(
        Screens::LevelSelectionScreen::Authored{
            .bottomRectTransform = &bottom,
            .leftRectTransform = &left,
            .rightRectTransform = &right,
            .leftButton = left.gameObject().GetComponent<AnimatedButton>(),
            .rightButton = right.gameObject().GetComponent<AnimatedButton>(),
            .startButton = &start,
            .buyDecorButton = &buy});
}

// The disabled background is the button's own graphic; the shiny one covers it while the button can be
// pressed.
Screens::BuyDecorButton& LevelSelectionBuilder::BuildBuyButton(Scene& scene, RectTransform& card) {
    UiSystem& ui = UiSystem::Of(scene.world());
    const SpriteAtlas& atlas = *ui.Sprites();
    const Vec2 left{0, 0.5f};
    // The width is the anchored share less the outer inset and half the gap. On a card 1000 wide
    // that is 430 - 26 - 12 = 392, so the button runs from 26 to 418; the start button begins at
    // 442, which leaves the gap of 24.
    RectTransform& rt = MakeRect(scene, "Buy Decor Button", card.transform(), left, {kBuyShare, 0.5f}, left,
                                 {kButtonInset, 0}, {-kButtonInset - kButtonGap / 2, kButtonHeight});
    Image& disabled = SlicedImage(rt, atlas, UiIcons::kBackgroundDisabled, Color::White());
    Button& button = rt.gameObject().AddComponent<Button>();
    Image& shiny =
        SlicedImage(Stretched(scene, "Shiny", rt), atlas, UiIcons::kBackgroundShiny, Color::White());
    shiny.SetRaycastTarget(false);
    // The button's visual response goes to the shiny face, since the graphic on its own object is
    // hidden under it.
    button.SetTargetGraphic(&shiny);
    IconImage(MakeRect(scene, "Decor Icon", rt.transform(), left, left, kMiddle, {80, 6}, {100, 100}), atlas,
              UiIcons::kDecor);
    // Moved 55 to the right and made 130 narrower, the label keeps 120 units free at the left for
    // the icon and 10 at the right, so the price is centred in the remaining room and not on the
    // button.
    RectTransform& price =
        MakeRect(scene, "Price", rt.transform(), {0, 0}, {1, 1}, kMiddle, {55, 6}, {-130, -20});
    Label& label = BoldLabel(price, ui, "", 68, Color::White());
    // A badge on the corner, so "FREE" keeps its place.
    const Vec2 corner{1, 1};
    Image& ads = IconImage(
        MakeRect(scene, "Video Mark", rt.transform(), corner, corner, kMiddle, {-22, -14}, {92, 92}), atlas,
        UiIcons::kVideo);
    ads.SetEnabled(false);
    auto& buy = rt.gameObject().AddComponent<Screens::BuyDecorButton>(
        Screens::BuyDecorButton::Authored{.button = &button,
                                          .backgroundShiny = &shiny,
                                          .backgroundDisabled = &disabled,
                                          .ads = &ads,
                                          .priceLabel = &label});
    // Called once the component holds its parts, so the button starts out in its disabled state.
    buy.Disable();
    return buy;
}

Button& LevelSelectionBuilder::BuildStartButton(Scene& scene, RectTransform& card) {
    UiSystem& ui = UiSystem::Of(scene.world());
    const Vec2 right{1, 0.5f};
    // The mirror image of the buy button: the pivot is on the right, so the negative offset moves
    // it inwards. On a card 1000 wide it is 570 - 26 - 12 = 532 wide and runs from 442 to 974.
    RectTransform& rt = MakeRect(scene, "Start Button", card.transform(), {kBuyShare, 0.5f}, right, right,
                                 {-kButtonInset, 0}, {-kButtonInset - kButtonGap / 2, kButtonHeight});
    SlicedImage(rt, *ui.Sprites(), UiIcons::kBackgroundShiny, Color::White());
    BoldLabel(MakeRect(scene, "Caption", rt.transform(), {0, 0}, {1, 1}, kMiddle, {0, 6}, {-20, -20}), ui,
              kStartText, 76, Color::White());
    return rt.gameObject().AddComponent<Button>();
}

// Off screen when moved out past its edge by its own width.
RectTransform& LevelSelectionBuilder::BuildScrollPanel(Scene& scene, RectTransform& screen, float edge,
                                                       const char* icon) {
    const SpriteAtlas& atlas = *UiSystem::Of(scene.world()).Sprites();
    // One point serves as both anchors and the pivot, so the square hangs inside its edge at mid
    // height. The offset's sign then has to point inwards: on the left it covers 32 to 182 from
    // the edge, on the right the same distances mirrored.
    const Vec2 anchor{edge, 0.5f};
    RectTransform& rt =
        MakeRect(scene, edge == 0 ? "Left Panel" : "Right Panel", screen.transform(), anchor, anchor, anchor,
                 {edge == 0 ? kMargin : -kMargin, 0}, {kScrollSize, kScrollSize});
    // Card turns raycasts off on both of its images, so this clear one has to stay on the panel's
    // own object.
    rt.gameObject().AddComponent<Image>().SetColor(Color(1, 1, 1, 0));  // takes the presses
    Image& face = Card(scene, rt, atlas, kScroll);
    IconImage(MakeRect(scene, "Arrow", rt.transform(), kMiddle, kMiddle, kMiddle, {0, 0}, {96, 96}), atlas,
              icon);
    // The image on the panel itself is fully transparent, so the response to a press is shown on
    // the card's face instead.
    rt.gameObject().AddComponent<Button>().SetTargetGraphic(&face);
    rt.gameObject().AddComponent<AnimatedButton>();
    return rt;
}

}  // namespace Pegloom
