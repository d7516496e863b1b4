/*
 * Runs one reward offer from its display to the player's answer. Show puts a copy of the reward
 * under the placeholder, frames it and turns the output camera onto a texture; at the end of that
 * frame ScreenShotCoroutine gives the camera back and opens the UI with the picture. The answer
 * reaches OnRewardCompleteHandler, which hides at once on a refusal and otherwise asks for a
 * rewarded video, whose closing leads to Hide. Hide removes the item and raises OnRewardComplete
 * when the UI calls back. Inject and OnCreate must come before Show, which needs the services and
 * the texture.
 */
#include "screens/reward_screen.h"

#include "flow/skin_prefab.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "services/ad_placements.h"

namespace Pegloom::Screens {

namespace {

// The atlas keeps its rows from the top, a sprite renderer's texture from the bottom.
TexturePtr TextureOf(const Sprite& sprite) {
    // The sprite is a rectangle inside a larger texture, hence the offsets on reading, and its
    // rows are turned over on writing: with a height of 4, row 0 lands in row 3 and row 3 in row
    // 0.
    auto texture = std::make_shared<Texture>(sprite.width, sprite.height);
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            texture->SetPixel(x, sprite.height - 1 - y, sprite.texture->PixelAt(sprite.x + x, sprite.y + y));
    return texture;
}

}  // namespace

RewardScreen::RewardScreen(const Authored& authored)
    : _rewardScreenUI(authored.rewardScreenUI),
      _placeholder(authored.placeholder),
      _camera(authored.camera),
      _cameraTargetGroup(authored.cameraTargetGroup),
      _spriteRenderer(authored.spriteRenderer) {}

// A copy is authored like the original and shows nothing yet.
RewardScreen::RewardScreen(const RewardScreen& o)
    : ComponentOf(o),
      IInjectable(o),
      _cameraController(o._cameraController),
      _rewardedAdWrapper(o._rewardedAdWrapper),
      _levelsList(o._levelsList),
      _rewardScreenUI(o._rewardScreenUI),
      _placeholder(o._placeholder),
      _camera(o._camera),
      _cameraTargetGroup(o._cameraTargetGroup),
      _spriteRenderer(o._spriteRenderer) {}

void RewardScreen::Inject(Container& container) {
    Inject(container.Resolve<CameraController>(), container.Resolve<RewardedAdWrapper>(),
           container.Resolve<Levels::LevelsList>());
}

void RewardScreen::Inject(CameraController& cameraController, RewardedAdWrapper& rewardedAdWrapper,
                          Levels::LevelsList& levelsList) {
    // Only addresses are kept, so the three services must outlive their use here.
    _cameraController = &cameraController;
    _rewardedAdWrapper = &rewardedAdWrapper;
    _levelsList = &levelsList;
}

void RewardScreen::Remap(const CloneMap& map) {
    map.Remap(_rewardScreenUI);
    map.Remap(_placeholder);
    map.Remap(_camera);
    map.Remap(_cameraTargetGroup);
    map.Remap(_spriteRenderer);
}

void RewardScreen::OnCreate() {
    // As big as the screen now, so the picture covers it pixel for pixel; every render texture has a 24-bit
    // depth buffer.
    const Screen& screen = world().screen();
    _renderTexture = std::make_shared<RenderTexture>(screen.Width(), screen.Height());
    _rewardScreenUI->OnRewardComplete.Subscribe(this, &RewardScreen::OnRewardCompleteHandler);
    _cameraTargets.clear();
}

// The advert service outlives the scene's components.
void RewardScreen::OnDestroy() {
    if (_waitingForVideo)
        _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(
            this, &RewardScreen::RewardedAdWrapperOnOnRewardVideoClosed);
}

void RewardScreen::Show(const Levels::Config::LevelConfig& levelConfig,
                        const RewardItemConfig& rewardItemConfig) {
    bool bonusLevel = rewardItemConfig.RewardType() == RewardType::Level;
    const Levels::Config::LevelConfig* bonus = rewardItemConfig.LevelConfig();
    GameObject* prefab =
        bonusLevel ? (bonus ? bonus->Prefab().Get() : nullptr) : rewardItemConfig.SkinPrefab();
    // Both configs are kept by address: the entry is read again at the end of the frame and the
    // level when the outcome is reported, so the caller must keep them alive until then. They are
    // set before the check below because Hide reports this level even for an offer turned down.
    _levelConfig = &levelConfig;
    _rewardItemConfig = &rewardItemConfig;
    if (!prefab) {
        LogLine("reward screen: " + std::string(rewardItemConfig.RewardName()) +
                " has nothing to show; turned down");
        return Hide(false);
    }
    // A second Show without a Hide in between replaces the item instead of adding another beside
    // it.
    if (GameObject* shown = _itemObject.Get()) world().scene().Destroy(*shown);
    GameObject& item = world().scene().Instantiate(*prefab, _placeholder.Get());
    _itemObject = &item;
    if (!rewardItemConfig.BackgroundSprite().empty()) PutBackdrop(rewardItemConfig.BackgroundSprite());

    // Looked up on the copy, not the template, since the animation and the camera targets must
    // belong to the object in the scene. With neither component the group keeps its earlier
    // targets.
    if (auto* model = item.GetComponent<Levels::Config::LevelPrefab>()) {
        model->PlayPreviewAnimation();
        FrameLevelModel(*model);
    } else if (auto* skin = item.GetComponent<SkinPrefab>()) {
        skin->PlayPreviewAnimation();
        _cameraTargetGroup->targets = skin->CameraTargets();
    }

    // The frame being drawn now goes into the picture instead of onto the screen.
    if (Camera* output = _cameraController->OutputCamera()) output->target = _renderTexture;
    StartRoutine(ScreenShotCoroutine());
}

// One target per bead, row by row, stage by stage, then the model's own extra points.
void RewardScreen::FrameLevelModel(const Levels::Config::LevelPrefab& model) {
    // The list is a member and is only appended to below, so the last model's beads must go first.
    // Two stages of 3 by 4 with five empty cells and two extra points give 19 + 2 = 21 targets.
    _cameraTargets.clear();
    for (const Common::MeshRenderersMatrix& matrix : model.StagesMatrices())
        for (int row = 0; row < matrix.RowsCount(); ++row)
            for (int column = 0; column < matrix.ColumnsCount(); ++column)
                if (MeshRenderer* bead = matrix(row, column).Get())
                    _cameraTargets.push_back({&bead->transform(), 1, 0});
    const std::vector<CameraTarget>& extra = model.AdditionalCameraTargets();
    _cameraTargets.insert(_cameraTargets.end(), extra.begin(), extra.end());
    _cameraTargetGroup->targets = _cameraTargets;
}

void RewardScreen::PutBackdrop(const std::string& spriteName) {
    // The name is remembered only once its sprite is in place, so a repeated name skips the pixel
    // copy while a failed lookup is tried again next time.
    if (spriteName == _backdropSprite) return;
    const Sprite* sprite = UiSystem::Of(world()).Sprites()->Find(spriteName);
    if (!sprite || !*sprite)
        return LogLine("reward screen: no sprite \"" + spriteName + "\" for the backdrop");
    _spriteRenderer->SetSprite(TextureOf(*sprite));
    _backdropSprite = spriteName;
}

Routine RewardScreen::ScreenShotCoroutine() {
    // The target may be reset only after the frame is drawn, or the picture would miss it; left
    // set, later frames would go into the texture too.
    co_await WaitEndOfFrame();
    if (Camera* output = _cameraController->OutputCamera()) output->target = nullptr;
    // Show starts this routine only after finding a prefab, which for a Level entry means that it
    // had a level to take the title from.
    if (_rewardItemConfig->RewardType() == RewardType::Level)
        _rewardScreenUI->Show(_renderTexture, kLevelTitle,
                              _rewardItemConfig->LevelConfig()->GetHumanReadableLevelName(),
                              kLevelDescription);
    else
        _rewardScreenUI->Show(_renderTexture, kSkinTitle, _rewardItemConfig->SkinPrefab()->Name(), "");
    // Switched on after the capture, so the picture is taken before this screen asks for its own
    // camera.
    _cameraController->EnableCamera(*_camera);
}

void RewardScreen::OnRewardCompleteHandler(bool collected) {
    // The choice is made; the video decides.
    if (_waitingForVideo) return;
    if (!collected) return Hide(false);
    _rewardedAdWrapper->OnRewardVideoClosed.Subscribe(this,
                                                      &RewardScreen::RewardedAdWrapperOnOnRewardVideoClosed);
    // The index just before that of the next level: with the next level at 5, the video is
    // requested for 4.
    int levelIndex = _levelsList->GetLevelIndex(_levelsList->GetNextLevel()) - 1;
    if (!_rewardedAdWrapper->ShowRewardedVideo(levelIndex, AdPlacements::kGetIt)) {
        // No video, so no close report: the offer stands as it was.
        _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(
            this, &RewardScreen::RewardedAdWrapperOnOnRewardVideoClosed);
        return;
    }
    // Until the close report, further answers from the UI are dropped, and OnDestroy knows there
    // is a listener to take off.
    _waitingForVideo = true;
    _rewardScreenUI->SetButtonsInteractable(false);
}

void RewardScreen::RewardedAdWrapperOnOnRewardVideoClosed(bool received) {
    // Each accepted offer subscribes anew, so the listener has to come off after its one report.
    _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(
        this, &RewardScreen::RewardedAdWrapperOnOnRewardVideoClosed);
    _waitingForVideo = false;
    Hide(received);
}

void RewardScreen::Hide(bool received) {
    if (GameObject* item = _itemObject.Get()) world().scene().Destroy(*item);
    _itemObject = nullptr;
    // The UI may call back after this component is gone. The Ref then reads empty and nothing is
    // raised, where a captured this would dangle.
    Ref<RewardScreen> self(this);
    _rewardScreenUI->Hide([self, received] {
        if (!self || !self->OnRewardComplete.HasListeners()) return;
        self->OnRewardComplete.Raise(received, self->_levelConfig);
    });
}

}  // namespace Pegloom::Screens
