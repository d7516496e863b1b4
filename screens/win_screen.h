#pragma once
#include <string>
#include <vector>

#include "flow/prefabs_settings.h"
#include "levels/level_config.h"
#include "levels/levels_list.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/publisher_kit.h"
#include "platform/scene.h"
#include "platform/tweening.h"
#include "platform/ui.h"
#include "platform/virtual_cameras.h"
#include "profile/i_profile_provider.h"
#include "screens/win_screen_tuning.h"
#include "services/audio_controller.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/haptic_controller.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/top_menu.h"

namespace Pegloom::Screens {

// Closes a level: the camera moves to the finished piece's own place in its collection, then a top panel
// with the level's name and the player's accuracy and a bottom panel with two buttons slide in. The plain
// button pays the level's coins after an interstitial, when one is shown; the other pays double after a
// rewarded video and shows only while one can be played. Paying flies coins from the pressed button to
// the top menu's counter, each landing one setting the profile's coins to its share of the payout (set,
// never added, so a coin cannot be counted twice); when the last has landed the screen reports.
//
// The panels must leave the screen when moved by their own height: the top one anchored to the top edge
// with its pivot there, the bottom one to the bottom edge likewise. Both buttons must carry an
// AnimatedButton: they are grey whenever a press would do nothing. The flying coins come from a pool of
// the coin template, filled when the screen is shown.
class WinScreen : public ComponentOf<WinScreen>, public IInjectable {
public:
    // The plain button shows this long after the panels have settled, when a video could pay double.
    static constexpr float kCollectButtonDelay = 1;
    static constexpr float kButtonGrowTime = 0.3f;
    // Coins fly this far in front of the camera.
    static constexpr float kCoinDepth = 2;
    // A coin for every this many coins paid, and one for the rest.
    static constexpr int kCoinsPerFlyingCoin = 10;
    static constexpr float kCoinInterval = 0.1f;
    static constexpr float kLabelPunch = 0.2f;
    static constexpr float kLabelPunchTime = 0.1f;
    static constexpr float kCoinPopScale = 0.8f;
    static constexpr float kCoinFlightScale = 0.3f;
    static constexpr float kCoinScaleTime = 0.1f;
    static constexpr float kCoinSpinTime = 0.2f;
    static constexpr int kCoinSpins = 2;
    static constexpr float kCoinMoveTime = 0.2f;
    // A coin's own sequence: its spins.
    static constexpr float kCoinTime = kCoinSpinTime * kCoinSpins;
    // The pause after the last landing before the payout is reported.
    static constexpr float kPayoutTail = 0.3f;

    // Raised when the coin payout has finished.
    Event<> OnRewardCollected;
    // Raised when a hide over a time above 0 has finished, with the level shown.
    Event<const Levels::Config::LevelConfig*> OnHidden;

    // What the scene authors.
    struct Layout {
        RectTransform* topRectTransform = nullptr;
        RectTransform* bottomRectTransform = nullptr;
        Label* accuracyLabel = nullptr;
        Label* levelNameLabel = nullptr;
        Pegloom::Button* collectRewardedCoinsButton = nullptr;
        Pegloom::Button* collectCoinsButton = nullptr;
        Label* collectRewardCoinsLabel = nullptr;
        Label* rewardModifierLabel = nullptr;  // authored text, never written
        Label* collectCoinsLabel = nullptr;
    };

    WinScreen() = default;
    explicit WinScreen(const Layout& layout, const WinScreenTuning& tuning = {});
    // A copy is authored like the original and has shown nothing.
    WinScreen(const WinScreen& o);

    void Inject(Container& container) override;
    void Inject(PrefabsSettings& prefabsSettings, CameraController& cameraController,
                Levels::LevelsList& levelsList, RewardedAdWrapper& rewardedAdWrapper,
                CollectionsList& collectionsList, Profile::IProfileProvider& profileProvider,
                HapticController& hapticController, TopMenu& topMenu, AudioController& audioController,
                IPublisherKit& publisherKit);

    // Shows the screen for a finished level and the coins it earned; returns at once. The profile must
    // hold the level's result.
    void Show(const Levels::Config::LevelConfig& levelConfig, int coinsCount);
    // Slides the panels out over the disappear time, then raises OnHidden.
    void Hide() { Hide(_disappearTime); }

    // How many coins fly for a payout of `coinsCount`.
    static int FlyingCoinsFor(int coinsCount);

    float AppearTime() const { return _appearTime; }
    float DisappearTime() const { return _disappearTime; }
    float CoinScale() const { return _coinScale; }
    const Levels::Config::LevelConfig* Level() const { return _levelConfig; }
    RectTransform* TopRectTransform() const { return _topRectTransform.Get(); }
    RectTransform* BottomRectTransform() const { return _bottomRectTransform.Get(); }
    float InitialTopY() const { return _initialTopY; }
    float InitialBottomY() const { return _initialBottomY; }
    Label* AccuracyLabel() const { return _accuracyLabel.Get(); }
    Label* LevelNameLabel() const { return _levelNameLabel.Get(); }
    Pegloom::Button* CollectRewardedCoinsButton() const { return _collectRewardedCoinsButton.Get(); }
    Pegloom::Button* CollectCoinsButton() const { return _collectCoinsButton.Get(); }
    Label* CollectRewardCoinsLabel() const { return _collectRewardCoinsLabel.Get(); }
    Label* RewardModifierLabel() const { return _rewardModifierLabel.Get(); }
    Label* CollectCoinsLabel() const { return _collectCoinsLabel.Get(); }
    // Where the flying coins come from; null until the first Show.
    ObjectPool* CoinPool() const { return _coinPool.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void Remap(const CloneMap& map) override;

private:
    // One coin of the payout under way; its tweens' callbacks name it by its place in the list.
    struct FlyingCoin {
        Ref<GameObject> coin;
        int remaining = 0;  // what the pressed button shows once the coin has left
        int target = 0;     // the profile's coins once it has landed
    };

    void Hide(float time);
    void CameraTransitionCompleteHandler(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);
    void ShowButtons(Sequence& panels);
    void CollectCoinsHandler();
    void CollectRewardCoinsHandler();
    void RewardedAdWrapperOnOnRewardVideoClosed(bool received);
    void RewardedAdWrapperOnOnRewardVideoLoaded();
    void CollectCoins(int coinsCount, Pegloom::Button& collectButton, Label& collectLabel);
    void LaunchCoin(Sequence& payout, int order, int step, int coinsCount, Vec3 from, Vec3 to);
    void CoinLeftHandler(int index);
    void CoinLandedHandler(int index);
    void PayoutCompleteHandler();

    VirtualCamera* ItemCamera() const;
    int LevelIndex() const;
    Vec3 ScreenToCoinPoint(Vec3 screenPoint) const;
    void AddButtonListeners();
    void RemoveButtonListeners();
    void SetButtonsScale(float scale);
    void FillCoinPool(int coins);
    SequencePtr SlidePanels(float topY, float bottomY, float time, Ease ease);

    PrefabsSettings* _prefabsSettings = nullptr;
    CameraController* _cameraController = nullptr;
    Levels::LevelsList* _levelsList = nullptr;
    RewardedAdWrapper* _rewardedAdWrapper = nullptr;
    CollectionsList* _collectionsList = nullptr;
    Profile::IProfileProvider* _profileProvider = nullptr;
    HapticController* _hapticController = nullptr;
    TopMenu* _topMenu = nullptr;
    AudioController* _audioController = nullptr;
    IPublisherKit* _publisherKit = nullptr;

    float _appearTime = 0.3f;
    float _disappearTime = 0.3f;
    float _coinScale = 1;
    Ref<RectTransform> _topRectTransform;
    Ref<RectTransform> _bottomRectTransform;
    Ref<Label> _accuracyLabel;
    Ref<Label> _levelNameLabel;
    Ref<Pegloom::Button> _collectRewardedCoinsButton;
    Ref<Pegloom::Button> _collectCoinsButton;
    Ref<Label> _collectRewardCoinsLabel;
    Ref<Label> _rewardModifierLabel;
    Ref<Label> _collectCoinsLabel;

    int _winCoinsCount = 0;
    int _profileCoinsCount = 0;
    float _initialTopY = 0;
    float _initialBottomY = 0;
    const Levels::Config::LevelConfig* _levelConfig = nullptr;

    SequencePtr _panels;  // the latest slide of the panels: a newer one stops it
    Ref<ObjectPool> _coinPool;
    std::vector<FlyingCoin> _flyingCoins;
    Ref<Label> _payingLabel;
    std::string _coinText;  // the paying label's next text, written in place
};

}  // namespace Pegloom::Screens
