#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/ads/ad_presenter.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace Loom {

class Button;
class Font;
class GameObject;
class Image;
class Label;
class RectTransform;
class World;

// The emulated network's screens drawn with the world's UI, for a person to watch: a full-screen test
// advert (kind, placement, level, reward, a countdown with its bar, a close button and a "learn more"
// button that counts as a click), a banner strip along the bottom of the safe area, and the consent
// dialog with one button per answer. Its canvas sits above every canvas of the game and the advert and
// the dialog catch every press, so nothing reaches the game behind them. It needs no scaled time, so it
// works while a full-screen advert holds the game's time scale at 0, and it does not care which device
// draws it (a test can press its buttons with a scripted pointer).
class UiAdPresenter : public IAdPresenter {
public:
    static constexpr int kSortOrder = 32000;
    // Canvas units; once shown, the screen's foot it covers is told to the game (Screen::CoveredFoot).
    static constexpr float kBannerHeight = 150;
    static constexpr const char* kPanelSprite = "ads_panel";

    explicit UiAdPresenter(World& world);
    ~UiAdPresenter() override;
    UiAdPresenter(const UiAdPresenter&) = delete;
    UiAdPresenter& operator=(const UiAdPresenter&) = delete;

    void ShowAdvert(const AdvertView& view) override;
    void UpdateAdvert(float secondsLeft) override;
    void HideAdvert() override;
    AdvertInput PollAdvert() override;
    void ShowBanner() override;
    void ShowConsent(int prompt) override;
    void HideConsent() override;
    ConsentAnswer PollConsent() override;

    bool AdvertVisible() const;
    bool BannerVisible() const;
    bool ConsentVisible() const;
    // What the advert and the dialog show now, and their buttons, for tests and for looking.
    std::string AdvertText() const;
    std::string ConsentText() const;
    Button* CloseButton() const { return _close.Get(); }
    Button* LearnMoreButton() const { return _learnMore.Get(); }
    Button* ConsentButton(ConsentAnswer answer) const;

    // The prompt's question as the dialog words it.
    static std::string PromptText(int prompt);
    static std::string CountdownText(AdKind kind, float secondsLeft);

private:
    static constexpr std::size_t kAnswers = 5;

    void BuildAdvert(RectTransform& canvas);
    void BuildBanner(RectTransform& content);
    void BuildConsent(RectTransform& canvas);
    RectTransform& Content(RectTransform& parent, const std::string& name);
    Button& AddButton(RectTransform& parent, const std::string& name, const std::string& text, Color tint);
    Label& AddLabel(RectTransform& rt, float size, bool bold, Color color);
    Image& AddPanel(RectTransform& rt, Color tint);
    // Lays the advert, banner and dialog over the screen's safe area as it is now.
    void FitSafeArea();

    World& _world;
    std::shared_ptr<Font> _regular, _bold;
    Ref<GameObject> _root;
    Ref<RectTransform> _advertContent, _bannerContent, _consentContent;
    Ref<GameObject> _advert, _banner, _consent;
    Ref<Image> _header, _bar;
    Ref<Label> _kind, _placement, _level, _reward, _countdown, _prompt;
    Ref<Button> _close, _learnMore;
    std::array<Ref<Button>, kAnswers> _answers;
    AdvertView _view;
    int _shownSecond = -1;
    AdvertInput _pending;
    ConsentAnswer _answer = ConsentAnswer::None;
};

}  // namespace Loom
