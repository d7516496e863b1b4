#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "autoplay/stage_autopilot.h"
#include "flow/composition_root.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace Pegloom {

namespace Screens {
class LevelSelectionScreen;
class AssemblyScreen;
class WinScreen;
class RewardScreen;
class DecorScreen;
}  // namespace Screens
namespace Profile {
class IProfileProvider;
}

// Plays the whole game through the pointer, as a player would, on a world whose screens the flow
// controller runs: starts the next level at the level selection (now and then buying the decor on offer
// first), plays each stage with a StageAutopilot, collects the win screen's coins plainly or doubled for a
// video, takes or turns down a reward offer, and waits through the decor show and the adverts. It taps a
// button only once it answers, lies whole on the screen and nothing on its screen has moved for a moment.
// What follows from a tap it learns from the screens' events. Deterministic for a seed on a fixed step.
//
// It owns no frame of the game: when nothing changes for `stuckSeconds` of unscaled time it says so (Stuck)
// and goes on waiting; whoever runs the world decides when to stop.
class GameAutopilot : public FrameSystem {
public:
    struct Settings {
        std::uint64_t seed = 0;
        double mistakes = 0.1;        // share of wrong taps on the boxes
        double buyDecorChance = 0.3;  // once between two levels, when the buy button answers
        // And always when the coins pay for the decor on offer.
        bool buyAffordableDecor = false;
        double doubleChance = 0.5;      // x2 rather than the plain collect, when x2 is on offer
        double takeRewardChance = 0.5;  // get-it rather than reject at a reward offer
        float stuckSeconds = 60;
        // The stage's keyboard shortcuts for the right colour and the undo (StageAutopilot::UseKeys).
        bool keys = false;
        // Names the screens and waits, tapping nothing: a person plays.
        bool watchOnly = false;
    };

    enum class Showing { Between, LevelSelection, Decor, Play, Assembly, Win, Reward };
    enum class Offer { None, Taken, Rejected };

    // One finished level, recorded when the flow has gone on from its win screen and its reward offer.
    struct LevelRecord {
        std::string level;
        int stages = 0;
        int taps = 0, wrongTaps = 0, undos = 0, presses = 0;
        int coinsEarned = 0;       // as the beads screen counted them
        bool doubled = false;      // x2 was the last button pressed at the win screen
        bool doubleTried = false;  // x2 was pressed at all (its video may not have paid)
        int coinsPaid = 0;         // what the win screen added to the profile
        Offer offer = Offer::None;
        int profileCoins = 0;   // once the flow had gone on
        double finishedAt = 0;  // unscaled seconds since the autopilot began
    };

    // Frames a screen must stand still before a tap on it.
    static constexpr int kSteadyFrames = 12;
    // At most this many frames more, drawn per screen: a player's reaction.
    static constexpr int kMaxReactionFrames = 20;
    // A tap that changed nothing is tried again after this long; the second time the other button.
    static constexpr float kRetrySeconds = 1.5f;
    static constexpr int kTapFrames = 2;

    GameAutopilot(CompositionRoot& root, const Settings& settings);
    ~GameAutopilot() override;
    GameAutopilot(const GameAutopilot&) = delete;
    GameAutopilot& operator=(const GameAutopilot&) = delete;

    Showing OnScreen() const { return _screen; }
    static const char* NameOf(Showing screen);
    const char* ScreenName() const { return NameOf(_screen); }
    // Screens entered so far, and the frames the current one has stood still (on the beads screen, where
    // nothing is watched for stillness: the frames since it was entered).
    int Visits() const { return _visits; }
    int SteadyFrames() const { return _steadyFrames; }
    // Buttons tapped on the current screen.
    int TapsHere() const { return _tapsHere; }
    // The decor show's camera has arrived and the new item is popping in (its visit ends when it has).
    bool DecorItemMade() const;
    // A full-screen advert holds the game's time.
    bool AdvertUp() const;
    // The level selection's panels are in place and nothing on it moves.
    bool LevelSelectionSettled() const;

    const std::vector<LevelRecord>& Levels() const { return _levels; }
    int LevelsCompleted() const { return static_cast<int>(_levels.size()); }
    int CoinsEarned() const { return _coinsEarned; }
    int Coins() const;
    int DecorBought() const { return _decorBought; }
    // The level selection offers no level: everything is played.
    bool NothingLeftToPlay() const { return _nothingLeft; }
    bool Stuck() const { return !_stuckReason.empty(); }
    // "stuck on SCREEN: ..." once Stuck.
    const std::string& StuckReason() const { return _stuckReason; }

    void OnFeedInput(World& world) override;

private:
    // What changes while the game goes on; a run of equal ones is a game standing still.
    struct Progress {
        Showing screen = Showing::Between;
        int visits = 0;
        int phase = 0, stage = 0, placed = 0, ironLeft = 0;
        int levels = 0, coins = 0, decor = 0;
        bool operator==(const Progress&) const = default;
    };
    static constexpr std::size_t kWatchedRects = 5;
    using Look = std::array<Rect, kWatchedRects>;

    void Enter(Showing screen);
    void FinishPendingLevel();
    void FollowScreens();
    void WatchLook();
    void WatchProgress(float delta);
    Progress CurrentProgress() const;
    Look CurrentLook() const;
    bool ReadyToTap() const;
    bool MayTapAgain() const { return _sinceTap >= kRetrySeconds; }
    void Tap(Input& input, const Button& button);
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }

    void PlayStage(World& world);
    void FoldStage();
    void AtLevelSelection(Input& input);
    void AtWin(Input& input);
    void AtReward(Input& input);

    void StartHandler(const Levels::Config::LevelConfig* level);
    void LevelCompleteHandler(int coins, const Levels::Config::LevelConfig* level);
    void AssemblyCompleteHandler(const Levels::Config::LevelConfig* level);
    void WinHiddenHandler(const Levels::Config::LevelConfig* level);
    void RewardCompleteHandler(bool collected, const Levels::Config::LevelConfig* level);
    void DecorShowCompleteHandler();

    World& _world;
    Settings _settings;
    std::mt19937_64 _random;
    Screens::LevelSelectionScreen& _levelSelection;
    BeadsScreen& _beads;
    Screens::AssemblyScreen& _assembly;
    Screens::WinScreen& _win;
    Screens::RewardScreen& _reward;
    Screens::DecorScreen& _decor;
    Profile::IProfileProvider& _profile;
    Camera* _camera = nullptr;

    Showing _screen = Showing::Between;
    int _visits = 0;
    // This visit of a screen: what was decided, how long it has stood still, the taps made on it.
    int _reaction = 0;
    int _steadyFrames = 0;
    Look _look{};
    float _sinceTap = kRetrySeconds;
    int _tapsHere = 0;
    bool _decided = false;
    bool _wantFirst = false;   // x2 at the win screen, get-it at a reward offer
    bool _decorTried = false;  // since the last level
    int _holding = 0;

    std::optional<StageAutopilot> _stage;
    const Levels::Config::LevelConfig* _stageLevel = nullptr;
    int _stageIndex = -1;
    LevelRecord _current;
    std::optional<LevelRecord> _pending;
    int _coinsBeforeWin = 0;

    std::vector<LevelRecord> _levels;
    int _coinsEarned = 0;
    int _decorBought = 0;
    bool _nothingLeft = false;
    Progress _lastProgress;
    float _stillFor = 0;
    double _elapsed = 0;
    std::string _stuckReason;
};

}  // namespace Pegloom
