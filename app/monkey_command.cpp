// `pegloom --headless --monkey FRAMES [--seed S]`: the game from start-up under random presses, drags and
// keys for as many frames, on the profile of the data folder, spans of it played by the game autopilot so
// that the random input meets every screen. Every so often and at the end, the profile on disk must
// decode: a run that crashes, leaves a file the game could not read back, or a game the autopilot cannot
// move on from, fails.
#include <cstdio>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/device_setup.h"
#include "app/hosted_game.h"
#include "autoplay/game_autopilot.h"
#include "autoplay/monkey.h"
#include "platform/files.h"
#include "profile/device_profile_provider.h"

namespace Pegloom::App {

namespace {

constexpr int kCheckEvery = 10'000;    // frames
constexpr int kReportEvery = 100'000;  // a line for a long run, so that it is seen going on

// What the last look at the profile file found.
struct ProfileOnDisk {
    bool there = false;
    int levels = 0, coins = 0, decor = 0;
};

Result<ProfileOnDisk> ReadProfileOnDisk(const std::string& path) {
    Profile::PlayerProfile profile;
    std::string error;
    switch (Profile::DeviceProfileProvider::ReadProfileFile(path, profile, error)) {
        case Files::ReadStatus::Missing:
            return ProfileOnDisk{};
        case Files::ReadStatus::Ok:
            return ProfileOnDisk{true, static_cast<int>(profile.LevelResults().size()), profile.CoinsCount(),
                                 static_cast<int>(profile.Decor().size())};
        case Files::ReadStatus::Unopenable:
        case Files::ReadStatus::Failed:
            break;
    }
    return Failed(path + " does not decode: " + error);
}

void PrintSummary(int frames, double seconds, const Monkey::Counts& done, int levels, int checks,
                  const ProfileOnDisk& onDisk) {
    std::printf(
        "monkey: %d frames (%.1f s of game time): %d taps (%d on buttons), %d drags, %d keys; %d frames "
        "played by the autopilot, %d levels finished; the profile on disk decoded at all %d checks",
        frames, seconds, done.taps, done.aimedTaps, done.drags, done.keys, done.guidedFrames, levels, checks);
    if (onDisk.there)
        std::printf(": %d levels, %d coins, %d decor items\n", onDisk.levels, onDisk.coins, onDisk.decor);
    else
        std::printf(", nothing was saved\n");
}

}  // namespace

int RunMonkey(const GameOptions& options) {
    if (options.dev) return Fail("--monkey checks the profile file, which --dev does not use");
    auto content = LoadShippedContent(options);
    if (!content) return Fail(content.error());
    auto opened = HostedGame::Open(options, std::move(content->content), "Pegloom", ScreenFlow::Running);
    if (!opened) return Fail(opened.error());
    std::unique_ptr<HostedGame> hosted = std::move(*opened);
    const std::string profilePath =
        Files::Join(hosted->world().screen().DataFolder(), Profile::DeviceProfileProvider::kFileName);

    GameAutopilot::Settings guideSettings;
    guideSettings.seed = options.seed;
    auto guide = std::make_unique<GameAutopilot>(hosted->root(), guideSettings);
    hosted->world().RemoveSystem(*guide);  // the monkey feeds it, in the spans it hands over
    Monkey::Settings settings;
    settings.seed = options.seed;
    auto monkey = std::make_unique<Monkey>(hosted->world(), settings, guide.get());
    Loom::LoopOptions loopOptions;
    loopOptions.frames = options.monkey;
    loopOptions.screenshot = options.screenshot;
    int checks = 0;
    Result<ProfileOnDisk> onDisk = ProfileOnDisk{};
    Loom::HostLoop loop(hosted->host(), loopOptions, [&](Loom::HostLoop& l) {
        if (l.FramesRun() % kCheckEvery != 0) return false;
        ++checks;
        // The guide plays on from wherever the random input left the game: when it cannot, no one can.
        if (guide->Stuck()) return true;
        onDisk = ReadProfileOnDisk(profilePath);
        if (onDisk && l.FramesRun() % kReportEvery == 0 && l.FramesRun() < options.monkey) {
            std::printf("monkey: %d frames so far, %d levels finished, on %s\n", l.FramesRun(),
                        guide->LevelsCompleted(), guide->ScreenName());
            std::fflush(stdout);
        }
        return !onDisk;
    });
    Status ran = loop.Run();
    if (!ran) return Fail(ran.error());
    if (!onDisk) return Fail("after " + std::to_string(loop.FramesRun()) + " frames: " + onDisk.error());
    if (guide->Stuck())
        return Fail("after " + std::to_string(loop.FramesRun()) + " frames: " + guide->StuckReason());
    const int frames = loop.FramesRun();
    const double seconds = hosted->world().time().UnscaledTime();
    const Monkey::Counts done = monkey->Done();
    // Closing the game writes what it still had to: the file must decode after that too.
    const int levels = guide->LevelsCompleted();
    monkey.reset();
    guide.reset();
    hosted.reset();
    ++checks;
    onDisk = ReadProfileOnDisk(profilePath);
    if (!onDisk) return Fail("once the game closed: " + onDisk.error());
    PrintSummary(frames, seconds, done, levels, checks, *onDisk);
    return 0;
}

}  // namespace Pegloom::App
