#pragma once
#include <string>

#include "platform/publisher_kit.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Loom {
class World;
}

namespace Pegloom {
class AnimatedButton;
class RewardedAdWrapper;
}  // namespace Pegloom

namespace Pegloom::App {

// The UI's showcase until the game's screens exist, shaped like the win screen: a rounded card at the top
// of the screen with the coins (coin icon, then the number), an enabled Collect button and an x2 button
// that stays grey until a rewarded video is ready. Collect pays after an interstitial when one is shown;
// x2 pays double once the video granted its reward. Without an advert service it pays at once and x2
// stays grey. With the publisher kit it also waits for the banner, and where consent rules apply it shows
// a privacy button and opens the consent dialog at start while consent is incomplete, as the top menu will.
class DemoPanel : public ComponentOf<DemoPanel> {
public:
    static constexpr int kStartCoins = 150;
    static constexpr int kPayout = 10;
    static constexpr int kLevel = 3;

    // On a canvas of its own (inside its "SafeArea"), with the game's icons composed first.
    static DemoPanel& Build(Loom::World& world, RewardedAdWrapper* ads = nullptr,
                            IPublisherKit* kit = nullptr);

    int Coins() const { return _coins; }
    Label& CoinLabel() const { return *_coinLabel; }
    Button& CollectButton() const { return *_collect; }
    AnimatedButton& DoubleButton() const { return *_double; }
    RectTransform& Card() const { return *_card; }
    Button* PrivacyButton() const { return _privacy.Get(); }

    // Whether an advert asked for by a button is still on its way or on screen.
    bool WaitingForAdvert() const { return _waiting; }

    void OnUpdate() override;

private:
    void BuildCard(Loom::World& world);
    Button& MakeButton(RectTransform& parent, const std::string& text, float x, const char* icon);
    void BuildPrivacyButton();
    void OpenConsent(int prompt);
    void CollectClickHandler();
    void DoubleClickHandler();
    void RewardVideoClosedHandler(bool rewarded);
    void Pay(int amount);

    RewardedAdWrapper* _ads = nullptr;
    IPublisherKit* _kit = nullptr;
    int _coins = kStartCoins;
    bool _waiting = false;
    Ref<RectTransform> _card;
    Ref<Label> _coinLabel;
    Ref<Button> _collect;
    Ref<AnimatedButton> _double;
    Ref<Button> _privacy;
};

}  // namespace Pegloom::App
