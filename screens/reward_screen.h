#pragma once
#include <memory>
#include <string>
#include <vector>

#include "levels/level_config.h"
#include "levels/level_prefab.h"
#include "levels/levels_list.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/frame_loop.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "screens/reward_item_config.h"
#include "screens/reward_screen_ui.h"
#include "services/camera_controller.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom::Screens {

// Offers one reward of the catalogue, a bonus level or a tool skin, for a rewarded video: takes a picture
// of the live view, shows it over the screen and fades it out as the camera switches to a showcase where a
// copy of the reward turns on its backdrop, and waits for the player to take it or turn it down. When the
// player has decided and the video, if any, has gone, the copy goes, the interface slides out and the screen
// reports whether the reward was received.
//
// Once a video is under way the buttons grey out, and get-it or reject pressed all the same asks for
// nothing: the video decides. A video that cannot be started leaves the screen as it was, both buttons
// answering and nothing listening for a close report.
class RewardScreen : public ComponentOf<RewardScreen>, public IInjectable {
public:
    static constexpr const char* kLevelTitle = "SPECIAL ART!";
    static constexpr const char* kLevelDescription = "Once you miss it, it may be gone forever!";
    static constexpr const char* kSkinTitle = "New Tool!";

    // (received, the level passed to Show); received only when a video closed with its reward.
    Event<bool, const Levels::Config::LevelConfig*> OnRewardComplete;

    // What the scene authors: the interface, where the reward appears, the showcase camera with the target
    // group it frames, and the backdrop behind the reward.
    struct Authored {
        RewardScreenUI* rewardScreenUI = nullptr;
        Transform* placeholder = nullptr;
        VirtualCamera* camera = nullptr;
        CameraTargetGroup* cameraTargetGroup = nullptr;
        SpriteRenderer* spriteRenderer = nullptr;
    };

    // Every part of the authored set is required.
    explicit RewardScreen(const Authored& authored);
    RewardScreen(const RewardScreen& o);

    void Inject(Container& container) override;
    void Inject(CameraController& cameraController, RewardedAdWrapper& rewardedAdWrapper,
                Levels::LevelsList& levelsList);

    // `levelConfig` is the regular level just completed. Returns at once; the picture is taken at the end
    // of this frame and the interface opens then.
    void Show(const Levels::Config::LevelConfig& levelConfig, const RewardItemConfig& rewardItemConfig);

    // The copy of the reward on show; empty once the screen has closed.
    GameObject* ItemObject() const { return _itemObject.Get(); }
    const std::shared_ptr<RenderTexture>& ScreenShotTexture() const { return _renderTexture; }
    RewardScreenUI& UI() const { return *_rewardScreenUI; }
    VirtualCamera& ScreenCamera() const { return *_camera; }
    CameraTargetGroup& TargetGroup() const { return *_cameraTargetGroup; }
    SpriteRenderer& Backdrop() const { return *_spriteRenderer; }
    Transform& Placeholder() const { return *_placeholder; }

    void OnCreate() override;
    void OnDestroy() override;
    void Remap(const CloneMap& map) override;

private:
    Routine ScreenShotCoroutine();
    void OnRewardCompleteHandler(bool collected);
    void RewardedAdWrapperOnOnRewardVideoClosed(bool received);
    void Hide(bool received);
    void FrameLevelModel(const Levels::Config::LevelPrefab& model);
    void PutBackdrop(const std::string& spriteName);

    CameraController* _cameraController = nullptr;
    RewardedAdWrapper* _rewardedAdWrapper = nullptr;
    Levels::LevelsList* _levelsList = nullptr;

    Ref<RewardScreenUI> _rewardScreenUI;
    Ref<Transform> _placeholder;
    Ref<VirtualCamera> _camera;
    Ref<CameraTargetGroup> _cameraTargetGroup;
    Ref<SpriteRenderer> _spriteRenderer;

    std::shared_ptr<RenderTexture> _renderTexture;
    const RewardItemConfig* _rewardItemConfig = nullptr;
    Ref<GameObject> _itemObject;
    std::vector<CameraTarget> _cameraTargets;
    const Levels::Config::LevelConfig* _levelConfig = nullptr;
    std::string _backdropSprite;  // the atlas sprite on the backdrop now; empty for the screen's own
    bool _waitingForVideo = false;
};

}  // namespace Pegloom::Screens
