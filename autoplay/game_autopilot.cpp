/*
 * Plays the game through pointer input while tracking which screen is showing. Each frame moves
 * the clocks, releases a finished tap, follows the screens, watches for stillness and progress,
 * and only then lets the current screen act. Screen events and FollowScreens both go through
 * Enter, which resets what belongs to one visit. A level's counts gather in _current, move to
 * _pending when it completes, and join _levels once level selection or play is entered again. With
 * watchOnly set, all the watching goes on but nothing is tapped.
 */
#include "autoplay/game_autopilot.h"

#include "autoplay/screen_points.h"
#include "profile/i_profile_provider.h"
#include "screens/assembly_screen.h"
#include "screens/decor_screen.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/win_screen.h"
#include "services/camera_controller.h"

namespace Pegloom {

namespace {

bool Active(const Component& component) {
    return component.gameObject().ActiveInHierarchy();
}

bool Playing(const BeadsScreen& beads) {
    BeadsScreen::Phase phase = beads.GetPhase();
    return phase != BeadsScreen::Phase::Idle && phase != BeadsScreen::Phase::Done;
}

// A missing element gives an empty rectangle, which equals itself from frame to frame and so
// counts as still.
Rect RectOrNone(const RectTransform* rect) {
    return rect ? rect->ScreenRect() : Rect{};
}

Rect ButtonRect(const Button* button) {
    return button ? RectOrNone(RectOf(*button)) : Rect{};
}

// Compared exactly, without a tolerance, so the slightest movement counts as a change.
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Each stage's autopilot draws from a seed of its own, so a level plays the same whatever came before.
std::uint64_t StageSeed(std::uint64_t seed, int level, int stage) {
    // Gives each level and stage its own number while a level has at most 64 stages: level 0 stage
    // 63 gives 64, level 1 stage 0 gives 65. The shifts and multiplications are the splitmix64
    // mix, which turns neighbouring numbers into unrelated seeds.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(level * 64 + stage + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

GameAutopilot::GameAutopilot(CompositionRoot& root, const Settings& settings)
    : _world(root.world()),
      _settings(settings),
      _random(settings.seed),
      _levelSelection(root.Get<Screens::LevelSelectionScreen>()),
      _beads(root.Get<BeadsScreen>()),
      _assembly(root.Get<Screens::AssemblyScreen>()),
      _win(root.Get<Screens::WinScreen>()),
      _reward(root.Get<Screens::RewardScreen>()),
      _decor(root.Get<Screens::DecorScreen>()),
      _profile(root.Get<Profile::IProfileProvider>()),
      _camera(root.Get<CameraController>().OutputCamera()) {
    _levelSelection.OnStart.Subscribe(this, &GameAutopilot::StartHandler);
    _beads.OnLevelComplete.Subscribe(this, &GameAutopilot::LevelCompleteHandler);
    _assembly.OnAssemblyAnimationComplete.Subscribe(this, &GameAutopilot::AssemblyCompleteHandler);
    _win.OnHidden.Subscribe(this, &GameAutopilot::WinHiddenHandler);
    _reward.OnRewardComplete.Subscribe(this, &GameAutopilot::RewardCompleteHandler);
    _decor.OnDecorShowComplete.Subscribe(this, &GameAutopilot::DecorShowCompleteHandler);
    // Taken before the first frame, so that progress is measured from the real starting state.
    _lastProgress = CurrentProgress();
    // Comes last, so that no frame is fed before the subscriptions and the starting state are in
    // place.
    _world.AddSystem(*this);
}

GameAutopilot::~GameAutopilot() {
    // Leaves the frame loop first, then drops the handlers. The screens are held by reference and
    // must still exist here.
    _world.RemoveSystem(*this);
    _levelSelection.OnStart.Unsubscribe(this, &GameAutopilot::StartHandler);
    _beads.OnLevelComplete.Unsubscribe(this, &GameAutopilot::LevelCompleteHandler);
    _assembly.OnAssemblyAnimationComplete.Unsubscribe(this, &GameAutopilot::AssemblyCompleteHandler);
    _win.OnHidden.Unsubscribe(this, &GameAutopilot::WinHiddenHandler);
    _reward.OnRewardComplete.Unsubscribe(this, &GameAutopilot::RewardCompleteHandler);
    _decor.OnDecorShowComplete.Unsubscribe(this, &GameAutopilot::DecorShowCompleteHandler);
}

const char* GameAutopilot::NameOf(Showing screen) {
    switch (screen) {
        case Showing::Between:
            return "between screens";
        case Showing::LevelSelection:
            return "level selection";
        case Showing::Decor:
            return "decor show";
        case Showing::Play:
            return "beads screen";
        case Showing::Assembly:
            return "assembly";
        case Showing::Win:
            return "win screen";
        case Showing::Reward:
            return "reward offer";
    }
    return "?";
}

bool GameAutopilot::AdvertUp() const {
    // A hold on the world's time is taken as the sign of an advert.
    return _world.time().Holds() > 0;
}

int GameAutopilot::Coins() const {
    return _profile.CoinsCount();
}

bool GameAutopilot::LevelSelectionSettled() const {
    if (_screen != Showing::LevelSelection || AdvertUp()) return false;
    // Panels known to be in need only one frame without a change; else a while of stillness stands for it.
    // In a window every frame waited for is a frame drawn, so the screenshot comes sooner this way.
    const int needed = _levelSelection.PanelsIn() ? 1 : kSteadyFrames;
    if (_steadyFrames < needed) return false;
    const Button* start = _levelSelection.StartButton();
    // While there is a start button in view, it alone decides whether the screen has settled.
    if (start && Active(*start)) return Tappable(start, _world.screen());
    // Nothing left to play: the bottom panel in view stands for the rest.
    Rect bottom = RectOrNone(_levelSelection.BottomRectTransform());
    // The height check rules out the empty rectangle that stands for a missing panel; a negative y
    // means the panel is still partly below the screen.
    return bottom.height > 0 && bottom.y >= 0;
}

// --- the frame -----------------------------------------------------------------------------------------

void GameAutopilot::OnFeedInput(World& world) {
    float delta = world.time().UnscaledDelta();
    _elapsed += delta;
    // Stands still under an advert, so the wait before another tap is not used up while nothing
    // can be tapped.
    _sinceTap += AdvertUp() ? 0 : delta;
    Input& input = world.input();
    // Tap sets the count to kTapFrames, and the pointer goes up that many frames later. This runs
    // before the early return below, or a tap would never be released.
    if (_holding > 0 && --_holding == 0) input.SetPointerDown(false);
    FollowScreens();
    WatchLook();
    WatchProgress(delta);
    // The watching above has already run, so stillness and progress are tracked even when nothing
    // may be tapped.
    if (_settings.watchOnly || _holding > 0) return;
    // Handled ahead of the advert check, so the stage's autopilot is fed under an advert too.
    if (_screen == Showing::Play) {
        PlayStage(world);
        return;
    }
    if (AdvertUp()) return;
    switch (_screen) {
        case Showing::LevelSelection:
            AtLevelSelection(input);
            break;
        case Showing::Win:
            AtWin(input);
            break;
        case Showing::Reward:
            AtReward(input);
            break;
        default:
            break;
    }
}

// What the events do not tell: which screen follows the win screen, the reward offer and the decor show,
// and that the level selection has gone for the decor show.
void GameAutopilot::FollowScreens() {
    if (_screen == Showing::Between) {
        // Play is tested first, so a running level wins even if another screen's object is still
        // active.
        if (Playing(_beads))
            Enter(Showing::Play);
        else if (Active(_levelSelection))
            Enter(Showing::LevelSelection);
        else if (Active(_reward.UI()))
            Enter(Showing::Reward);
    } else if (_screen == Showing::LevelSelection && !Active(_levelSelection)) {
        // A started level would have moved the state to Play through StartHandler, so a selection
        // screen that vanishes without that has given way to the decor show.
        Enter(Showing::Decor);
    }
}

void GameAutopilot::Enter(Showing screen) {
    // Level selection or play means the win and reward screens are over, so the last level's
    // record can be closed.
    if ((screen == Showing::LevelSelection || screen == Showing::Play) && _pending) FinishPendingLevel();
    // Allows one decor purchase attempt between two levels; without the flag, each return to the
    // selection could try again.
    if (screen == Showing::Play) _decorTried = false;
    _screen = screen;
    ++_visits;
    _steadyFrames = 0;
    _tapsHere = 0;
    _decided = false;
    // Credits a full retry wait, so the first tap on a new screen is not held back by the last
    // one.
    _sinceTap = kRetrySeconds;
    // The + 1 makes the range 0 to kMaxReactionFrames inclusive.
    _reaction = static_cast<int>(_random() % (kMaxReactionFrames + 1));
}

// Needs a pending level. The coins are read here and not at completion, so they include what the
// win and reward screens paid.
void GameAutopilot::FinishPendingLevel() {
    _pending->profileCoins = _profile.CoinsCount();
    _pending->finishedAt = _elapsed;
    _levels.push_back(std::move(*_pending));
    _pending.reset();
}

// The rectangles whose stillness shows that a screen has stopped animating. Unused slots stay
// empty, and screens without a case give an all-empty look that always counts as still.
GameAutopilot::Look GameAutopilot::CurrentLook() const {
    Look look{};
    switch (_screen) {
        case Showing::LevelSelection:
            look = {
                RectOrNone(_levelSelection.BottomRectTransform()),
                RectOrNone(_levelSelection.LeftRectTransform()),
                RectOrNone(_levelSelection.RightRectTransform()), ButtonRect(_levelSelection.StartButton()),
                ButtonRect(_levelSelection.GetBuyDecorButton() ? _levelSelection.GetBuyDecorButton()->Button()
                                                               : nullptr)};
            break;
        case Showing::Win:
            look = {RectOrNone(_win.TopRectTransform()), RectOrNone(_win.BottomRectTransform()),
                    ButtonRect(_win.CollectCoinsButton()), ButtonRect(_win.CollectRewardedCoinsButton()),
                    Rect{}};
            break;
        case Showing::Reward:
            look = {RectOrNone(_reward.UI().TopRectTransform()),
                    RectOrNone(_reward.UI().BottomRectTransform()), ButtonRect(_reward.UI().CollectButton()),
                    ButtonRect(_reward.UI().RejectButton()), Rect{}};
            break;
        case Showing::Decor:
            // Still while the camera flies; the item's arrival is the change worth a picture.
            look[0] = DecorItemMade() ? Rect{0, 0, 1, 1} : Rect{};
            break;
        default:
            break;
    }
    return look;
}

bool GameAutopilot::DecorItemMade() const {
    return _screen == Showing::Decor && _decor.Decor() != nullptr;
}

void GameAutopilot::WatchLook() {
    Look look = CurrentLook();
    bool same = true;
    for (std::size_t i = 0; i < look.size(); ++i) same = same && SameRect(look[i], _look[i]);
    _look = look;
    // Each frame is compared with the one before, so a slow drift keeps the count at zero, as does
    // an advert.
    _steadyFrames = same && !AdvertUp() ? _steadyFrames + 1 : 0;
}

// Holds only values that move when the game advances, and no clock, which would make every frame
// look like progress. The visit count makes a return to the same screen count as a change.
GameAutopilot::Progress GameAutopilot::CurrentProgress() const {
    Progress p;
    p.screen = _screen;
    p.visits = _visits;
    p.phase = static_cast<int>(_beads.GetPhase());
    p.stage = _beads.StageIndex();
    p.placed = static_cast<int>(_beads.Tweezers().PlacedBeads().size());
    const BeadListPtr& left = _beads.Ironing().PlacedBeads();
    p.ironLeft = left ? static_cast<int>(left->size()) : 0;
    p.levels = LevelsCompleted();
    p.coins = _profile.CoinsCount();
    p.decor = _decorBought;
    return p;
}

void GameAutopilot::WatchProgress(float delta) {
    Progress now = CurrentProgress();
    if (!(now == _lastProgress)) {
        _lastProgress = now;
        _stillFor = 0;
        return;
    }
    _stillFor += delta;
    // The first reason is kept, even if the game moves on later. The seconds are cut to a whole
    // number for the text, so 7.5 reads as 7.
    if (_stillFor >= _settings.stuckSeconds && _stuckReason.empty())
        _stuckReason = std::string("stuck on the ") + ScreenName() + (AdvertUp() ? " under an advert" : "") +
                       ": nothing changed for " + std::to_string(static_cast<int>(_settings.stuckSeconds)) +
                       " s";
}

bool GameAutopilot::ReadyToTap() const {
    // The random reaction is added to the steady frames, so taps do not come at the same moment on
    // every visit.
    return _steadyFrames >= kSteadyFrames + _reaction && MayTapAgain();
}

void GameAutopilot::Tap(Input& input, const Button& button) {
    // The position is set before the press, so the press lands on the button. OnFeedInput lets go
    // again later.
    if (const RectTransform* rect = RectOf(button)) input.SetPointerPosition(CentreOf(*rect));
    input.SetPointerDown(true);
    _holding = kTapFrames;
    _sinceTap = 0;
    ++_tapsHere;
}

// --- the screens ---------------------------------------------------------------------------------------

void GameAutopilot::PlayStage(World& world) {
    if (!_camera) return;
    // A change of level or stage index calls for a new stage autopilot. The old one is folded
    // first, since its counts are lost once it is replaced.
    if (!_stage || _beads.Level() != _stageLevel || _beads.StageIndex() != _stageIndex) {
        FoldStage();
        _stageLevel = _beads.Level();
        _stageIndex = _beads.StageIndex();
        // A level still pending counts as done for the seed. ByOwner goes with the direct
        // OnFeedInput call below, by which this class feeds the stage itself.
        _stage.emplace(_beads, *_camera, _settings.mistakes,
                       StageSeed(_settings.seed, LevelsCompleted() + (_pending ? 1 : 0), _stageIndex),
                       StageAutopilot::Feeding::ByOwner);
        _stage->UseKeys(_settings.keys);
        // Before the first stage and after the last the index names none.
        if (_beads.Stage()) ++_current.stages;
    }
    _stage->OnFeedInput(world);
}

// The finished stage's counts go to the level's record.
void GameAutopilot::FoldStage() {
    if (!_stage) return;
    _current.taps += _stage->Taps();
    _current.wrongTaps += _stage->WrongTaps();
    _current.undos += _stage->Undos();
    _current.presses += _stage->Presses();
    // The reset makes a second call do nothing, so no stage is counted twice.
    _stage.reset();
}

void GameAutopilot::AtLevelSelection(Input& input) {
    // Standing still off screen, before the camera has arrived, is not being ready.
    if (!ReadyToTap() || !LevelSelectionSettled()) return;
    const Screen& screen = _world.screen();
    Screens::BuyDecorButton* buy = _levelSelection.GetBuyDecorButton();
    // The purchase is considered once a visit; if it is passed over, or the screen is still here
    // after the tap, the start button gets its turn.
    if (!_decided) {
        _decided = true;
        const Screens::DecorItemConfig* decor = _levelSelection.NextDecor();
        bool affordable = _settings.buyAffordableDecor && decor && _profile.CoinsCount() >= decor->Price();
        // The chance is drawn only if the button can be tapped and the price is not already
        // covered, so the other cases use up no random number.
        if (!_decorTried && buy && Active(*buy) && Tappable(buy->Button(), screen) &&
            (affordable || Chance(_settings.buyDecorChance))) {
            _decorTried = true;
            Tap(input, *buy->Button());
            return;
        }
    }
    const Button* start = _levelSelection.StartButton();
    if (Tappable(start, screen))
        Tap(input, *start);
    else if (!_levelSelection.CurrentLevel())
        _nothingLeft = true;
}

void GameAutopilot::AtWin(Input& input) {
    if (!ReadyToTap()) return;
    // Drawn once a visit, so waiting frames and retries do not roll again.
    if (!_decided) {
        _decided = true;
        _wantFirst = Chance(_settings.doubleChance);
    }
    const Screen& screen = _world.screen();
    const Button* doubled = _win.CollectRewardedCoinsButton();
    const Button* plain = _win.CollectCoinsButton();
    // A video that did not pay leaves both buttons: the second try takes the plain coins.
    bool tryDouble = _wantFirst && _tapsHere == 0;
    if (tryDouble && Tappable(doubled, screen)) {
        Tap(input, *doubled);
        // Assumes that the video pays. If the plain button has to be tapped afterwards, doubled
        // goes back to false while doubleTried stays true.
        if (_pending) _pending->doubled = _pending->doubleTried = true;
    } else if (Tappable(plain, screen)) {
        Tap(input, *plain);
        if (_pending) _pending->doubled = false;
    }
}

void GameAutopilot::AtReward(Input& input) {
    if (!ReadyToTap()) return;
    if (!_decided) {
        _decided = true;
        _wantFirst = Chance(_settings.takeRewardChance);
    }
    const Screen& screen = _world.screen();
    // As on the win screen, only the first tap tries to collect; if the offer is still up after
    // it, the next tap rejects it.
    bool take = _wantFirst && _tapsHere == 0;
    const Button* button = take ? _reward.UI().CollectButton() : _reward.UI().RejectButton();
    if (Tappable(button, screen)) Tap(input, *button);
}

// --- what the screens report ---------------------------------------------------------------------------

void GameAutopilot::StartHandler(const Levels::Config::LevelConfig*) {
    Enter(Showing::Play);
}

void GameAutopilot::LevelCompleteHandler(int coins, const Levels::Config::LevelConfig* level) {
    // Must come before _current is moved, or the last stage's counts would go to the next level's
    // record.
    FoldStage();
    // Forgetting the stage makes PlayStage start afresh even if the same level is played again.
    _stageLevel = nullptr;
    _stageIndex = -1;
    _current.level = level ? level->LevelName() : std::string();
    _current.coinsEarned = coins;
    _coinsEarned += coins;
    _pending = std::move(_current);
    // A moved-from record has no dependable contents, so a new one is put in place for the next
    // level.
    _current = LevelRecord{};
    Enter(Showing::Assembly);
}

void GameAutopilot::AssemblyCompleteHandler(const Levels::Config::LevelConfig*) {
    // Remembered so that WinHiddenHandler can tell what the win screen paid: 40 here and 65 when
    // it is hidden gives 25.
    _coinsBeforeWin = _profile.CoinsCount();
    Enter(Showing::Win);
}

void GameAutopilot::WinHiddenHandler(const Levels::Config::LevelConfig*) {
    if (_pending) _pending->coinsPaid = _profile.CoinsCount() - _coinsBeforeWin;
    Enter(Showing::Between);
}

void GameAutopilot::RewardCompleteHandler(bool collected, const Levels::Config::LevelConfig*) {
    // Set before the next Enter can close the pending level, after which there is no record to
    // write to.
    if (_pending) _pending->offer = collected ? Offer::Taken : Offer::Rejected;
    Enter(Showing::Between);
}

void GameAutopilot::DecorShowCompleteHandler() {
    // Also part of CurrentProgress, so a finished decor show counts as progress.
    ++_decorBought;
    Enter(Showing::Between);
}

}  // namespace Pegloom
