// The game itself: the screens in their sequence from start-up, on the profile of the data folder. In a
// window the player plays; headless the autopilot plays a few levels through the whole flow, a line for
// each, as a demonstration and a check that the game goes round.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/device_setup.h"
#include "app/game_options.h"
#include "app/hosted_game.h"
#include "autoplay/game_autopilot.h"

namespace Pegloom::App {

namespace {

// Ten minutes of game time a level, far beyond the largest (about six): only a run that goes round without
// ever settling meets it.
constexpr int kHeadlessFramesPerLevel = 60 * 60 * 10;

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

void PrintLevel(int number, const GameAutopilot::LevelRecord& r) {
    std::printf(
        "level %d: %s, %s; %s (%d wrong), %s, %s; %s on the boards, collected %s: +%d%s; %d coins in "
        "the profile (at %.1f s)\n",
        number, r.level.c_str(), Count(r.stages, "stage").c_str(), Count(r.taps, "tap").c_str(), r.wrongTaps,
        Count(r.undos, "undo").c_str(), Count(r.presses, "iron press").c_str(),
        Count(r.coinsEarned, "coin").c_str(), r.doubled ? "x2" : "plain", r.coinsPaid, OfferText(r.offer),
        r.profileCoins, r.finishedAt);
}

void PrintSummary(const GameAutopilot& autopilot, int frames, double seconds) {
    std::printf(
        "%s completed in %d frames (%.1f s of game time): %s on the boards, %d coins in the profile, "
        "%s bought; on the %s\n",
        Count(autopilot.LevelsCompleted(), "level").c_str(), frames, seconds,
        Count(autopilot.CoinsEarned(), "coin").c_str(), autopilot.Coins(),
        Count(autopilot.DecorBought(), "decor item").c_str(), autopilot.ScreenName());
}

}  // namespace

int RunGame(const GameOptions& options) {
    auto content = LoadShippedContent(options);
    if (!content) return Fail(content.error());
    auto opened = HostedGame::Open(options, std::move(content->content), "Pegloom", ScreenFlow::Running);
    if (!opened) return Fail(opened.error());
    HostedGame& hosted = **opened;
    bool headless = hosted.Headless();
    bool shot = !options.screenshot.empty();
    if (headless && !shot)
        std::printf(
            "pegloom: the headless demo: the autopilot plays %s. To play by hand, run it where "
            "there is a display (`make play` on a desktop, or ./build/default/pegloom with DISPLAY "
            "set).\n",
            Count(options.levels, "level").c_str());
    std::fflush(stdout);

    GameAutopilot::Settings settings;
    settings.seed = options.seed;
    settings.watchOnly = !headless;  // in a window it only watches, for the screenshot and the lines
    GameAutopilot autopilot(hosted.root(), settings);

    Loom::LoopOptions loopOptions = LoopOptionsFor(options, headless);
    // Not the last frame of the run but the first with the level selection in place.
    loopOptions.screenshot.clear();
    const int frameCap = kHeadlessFramesPerLevel * std::max(options.levels, 1);  // --levels is at most 1000
    if (headless) {
        loopOptions.frames = options.frames;
        loopOptions.headlessFrameCap = frameCap;
    }
    Status shotWritten = Failed("the level selection never settled, so no screenshot was taken");
    int printed = 0;
    Loom::HostLoop loop(hosted.host(), loopOptions, [&](Loom::HostLoop& l) {
        for (; printed < autopilot.LevelsCompleted(); ++printed)
            PrintLevel(printed + 1, autopilot.Levels()[static_cast<std::size_t>(printed)]);
        std::fflush(stdout);
        if (shot && autopilot.LevelSelectionSettled()) {
            shotWritten = l.Screenshot(options.screenshot);
            return true;
        }
        if (!headless || shot) return false;
        return autopilot.Stuck() || autopilot.NothingLeftToPlay() ||
               autopilot.LevelsCompleted() >= options.levels;
    });
    Status ran = loop.Run();
    if (!ran) return Fail(ran.error());
    if (shot) {
        if (!shotWritten) return Fail(shotWritten.error());
        std::fprintf(stderr, "pegloom: wrote %s\n", options.screenshot.c_str());
        return 0;
    }
    if (!headless) return 0;
    PrintSummary(autopilot, loop.FramesRun(), hosted.world().time().UnscaledTime());
    if (autopilot.NothingLeftToPlay()) std::printf("pegloom: every level is played already\n");
    if (autopilot.Stuck()) return Fail(autopilot.StuckReason());
    if (loop.End() == Loom::LoopEnd::Capped)
        return Fail("the game went on for " + std::to_string(frameCap) + " frames without finishing");
    return 0;
}

}  // namespace Pegloom::App
