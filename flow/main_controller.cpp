/*
 * Conducts the game from screen to screen: each screen reports through an event, and the handler
 * here decides what is shown next. A level runs from level selection through beads, assembly and
 * win screens, then to a reward offer or straight back to level selection; buying decor takes a
 * side path through the decor screen. The coin count, pending decor name and current reward are
 * stored by one handler for a later one, because the events between them do not carry these
 * values. Initialize opens the first screen and refills the collections from the profile.
 */
#include "flow/main_controller.h"

#include "ads/ads_wrapper.h"
#include "crafting/beads_screen.h"
#include "levels/level_config.h"
#include "levels/levels_list.h"
#include "profile/i_profile_provider.h"
#include "screens/assembly_screen.h"
#include "screens/decor_prefab.h"
#include "screens/decor_screen.h"
#include "screens/decor_settings.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/reward_settings.h"
#include "screens/win_screen.h"
#include "services/ad_placements.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/top_menu.h"

namespace Pegloom {

// Subscribes to the screens but shows none of them; that waits for Initialize.
MainController::MainController(Screens::LevelSelectionScreen& levelSelectionScreen, BeadsScreen& beadsScreen,
                               Levels::LevelsList& levelsList, Screens::AssemblyScreen& assemblyScreen,
                               Screens::WinScreen& winScreen, Screens::DecorScreen& decorScreen,
                               Screens::RewardScreen& rewardScreen, CameraController& cameraController,
                               TopMenu& topMenu, RewardedAdWrapper& rewardedAdWrapper,
                               CollectionsList& collectionsList, Screens::DecorSettings& decorSettings,
                               Screens::RewardSettings& rewardSettings,
                               Profile::IProfileProvider& profileProvider)
    : _levelSelectionScreen(levelSelectionScreen),
      _beadsScreen(beadsScreen),
      _levelsList(levelsList),
      _assemblyScreen(assemblyScreen),
      _winScreen(winScreen),
      _decorScreen(decorScreen),
      _rewardScreen(rewardScreen),
      _cameraController(cameraController),
      _topMenu(topMenu),
      _rewardedAdWrapper(rewardedAdWrapper),
      _collectionsList(collectionsList),
      _decorSettings(decorSettings),
      _rewardSettings(rewardSettings),
      _profileProvider(profileProvider) {
    _levelSelectionScreen.OnStart.Subscribe(this, &MainController::StartGameHandler);
    _levelSelectionScreen.OnBuyDecor.Subscribe(this, &MainController::BuyDecorHandler);
    _beadsScreen.OnLevelComplete.Subscribe(this, &MainController::LevelCompleteHandler);
    _assemblyScreen.OnAssemblyAnimationComplete.Subscribe(this, &MainController::AssemblyCompleteHandler);
    _winScreen.OnRewardCollected.Subscribe(this, &MainController::WinScreenCompleteHandler);
    _winScreen.OnHidden.Subscribe(this, &MainController::WinScreenHiddenHandler);
    _decorScreen.OnDecorShowComplete.Subscribe(this, &MainController::DecorShowCompleteHandler);
    _rewardScreen.OnRewardComplete.Subscribe(this, &MainController::RewardCompleteHandler);
    AdsWrapper::WaitForBannerReadyAndShow();
}

// Meant to run once: SpawnItems does not look for copies already in the slots, so a second call
// would add duplicates.
void MainController::Initialize() {
    _topMenu.ShowCoins();
    ShowLevelSelection();
    SpawnItems();
}

void MainController::ShowLevelSelection() {
    _levelSelectionScreen.Show(_levelsList.GetNextLevel());
}

void MainController::SpawnItems() {
    SpawnLevelPieces();
    SpawnDecor();
}

namespace {

// The slot's placeholder receives a copy of the template, keeping the template's own local placement.
GameObject* PlaceInSlot(CollectionsList& collections, Common::CollectionType type,
                        const std::string& slotName, const GameObject* prefab) {
    CraftCollection* collection = collections.GetCollection(type);
    CraftItemPosition* slot = collection ? collection->GetItemPosition(slotName) : nullptr;
    // A missing collection, slot, placeholder or template gives null and creates nothing, so one
    // gap in the content does not stop the other items from being placed.
    if (!slot || !slot->Placeholder() || !prefab) return nullptr;
    return &slot->Placeholder()->gameObject().scene().Instantiate(*prefab, slot->Placeholder());
}

}  // namespace

// The level's name doubles as the name of its slot within the collection.
void MainController::SpawnLevelPieces() {
    for (const Profile::LevelResult& result : _profileProvider.LevelResults()) {
        const LevelConfig* level = _levelsList.GetLevel(result.LevelName());
        if (!level) continue;  // a bonus level, or one no longer shipped
        PlaceInSlot(_collectionsList, level->Collection(), level->LevelName(), level->Prefab().Get());
    }
}

void MainController::SpawnDecor() {
    for (const std::string& decorName : _profileProvider.Decor()) {
        const Screens::DecorItemConfig* item = _decorSettings.GetDecorItemConfig(decorName);
        // Owned decor that the catalogue does not list is skipped here but stays in the profile.
        if (!item) continue;
        GameObject* decor =
            PlaceInSlot(_collectionsList, item->Collection(), item->DecorName(), item->Prefab());
        if (auto* prefab = decor ? decor->GetComponent<Screens::DecorPrefab>() : nullptr)
            prefab->PlayIdleAnimation();
    }
}

void MainController::StartGameHandler(const LevelConfig* level) {
    _levelSelectionScreen.Hide();
    _topMenu.HideCoins();
    if (level) _beadsScreen.StartLevel(*level);
}

// Decor is paid for with coins if there are enough, otherwise with a rewarded video if that chance
// is still open. At a price of 100, a player with 120 coins keeps 20 and sees the decor at once,
// exactly 100 is enough, and 80 leads to the video.
void MainController::BuyDecorHandler(const std::string& decorName) {
    const Screens::DecorItemConfig* item = _decorSettings.GetDecorItemConfig(decorName);
    // Owned already: nothing to pay for, and the decor screen would show nothing and never report back.
    if (!item || _profileProvider.HasDecor(decorName)) return;
    int coins = _profileProvider.CoinsCount();
    if (coins >= item->Price()) {
        // Set before the handler runs, which reads the name from here.
        _pendingDecorName = decorName;
        _profileProvider.SetCoinsCount(coins - item->Price());
        // A coin purchase takes the same path as a video that earned its reward.
        ShowDecorScreenHandler(true);
        return;
    }
    if (!_profileProvider.CanBuyDecorForReward()) return;
    // The chance is spent whatever the video's outcome.
    _profileProvider.SetCanBuyDecorForReward(false);
    _pendingDecorName = decorName;
    // Subscribed before the video is requested, so a close report cannot arrive unheard.
    _rewardedAdWrapper.OnRewardVideoClosed.Subscribe(this, &MainController::ShowDecorScreenHandler);
    int levelNumber = _levelsList.GetLevelIndex(_levelsList.GetNextLevel()) - 1;
    // No close report follows a video that did not start: nothing is left waiting for one.
    if (!_rewardedAdWrapper.ShowRewardedVideo(levelNumber, AdPlacements::kPurchaseByReward))
        _rewardedAdWrapper.OnRewardVideoClosed.Unsubscribe(this, &MainController::ShowDecorScreenHandler);
}

void MainController::ShowDecorScreenHandler(bool rewardReceived) {
    // Dropped first, whatever the outcome, because the ad wrapper is shared: a later video shown
    // for another purpose must not open the decor screen.
    _rewardedAdWrapper.OnRewardVideoClosed.Unsubscribe(this, &MainController::ShowDecorScreenHandler);
    // Without the reward the level selection is still showing, as nothing has hidden it yet.
    if (!rewardReceived) return;
    _levelSelectionScreen.Hide();
    _decorScreen.Show(_pendingDecorName);
}

void MainController::LevelCompleteHandler(int coinsCount, const LevelConfig* level) {
    // Kept for AssemblyCompleteHandler, whose event brings only the level.
    _currentLevelCoinsCount = coinsCount;
    if (level) _assemblyScreen.Show(*level);
}

void MainController::AssemblyCompleteHandler(const LevelConfig* level) {
    if (level) _winScreen.Show(*level, _currentLevelCoinsCount);
}

void MainController::WinScreenCompleteHandler() {
    // Only starts the hiding; the next screen is chosen in WinScreenHiddenHandler, once the win
    // screen reports that it is hidden.
    _winScreen.Hide();
}

void MainController::WinScreenHiddenHandler(const LevelConfig* level) {
    // Levels outside the list, such as bonus levels, lead straight back to level selection, so a
    // bonus level does not offer another reward.
    if (level && _levelsList.GetLevel(level->LevelName())) {
        // Remembered because the reward screen later reports only whether the reward was collected
        // and for which level.
        _currentRewardItemConfig = _rewardSettings.GetAvailableReward(level->LevelName());
        // The offer is made only when a rewarded video can be shown.
        if (_currentRewardItemConfig && _rewardedAdWrapper.CanShowRewardedVideo()) {
            _rewardScreen.Show(*level, *_currentRewardItemConfig);
            return;
        }
    }
    ShowLevelSelection();
}

void MainController::DecorShowCompleteHandler() {
    ShowLevelSelection();
}

// Turns the camera to the finished level's slot if it has one, then leaves the choice of the next
// screen to a routine. A missing collection, slot or camera just leaves the camera as it was.
void MainController::RewardCompleteHandler(bool collected, const LevelConfig* level) {
    if (level) {
        CraftCollection* collection = _collectionsList.GetCollection(level->Collection());
        CraftItemPosition* slot = collection ? collection->GetItemPosition(level->LevelName()) : nullptr;
        if (slot && slot->Camera()) _cameraController.EnableCamera(*slot->Camera());
    }
    _cameraController.StartRoutine(DelayedShowLevelSelection(collected));
}

// The flag is taken by value, so it is stored in the coroutine and still valid after the wait.
Routine MainController::DelayedShowLevelSelection(bool collected) {
    co_await WaitEndOfFrame{};
    const Screens::RewardItemConfig* reward = _currentRewardItemConfig;
    const bool bonusLevel = reward && reward->RewardType() == Screens::RewardType::Level;
    // All three must hold to start a bonus level. A declined reward, or a bonus level without a
    // config, goes to level selection and records nothing; any other collected reward goes there
    // too and is then added to the profile.
    if (collected && bonusLevel && reward->LevelConfig()) {
        // As a level started from the level selection: the counter would cover the play HUD's bar.
        _topMenu.HideCoins();
        // The reward goes along with the level, so the beads screen knows which one to record.
        _beadsScreen.StartLevel(*reward->LevelConfig(), reward);
        co_return;
    }
    ShowLevelSelection();
    // A bonus level counts as collected only once played to the end, which the beads screen records.
    if (collected && reward && !bonusLevel) _profileProvider.AddReward(std::string(reward->RewardName()));
}

}  // namespace Pegloom
