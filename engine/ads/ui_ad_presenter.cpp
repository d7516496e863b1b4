/*
 * Draws the test adverts, the banner and the consent dialog as UI objects under one canvas. The
 * constructor builds the three screens once, hidden; the Show and Hide methods then switch them on
 * and off and set their texts. Button handlers only note a press in _pending or _answer, and the
 * poll methods hand it over and clear it, so the caller acts on it at its own point in the frame.
 * FitSafeArea runs when a screen is shown and on each update of a visible advert, so the layout
 * follows changes of the screen.
 */
#include "engine/ads/ui_ad_presenter.h"

#include <cmath>

#include "engine/loop/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/ui_system.h"

namespace Loom {

namespace {

constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
constexpr int kPanelPixels = 96;
constexpr float kPanelRadius = 36;
const Color kInk = Color::Hex(0x23263a);
const Color kMuted = Color::Hex(0x5b6078);

struct AnswerButton {
    ConsentAnswer answer;
    const char* text;
    Color tint;
};
// The order gives the rows of the dialog from top to bottom, and _answers[i] holds the button of
// entry i. The loops over this table run to kAnswers, so the count and the entries must change
// together.
const AnswerButton kAnswerButtons[] = {
    {ConsentAnswer::AcceptAll, "Accept all", Color::Hex(0x2e9d5b)},
    {ConsentAnswer::RejectAll, "Reject all", Color::Hex(0x6b7085)},
    {ConsentAnswer::AdsOnly, "Adverts only", Color::Hex(0x3d7fd6)},
    {ConsentAnswer::AnalyticsOnly, "Analytics only", Color::Hex(0x3d7fd6)},
    {ConsentAnswer::Dismiss, "Not now", Color::Hex(0x9aa0b4)},
};

// On an axis where the two anchors differ, the size is relative to the span between them, so a
// negative value leaves a margin. Where they are equal it is the extent itself.
RectTransform& Place(World& world, const std::string& name, RectTransform& parent, Vec2 anchorMin,
                     Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rt = RectTransform::Create(world.scene(), name, &parent.transform());
    rt.Set(anchorMin, anchorMax, pivot, position, size);
    return rt;
}

// Across the parent's width (less a margin each side) at a distance below its top.
RectTransform& Row(World& world, const std::string& name, RectTransform& parent, float top, float height,
                   float margin = 60) {
    // In a card 920 wide, the default margin of 60 gives a row 920 - 120 = 800 wide. The distance
    // is negated because it is measured downwards from the top.
    return Place(world, name, parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height});
}

// A white rounded rectangle that nine-slices to any size; tinted per use.
void AddPanelSprite(SpriteAtlas& atlas) {
    // A presenter that finds the sprite already in the atlas uses it instead of adding a second
    // one.
    if (atlas.FrameCount(UiAdPresenter::kPanelSprite) > 0) return;
    SpritePainter p(kPanelPixels, kPanelPixels);
    p.Fill(SpritePainter::RoundedRect({1, 1}, {kPanelPixels - 1.0f, kPanelPixels - 1.0f}, kPanelRadius),
           Color::White());
    // The border is the corner radius plus 4, so 40 pixels a side. Of the 96 that leaves a middle
    // of 16 to stretch, and the round corners stay out of it.
    float b = kPanelRadius + 4;
    atlas.Add(UiAdPresenter::kPanelSprite, p, SpriteBorder{b, b, b, b});
}

}  // namespace

UiAdPresenter::UiAdPresenter(World& world) : _world(world) {
    UiSystem& ui = UiSystem::Of(world);
    // The sprite and both fonts must be there before the builders run: AddPanel looks the sprite
    // up by name and AddLabel uses the fonts.
    AddPanelSprite(*ui.Sprites());
    _regular = ui.DefaultFont();
    _bold = ui.LoadFont(kBoldFont);
    GameObject& root = world.scene().CreateObject("Test Adverts");
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    _root = &root;
    RectTransform& canvas = *root.GetComponent<RectTransform>();
    // Later siblings draw on top and are hit first: the banner under the advert under the dialog.
    BuildBanner(Content(canvas, "Banner"));
    BuildAdvert(canvas);
    BuildConsent(canvas);
    // Comes after the builders because they set the content rects that are fitted here.
    FitSafeArea();
}

UiAdPresenter::~UiAdPresenter() {
    // The buttons' handlers point here; the objects themselves may outlive this by a frame.
    for (Button* b : {_close.Get(), _learnMore.Get()})
        if (b) b->OnClick.Clear();
    for (auto& a : _answers)
        if (Button* b = a.Get()) b->OnClick.Clear();
    if (GameObject* root = _root.Get()) _world.scene().Destroy(*root);
}

RectTransform& UiAdPresenter::Content(RectTransform& parent, const std::string& name) {
    return RectTransform::Create(_world.scene(), name, &parent.transform());
}

Image& UiAdPresenter::AddPanel(RectTransform& rt, Color tint) {
    Image& image = rt.gameObject().AddComponent<Image>();
    if (const Sprite* s = UiSystem::Of(_world).Sprites()->Find(kPanelSprite)) image.SetSprite(*s);
    image.SetType(ImageType::Sliced);
    image.SetColor(tint);
    return image;
}

Label& UiAdPresenter::AddLabel(RectTransform& rt, float size, bool bold, Color color) {
    Label& label = rt.gameObject().AddComponent<Label>();
    label.SetFont(bold ? _bold : _regular);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    label.SetWrap(true);
    // Labels stay out of hit testing, so a press on a caption reaches the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

Button& UiAdPresenter::AddButton(RectTransform& rt, const std::string& name, const std::string& text,
                                 Color tint) {
    AddPanel(rt, tint);
    Button& button = rt.gameObject().AddComponent<Button>();
    // The caption spans the button less 12 on each side and does not wrap, so a longer text needs
    // a wider button.
    RectTransform& caption =
        Place(_world, name + " Caption", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
    Label& label = AddLabel(caption, 50, true, Color::White());
    label.SetWrap(false);
    label.SetText(text);
    return button;
}

// No image covers the whole content, unlike in the advert and the dialog, so the banner does not
// catch presses beside its strip.
void UiAdPresenter::BuildBanner(RectTransform& content) {
    _bannerContent = &content;
    RectTransform& strip =
        Place(_world, "Strip", content, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
    strip.gameObject().AddComponent<Image>().SetColor(Color::Hex(0x1f5f73));
    RectTransform& tag = Place(_world, "Tag", strip, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {90, 64});
    AddPanel(tag, Color::Hex(0xf2c94c)).SetRaycastTarget(false);
    AddLabel(Place(_world, "Ad", tag, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), 40, true, kInk)
        .SetText("Ad");
    AddLabel(Place(_world, "Text", strip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-160, 0}), 44, false,
             Color::White())
        .SetText("Test banner \xC2\xB7 emulated ad network");
    _banner = &content.gameObject();
    content.gameObject().SetActive(false);
}

void UiAdPresenter::BuildAdvert(RectTransform& canvas) {
    // The dark backdrop sits on the outer rect and the card in the inner "Safe Area" rect.
    // FitSafeArea changes only the inner one, so the backdrop is not cut down to the safe area.
    RectTransform& screen = Content(canvas, "Advert");
    screen.gameObject().AddComponent<Image>().SetColor(Color(0.05f, 0.06f, 0.1f, 0.94f));  // catches presses
    _advert = &screen.gameObject();
    _advertContent = &Content(screen, "Safe Area");
    RectTransform& card =
        Place(_world, "Card", *_advertContent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 1240});
    AddPanel(card, Color::Hex(0xfdfcf8));

    RectTransform& header = Row(_world, "Header", card, 24, 150, 24);
    _header = &AddPanel(header, Color::Hex(0x7b4fd6));
    Label& title = AddLabel(Place(_world, "Title", header, {0, 0}, {1, 1}, {0, 0.5f}, {40, 0}, {-320, 0}), 54,
                            true, Color::White());
    title.SetText("TEST ADVERT");
    title.SetAlignment(HorizontalAlign::Left);
    RectTransform& close =
        Place(_world, "Close", header, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {230, 104});
    _close = &AddButton(close, "Close", "Close \xE2\x9C\x95", Color(0, 0, 0, 0.35f));
    // Only notes the press: the advert stays up until the caller has polled it and called
    // HideAdvert. The handler holds this presenter's pointer, which is why the destructor clears
    // it.
    _close->OnClick.Subscribe([this] { _pending.close = true; });

    _kind = &AddLabel(Row(_world, "Kind", card, 220, 110), 84, true, kInk);
    _placement = &AddLabel(Row(_world, "Placement", card, 350, 130), 42, false, kMuted);
    _level = &AddLabel(Row(_world, "Level", card, 490, 70), 48, true, kInk);
    _reward = &AddLabel(Row(_world, "Reward", card, 570, 70), 42, false, kMuted);
    _countdown = &AddLabel(Row(_world, "Countdown", card, 690, 150), 84, true, kInk);

    RectTransform& track = Row(_world, "Track", card, 880, 40, 100);
    AddPanel(track, Color::Hex(0xe4e2ee)).SetPixelsPerUnitMultiplier(2);
    // The bar is as large as its track; progress shows through the fill amount that UpdateAdvert
    // sets, not through its width.
    RectTransform& bar = Place(_world, "Bar", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    _bar = &AddPanel(bar, Color::Hex(0x7b4fd6));
    _bar->SetPixelsPerUnitMultiplier(2);

    RectTransform& more =
        Place(_world, "Learn More", card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {600, 140});
    _learnMore = &AddButton(more, "Learn More", "Learn more", Color::Hex(0x3d7fd6));
    _learnMore->OnClick.Subscribe([this] { _pending.click = true; });
    screen.gameObject().SetActive(false);
}

void UiAdPresenter::BuildConsent(RectTransform& canvas) {
    RectTransform& screen = Content(canvas, "Consent");
    screen.gameObject().AddComponent<Image>().SetColor(Color(0.05f, 0.06f, 0.1f, 0.7f));  // catches presses
    _consent = &screen.gameObject();
    _consentContent = &Content(screen, "Safe Area");
    RectTransform& card = Place(_world, "Card", *_consentContent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 0}, {920, 1380});
    AddPanel(card, Color::Hex(0xfdfcf8));
    AddLabel(Row(_world, "Title", card, 50, 100), 68, true, kInk).SetText("Your privacy");
    _prompt = &AddLabel(Row(_world, "Prompt", card, 170, 300), 42, false, kMuted);
    for (std::size_t i = 0; i < kAnswers; ++i) {
        const AnswerButton& a = kAnswerButtons[i];
        // Rows are 136 high and start 166 apart, which leaves gaps of 30. The one at index 4
        // starts at 500 + 664 = 1164 and ends at 1300, inside the card's 1380; a further row would
        // not fit.
        RectTransform& rt = Row(_world, a.text, card, 500 + 166.0f * static_cast<float>(i), 136, 110);
        Button& button = AddButton(rt, a.text, a.text, a.tint);
        ConsentAnswer answer = a.answer;
        button.OnClick.Subscribe([this, answer] { _answer = answer; });
        _answers[i] = &button;
    }
    screen.gameObject().SetActive(false);
}

void UiAdPresenter::FitSafeArea() {
    const Screen& screen = _world.screen();
    Rect safe = screen.SafeArea();
    // At least 1, so that a screen without a size does not lead to a division by zero.
    float w = static_cast<float>(std::max(1, screen.Width())),
          h = static_cast<float>(std::max(1, screen.Height()));
    // Anchors are fractions of the screen. If it is 2000 high and the safe area starts at 100 with
    // a height of 1800, they become 0.05 and 0.95.
    Vec2 min{safe.x / w, safe.y / h}, max{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    // Rects whose anchors already match are left alone, since this runs on each update of a
    // visible advert.
    for (RectTransform* rt : {_advertContent.Get(), _bannerContent.Get(), _consentContent.Get()})
        if (rt && (rt->AnchorMin() != min || rt->AnchorMax() != max))
            rt->Set(min, max, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* root = _root.Get();
    Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
    // The banner height is in canvas units and is scaled for the screen. With no banner visible
    // the 0 takes back any value set before.
    _world.screen().SetCoveredFoot(BannerVisible() && canvas ? kBannerHeight * canvas->ScaleFactor() : 0);
}

std::string UiAdPresenter::CountdownText(AdKind kind, float secondsLeft) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
    // keeps float noise from adding a second: 3.00005 reads 3, not 4.
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft) - 1e-4f));
    return (kind == AdKind::Rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
}

std::string UiAdPresenter::PromptText(int prompt) {
    switch (prompt) {
        case 0:
            return "We and our partners use data from this game to show you adverts and to learn how the "
                   "game is played. Choose what you allow.";
        case 1:
            return "Personalised adverts pick what you see from how you play. Analytics count levels "
                   "started and finished.";
        case 2:
            return "Change what you allow at any time. Your choice applies from the next advert.";
        default:
            return "Consent prompt " + std::to_string(prompt) + ".";
    }
}

void UiAdPresenter::ShowAdvert(const AdvertView& view) {
    _view = view;
    // Drops a press left over from an earlier advert, which would otherwise close or click this
    // one at its first poll.
    _pending = {};
    // No countdown gives -1, so the update below writes its text even if the previous advert
    // stopped at the same number.
    _shownSecond = -1;
    FitSafeArea();
    bool rewarded = view.kind == AdKind::Rewarded;
    Color accent = rewarded ? Color::Hex(0xe8892b) : Color::Hex(0x7b4fd6);
    _header->SetColor(accent);
    _bar->SetColor(accent);
    _kind->SetText(rewarded ? "Rewarded video" : "Interstitial");
    _placement->SetText("Placement: " + (view.placement.empty() ? std::string("(none)") : view.placement));
    _level->SetText("Level " + std::to_string(view.level));
    if (rewarded && view.reward)
        _reward->SetText("Watch to the end for " + std::to_string(view.reward->amount) + " " +
                         view.reward->label);
    else
        _reward->SetText(rewarded ? "Watch to the end for the reward" : "No reward");
    // Must come before UpdateAdvert, which returns at once while the advert is not visible.
    _advert->SetActive(true);
    UpdateAdvert(view.seconds);
}

void UiAdPresenter::UpdateAdvert(float secondsLeft) {
    if (!AdvertVisible()) return;
    FitSafeArea();
    // With 4 of 5 seconds left the bar is filled to 0.2. An advert of zero length shows a full bar
    // instead of dividing by zero.
    _bar->SetFillAmount(_view.seconds > 0 ? 1 - secondsLeft / _view.seconds : 1);
    // Rounded exactly as in CountdownText, so this check and the text agree on when the number
    // changes.
    int second = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft) - 1e-4f));
    if (second == _shownSecond) return;  // a new text only when the number changes
    _shownSecond = second;
    _countdown->SetText(CountdownText(_view.kind, secondsLeft));
}

void UiAdPresenter::HideAdvert() {
    if (GameObject* a = _advert.Get()) a->SetActive(false);
    _pending = {};
}

// Each press is reported once. Close and click may come together if both buttons were pressed
// since the last poll.
AdvertInput UiAdPresenter::PollAdvert() {
    AdvertInput input = _pending;
    _pending = {};
    return input;
}

void UiAdPresenter::ShowBanner() {
    // Activated before the fit, because the covered foot is set only for a visible banner.
    if (GameObject* b = _banner.Get()) b->SetActive(true);
    FitSafeArea();
}

void UiAdPresenter::ShowConsent(int prompt) {
    FitSafeArea();
    // Forgets an answer given to an earlier prompt, so it cannot be taken as the answer to this
    // one.
    _answer = ConsentAnswer::None;
    _prompt->SetText(PromptText(prompt));
    _consent->SetActive(true);
}

void UiAdPresenter::HideConsent() {
    if (GameObject* c = _consent.Get()) c->SetActive(false);
    _answer = ConsentAnswer::None;
}

ConsentAnswer UiAdPresenter::PollConsent() {
    ConsentAnswer answer = _answer;
    _answer = ConsentAnswer::None;
    return answer;
}

bool UiAdPresenter::AdvertVisible() const {
    GameObject* a = _advert.Get();
    // A screen under an inactive parent counts as hidden too, as does one whose object is gone.
    return a && a->ActiveInHierarchy();
}

bool UiAdPresenter::BannerVisible() const {
    GameObject* b = _banner.Get();
    return b && b->ActiveInHierarchy();
}

bool UiAdPresenter::ConsentVisible() const {
    GameObject* c = _consent.Get();
    return c && c->ActiveInHierarchy();
}

// Gives the advert's texts from top to bottom, each ending in a newline, and an empty string while
// it is hidden.
std::string UiAdPresenter::AdvertText() const {
    if (!AdvertVisible()) return {};
    std::string text;
    for (Label* l : {_kind.Get(), _placement.Get(), _level.Get(), _reward.Get(), _countdown.Get()})
        if (l) text += l->Text() + "\n";
    return text;
}

std::string UiAdPresenter::ConsentText() const {
    return ConsentVisible() && _prompt ? _prompt->Text() : std::string();
}

// Returns null for None, which has no entry in the table, and for a button that no longer exists.
Button* UiAdPresenter::ConsentButton(ConsentAnswer answer) const {
    for (std::size_t i = 0; i < kAnswers; ++i)
        if (kAnswerButtons[i].answer == answer) return _answers[i].Get();
    return nullptr;
}

}  // namespace Loom
