#pragma once
#include <string>

#include "platform/container.h"
#include "platform/events.h"
#include "platform/frame_loop.h"
#include "platform/publisher_kit.h"
#include "platform/scene.h"
#include "platform/tweening.h"
#include "platform/ui.h"
#include "profile/i_profile_provider.h"

namespace Pegloom {

// The strip over every screen: a settings button that folds out the sound, vibration and privacy buttons
// (and folds them in again by itself five seconds of game time after the last touch), and the coin counter,
// which slides in and out when asked and pulses on every change of the profile's coins. At start it opens
// the publisher kit's consent dialog when consent applies to the player and is not complete.
//
// The counter panel must leave the screen when moved right by its own width: anchored to the right edge
// with its pivot there. The fold-out frames are scaled between 0 and 1.
class TopMenu : public ComponentOf<TopMenu>, public IInjectable {
public:
    static constexpr float kAutoFoldSeconds = 5;
    static constexpr float kPunch = 0.2f;
    static constexpr float kPunchTime = 0.1f;
    static constexpr int kStartConsentPrompt = 0;
    static constexpr int kPrivacyConsentPrompt = 2;

    struct Layout {
        Pegloom::Button* settingsButton = nullptr;
        RectTransform* soundRectTransform = nullptr;
        RectTransform* vibroRectTransform = nullptr;
        RectTransform* privacyRectTransform = nullptr;
        Pegloom::Button* soundButton = nullptr;
        Pegloom::Button* vibroButton = nullptr;
        Pegloom::Button* privacyButton = nullptr;
        Image* soundImage = nullptr;
        Image* vibroImage = nullptr;
        RectTransform* coinsRectTransform = nullptr;
        Label* coinsLabel = nullptr;
        Color settingOffColor = Color(1, 1, 1, 0.35f);
    };

    TopMenu() = default;
    explicit TopMenu(const Layout& layout);
    // A copy is authored like the original and waits for its own injection.
    TopMenu(const TopMenu& o);

    void SetTimes(float appearTime, float disappearTime) {
        _appearTime = appearTime;
        _disappearTime = disappearTime;
    }
    float AppearTime() const { return _appearTime; }
    float DisappearTime() const { return _disappearTime; }

    void Inject(Container& container) override;
    // Follows the profile's coins from now on, shows the switches and decides on the privacy button and
    // the consent dialog at start.
    void Inject(Profile::IProfileProvider& profileProvider, IPublisherKit& publisherKit);

    void ShowCoins();
    void HideCoins() { HideCoins(_disappearTime); }
    // Where the coin label is, in the canvas's world units (screen pixels): the target of flying coins.
    Vec3 GetCoinsPosition() const;
    // The centre of the coin drawn at the front of the label, likewise; the label's position when the
    // text draws no coin.
    Vec3 GetCoinIconPosition() const;

    bool SettingsShown() const { return _settingsShown; }
    bool AutoFoldPending() const;
    Pegloom::Button* SettingsButton() const { return _settingsButton.Get(); }
    Pegloom::Button* SoundButton() const { return _soundButton.Get(); }
    Pegloom::Button* VibroButton() const { return _vibroButton.Get(); }
    Pegloom::Button* PrivacyButton() const { return _privacyButton.Get(); }
    RectTransform* SoundRectTransform() const { return _soundRectTransform.Get(); }
    RectTransform* VibroRectTransform() const { return _vibroRectTransform.Get(); }
    RectTransform* PrivacyRectTransform() const { return _privacyRectTransform.Get(); }
    Image* SoundImage() const { return _soundImage.Get(); }
    Image* VibroImage() const { return _vibroImage.Get(); }
    RectTransform* CoinsRectTransform() const { return _coinsRectTransform.Get(); }
    Label* CoinsLabel() const { return _coinsLabel.Get(); }
    Color SettingOffColor() const { return _settingOffColor; }

    void OnCreate() override;
    void OnDestroy() override;
    void Remap(const CloneMap& map) override;

private:
    void ToggleSettingsHandler();
    void ToggleSoundHandler();
    void ToggleVibroHandler();
    void PrivacyHandler();
    void CoinsChangedHandler(int value);
    Routine HideSettingsCoroutine();
    void StopHideCoroutine();
    void RestartHideCoroutine();
    void ScaleSettings(float to, Ease ease);
    void UpdateSoundButton();
    void UpdateVibroButton();
    void UpdateSwitchIcon(Image* icon, bool on) const;
    void HideCoins(float time);
    void SlideCoins(float x, float time, Ease ease);
    void OpenConsent(int prompt);
    void UnsubscribeProfile();

    Profile::IProfileProvider* _profileProvider = nullptr;
    IPublisherKit* _publisherKit = nullptr;
    float _appearTime = 0.3f;
    float _disappearTime = 0.3f;
    Ref<Pegloom::Button> _settingsButton;
    Ref<RectTransform> _soundRectTransform;
    Ref<RectTransform> _vibroRectTransform;
    Ref<RectTransform> _privacyRectTransform;
    Ref<Pegloom::Button> _soundButton;
    Ref<Pegloom::Button> _vibroButton;
    Ref<Pegloom::Button> _privacyButton;
    Ref<Image> _soundImage;
    Ref<Image> _vibroImage;
    Ref<RectTransform> _coinsRectTransform;
    Ref<Label> _coinsLabel;
    Color _settingOffColor = Color(1, 1, 1, 0.35f);
    RoutineHandle _hideCoroutine;
    float _initialCoinsX = 0;
    bool _settingsShown = false;
    EventToken _coinsToken;
    SequencePtr _fold;
    TweenPtr _coinsSlide;
    TweenPtr _coinsPunch;
    std::string _coinsText;  // the label's next text, written in place: coins arrive in runs
};

}  // namespace Pegloom
