#pragma once
#include <string>

#include "levels/level_config.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/scene.h"
#include "platform/tweening.h"
#include "platform/ui.h"
#include "platform/virtual_cameras.h"
#include "profile/i_profile_provider.h"
#include "screens/buy_decor_button.h"
#include "screens/decor_item_config.h"
#include "screens/decor_settings.h"
#include "services/animated_button.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom::Screens {

// The home screen between levels: flies the camera to the collection of the level to play next, slides in
// its panels and offers the level's start, a look at the other collections with two scroll buttons, and
// the next decor item of the catalogue for coins or, once after every level, for a rewarded video. It
// only reports what the player pressed; what follows is decided by whoever listens.
//
// The panels must be anchored so that moving them by their own size takes them off screen: the bottom one
// to the bottom edge, the side ones to their edges, each with its pivot there.
class LevelSelectionScreen : public ComponentOf<LevelSelectionScreen>, public IInjectable {
public:
    static constexpr float kDefaultTime = 0.3f;

    struct Authored {
        RectTransform* bottomRectTransform = nullptr;
        RectTransform* leftRectTransform = nullptr;
        RectTransform* rightRectTransform = nullptr;
        AnimatedButton* leftButton = nullptr;   // to the next collection of the list
        AnimatedButton* rightButton = nullptr;  // to the previous one
        Pegloom::Button* startButton = nullptr;
        BuyDecorButton* buyDecorButton = nullptr;
    };

    // The player pressed start: the level given to Show, whatever collection is on show.
    Event<const Levels::Config::LevelConfig*> OnStart;
    // The player pressed the buy button: the offered item's name.
    Event<const std::string&> OnBuyDecor;

    LevelSelectionScreen() = default;
    explicit LevelSelectionScreen(const Authored& authored);
    LevelSelectionScreen(const LevelSelectionScreen& o);

    void Inject(Container& container) override;
    void Inject(RewardedAdWrapper& rewardedAdWrapper, Profile::IProfileProvider& profileProvider,
                CameraController& cameraController, CollectionsList& collectionsList,
                DecorSettings& decorSettings);
    void SetTimes(float appearTime, float disappearTime) {
        _appearTime = appearTime;
        _disappearTime = disappearTime;
    }
    float AppearTime() const { return _appearTime; }
    float DisappearTime() const { return _disappearTime; }

    // Returns at once: the panels slide in and the offer is decided once the camera has arrived.
    void Show(const Levels::Config::LevelConfig& currentLevel);
    // None: nothing is left to play, and the start button is not shown.
    void Show(const Levels::Config::LevelConfig* currentLevel);
    // Slides the panels out and lets go of the buttons; raises nothing and leaves the camera alone.
    void Hide();

    // The panels have slid all the way in since the last Show and are not leaving.
    bool PanelsIn() const { return _slidingIn && _panels && _panels->IsComplete(); }

    // Empty when the player owns every item, or before the first camera arrival.
    const DecorItemConfig* NextDecor() const { return _nextDecor; }
    int ActiveCollectionIndex() const { return _activeCollectionIndex; }
    const Levels::Config::LevelConfig* CurrentLevel() const { return _currentLevel; }
    AnimatedButton* LeftButton() const { return _leftButton.Get(); }
    AnimatedButton* RightButton() const { return _rightButton.Get(); }
    Pegloom::Button* StartButton() const { return _startButton.Get(); }
    BuyDecorButton* GetBuyDecorButton() const { return _buyDecorButton.Get(); }
    RectTransform* BottomRectTransform() const { return _bottomRectTransform.Get(); }
    RectTransform* LeftRectTransform() const { return _leftRectTransform.Get(); }
    RectTransform* RightRectTransform() const { return _rightRectTransform.Get(); }

    void OnCreate() override;
    void Remap(const CloneMap& map) override;

private:
    void Hide(float time);
    // The four click listeners, added by Show and removed by Hide.
    void ListenToClicks(bool listen);
    void OnCameraTransitionComplete(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);
    void SelectNextDecorName();
    void OfferDecor();
    void ShowCollection(int index);
    void UpdateButtons();
    void ScrollLeftHandler();
    void ScrollRightHandler();
    void StartHandler();
    void BuyNextDecorHandler();
    void MovePanels(float bottomY, float leftX, float rightX, float time, Ease ease);

    RewardedAdWrapper* _rewardedAdWrapper = nullptr;
    Profile::IProfileProvider* _profileProvider = nullptr;
    CameraController* _cameraController = nullptr;
    CollectionsList* _collectionsList = nullptr;
    DecorSettings* _decorSettings = nullptr;
    float _appearTime = kDefaultTime;
    float _disappearTime = kDefaultTime;
    Ref<RectTransform> _bottomRectTransform;
    Ref<RectTransform> _leftRectTransform;
    Ref<RectTransform> _rightRectTransform;
    Ref<AnimatedButton> _leftButton;
    Ref<AnimatedButton> _rightButton;
    Ref<Pegloom::Button> _startButton;
    Ref<BuyDecorButton> _buyDecorButton;
    int _activeCollectionIndex = 0;
    float _initialLeftX = 0;
    float _initialRightX = 0;
    float _initialBottomY = 0;
    const DecorItemConfig* _nextDecor = nullptr;
    const Levels::Config::LevelConfig* _currentLevel = nullptr;
    SequencePtr _panels;
    bool _slidingIn = false;  // _panels is the slide-in of the last Show
};

}  // namespace Pegloom::Screens
