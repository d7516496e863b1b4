// The game itself: the screens in their sequence from start-up, on the profile of the data folder. In a
// window the player plays; headless the autoplay plays levels through the whole flow, a line for each and
// a summary, and checks after each level that the game's state holds together (AutoplayChecks).
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/commands.h"
#include "app/device_setup.h"
#include "app/game_options.h"
#include "app/hosted_game.h"
#include "app/screenshots.h"
#include "autoplay/autoplay_checks.h"
#include "autoplay/game_autopilot.h"
#include "crafting/beads_screen.h"
#include "profile/device_profile_provider.h"
#include "profile/i_profile_provider.h"

namespace Pegloom::App {

namespace {

// Frames a whole-game run may take per level before it counts as going round without end: an hour of
// game time, far beyond any level with its adverts.
constexpr int kFramesPerLevel = 60 * 60 * 60;
// A screen visit's picture: where the autopilot taps, as it taps the first button (pressed, so the
// picture shows the choice); elsewhere this long after the screen came up.
constexpr int kShotFrames = 45;
constexpr int kDecorShotFrames = 20;

bool ShotNow(const GameAutopilot& autopilot) {
    switch (autopilot.OnScreen()) {
        case GameAutopilot::Showing::LevelSelection:
        case GameAutopilot::Showing::Win:
        case GameAutopilot::Showing::Reward:
            return autopilot.TapsHere() > 0;
        case GameAutopilot::Showing::Between:
            return false;
        case GameAutopilot::Showing::Decor:
            // Before the item's half-second pop has ended, which ends the visit.
            return autopilot.DecorItemMade() && autopilot.SteadyFrames() >= kDecorShotFrames;
        default:
            return !autopilot.AdvertUp() && autopilot.SteadyFrames() >= kShotFrames;
    }
}

// "1 level", "2 levels"; "1 iron press", "2 iron presses".
std::string Count(int n, const std::string& noun) {
    if (n == 1) return "1 " + noun;
    bool sibilant = !noun.empty() && noun.back() == 's';
    return std::to_string(n) + " " + noun + (sibilant ? "es" : "s");
}

const char* OfferText(GameAutopilot::Offer offer) {
    switch (offer) {
        case GameAutopilot::Offer::Taken:
            return "; reward offer taken";
        case GameAutopilot::Offer::Rejected:
            return "; reward offer turned down";
        case GameAutopilot::Offer::None:
            break;
    }
    return "";
}

void PrintLevel(int number, const GameAutopilot::LevelRecord& r, bool replay) {
    std::printf(
        "level %d: %s%s, %s; %s (%d wrong), %s, %s; %s on the boards, collected %s: +%d%s; %d coins in "
        "the profile (at %.1f s)\n",
        number, r.level.c_str(), replay ? " (replayed)" : "", Count(r.stages, "stage").c_str(),
        Count(r.taps, "tap").c_str(), r.wrongTaps, Count(r.undos, "undo").c_str(),
        Count(r.presses, "iron press").c_str(), Count(r.coinsEarned, "coin").c_str(),
        r.doubled       ? "x2"
        : r.doubleTried ? "plain after an unpaid x2"
                        : "plain",
        r.coinsPaid, OfferText(r.offer), r.profileCoins, r.finishedAt);
}

void PrintSummary(const GameAutopilot& autopilot, int frames, double seconds) {
    std::printf(
        "%s completed in %d frames (%.1f s of game time): %s on the boards, %d coins in the profile, "
        "%s bought; on the %s\n",
        Count(autopilot.LevelsCompleted(), "level").c_str(), frames, seconds,
        Count(autopilot.CoinsEarned(), "coin").c_str(), autopilot.Coins(),
        Count(autopilot.DecorBought(), "decor item").c_str(), autopilot.ScreenName());
}

// "level-selection" for "level selection".
std::string Slug(const char* name) {
    std::string slug = name;
    for (char& c : slug)
        if (c == ' ') c = '-';
    return slug;
}

// Prints each level the autopilot has finished since the last call, once; a level the profile had seen
// completed before is marked as replayed.
class LevelLines {
public:
    explicit LevelLines(const Profile::IProfileProvider& profile) : _profile(profile) {}

    // The number of the first level not printed before.
    int PrintNew(const GameAutopilot& autopilot) {
        int first = _printed + 1;
        for (; _printed < autopilot.LevelsCompleted(); ++_printed) {
            const GameAutopilot::LevelRecord& level = autopilot.Levels()[static_cast<std::size_t>(_printed)];
            const Profile::LevelResult* result = _profile.GetLevelResult(level.level);
            PrintLevel(_printed + 1, level, result && result->PlayCount() > 1);
        }
        std::fflush(stdout);
        return first;
    }

private:
    const Profile::IProfileProvider& _profile;
    int _printed = 0;
};

// A picture of each screen visit once it stands still, and of each stage half placed and half ironed, as
// "level003-win-screen.png", "level003-stage1-placing.png"; a screen seen twice for one level gets "-2".
class VisitShots {
public:
    explicit VisitShots(const std::string& folder) : _shots(folder) {}

    void OnFrame(Loom::HostLoop& loop, const GameAutopilot& autopilot, const BeadsScreen& beads) {
        if (!_shots.Enabled()) return;
        std::string number = std::to_string(autopilot.LevelsCompleted() + 1);
        std::string level =
            "level" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number + "-";
        if (autopilot.Visits() != _visit) {
            _visit = autopilot.Visits();
            std::string base = level + Slug(autopilot.ScreenName());
            int seen = ++_seen[base];
            _name = seen == 1 ? base : base + "-" + std::to_string(seen);
        }
        if (autopilot.OnScreen() == GameAutopilot::Showing::Play)
            _shots.WatchStage(loop, beads, level + "stage" + std::to_string(beads.StageIndex() + 1) + "-");
        if (ShotNow(autopilot)) _shots.Take(loop, _name);
    }

private:
    Screenshots _shots;
    int _visit = -1;
    std::string _name;
    std::map<std::string, int> _seen;
};

// The window, or the one picture of the level selection once in place: the autopilot only watches.
int RunWatched(const GameOptions& options, HostedGame& hosted) {
    GameAutopilot::Settings settings;
    settings.seed = options.seed;
    settings.watchOnly = true;
    GameAutopilot autopilot(hosted.root(), settings);
    bool headless = hosted.Headless();
    bool shot = !options.screenshot.empty();
    Loom::LoopOptions loopOptions = LoopOptionsFor(options, headless);
    // Not the last frame of the run but the first with the level selection in place.
    loopOptions.screenshot.clear();
    if (headless) loopOptions.headlessFrameCap = kFramesPerLevel;
    Status shotWritten = Failed("the level selection never settled, so no screenshot was taken");
    LevelLines lines(hosted.root().Get<Profile::IProfileProvider>());
    Loom::HostLoop loop(hosted.host(), loopOptions, [&](Loom::HostLoop& l) {
        lines.PrintNew(autopilot);
        if (!shot || !autopilot.LevelSelectionSettled()) return false;
        shotWritten = l.Screenshot(options.screenshot);
        return true;
    });
    Status ran = loop.Run();
    if (!ran) return Fail(ran.error());
    if (!shot) return 0;
    if (!shotWritten) return Fail(shotWritten.error());
    std::fprintf(stderr, "pegloom: wrote %s\n", options.screenshot.c_str());
    return 0;
}

int RunAutoplay(const GameOptions& options, HostedGame& hosted) {
    std::printf(
        "pegloom: the headless demo: the autopilot plays %s. To play by hand, run it where there is a "
        "display (`make play` on a desktop, or ./build/default/pegloom with DISPLAY set).\n",
        Count(options.levels, "level").c_str());
    std::fflush(stdout);
    if (!options.screenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshots, ec);
        if (ec) return Fail("cannot make the folder " + options.screenshots + ": " + ec.message());
    }

    CompositionRoot& root = hosted.root();
    GameAutopilot::Settings settings;
    settings.seed = options.seed;
    settings.mistakes = options.mistakes;
    settings.keys = options.keys;
    settings.buyAffordableDecor = true;
    GameAutopilot autopilot(root, settings);
    auto& profile = root.Get<Profile::IProfileProvider>();
    std::string profileFile = options.dev ? std::string()
                                          : (std::filesystem::path(hosted.world().screen().DataFolder()) /
                                             std::string(Profile::DeviceProfileProvider::kFileName))
                                                .string();
    AutoplayChecks checks(profile, profileFile);
    VisitShots shots(options.screenshots);
    BeadsScreen& beads = root.Get<BeadsScreen>();

    Loom::LoopOptions loopOptions = LoopOptionsFor(options, true);
    loopOptions.frames = options.frames;
    loopOptions.headlessFrameCap = kFramesPerLevel * options.levels;
    LevelLines lines(profile);
    Loom::HostLoop loop(hosted.host(), loopOptions, [&](Loom::HostLoop& l) {
        for (int level = lines.PrintNew(autopilot); level <= autopilot.LevelsCompleted(); ++level)
            checks.CheckProfileOnDisk("level " + std::to_string(level));
        shots.OnFrame(l, autopilot, beads);
        return !checks.Outcome() || autopilot.Stuck() || autopilot.NothingLeftToPlay() ||
               autopilot.LevelsCompleted() >= options.levels;
    });
    Status ran = loop.Run();
    if (!ran) return Fail(ran.error());
    PrintSummary(autopilot, loop.FramesRun(), hosted.world().time().UnscaledTime());
    if (autopilot.NothingLeftToPlay()) std::printf("pegloom: every level is played already\n");
    std::fflush(stdout);
    if (!checks.Outcome()) return Fail(checks.Outcome().error());
    if (autopilot.Stuck()) return Fail(autopilot.StuckReason());
    if (loop.End() == Loom::LoopEnd::Capped)
        return Fail("the game went on for " + std::to_string(loopOptions.headlessFrameCap) +
                    " frames without finishing");
    return 0;
}

}  // namespace

int RunGame(const GameOptions& options) {
    auto content = LoadShippedContent(options);
    if (!content) return Fail(content.error());
    auto opened = HostedGame::Open(options, std::move(content->content), "Pegloom", ScreenFlow::Running);
    if (!opened) return Fail(opened.error());
    HostedGame& hosted = **opened;
    if (!hosted.Headless() || !options.screenshot.empty()) return RunWatched(options, hosted);
    return RunAutoplay(options, hosted);
}

}  // namespace Pegloom::App
