/*
 * Binds the game's options to a CLI11 app and runs the renderer's demo scene. The demo opens a
 * host on a world, starts the adverts, builds the scene and its panel, then steps frames until a
 * count is reached or the user quits. The screenshot and the statistics are taken after the last
 * frame, while the host still exists.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/ads_session.h"
#include "app/commands.h"
#include "app/demo_panel.h"
#include "app/demo_scene.h"
#include "app/device_setup.h"
#include "engine/audio/sound_recorder.h"
#include "engine/backends/game_host.h"
#include "engine/haptics/haptic_recorder.h"
#include "engine/loop/frame_driver.h"
#include "platform/frame_loop.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom::App {

namespace {

// Headless frames advance by a fixed step rather than the clock, so the default 120 frames make 2
// seconds of game time however fast the machine is.
constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kHeadlessDefaultFrames = 120;

}  // namespace

// The options are bound to the fields of o, so o must outlive the parsing of app.
void AddGameOptions(CLI::App& app, GameOptions& o) {
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_flag("--dev", o.dev, "Development mode: debug profile, no profile file");
    app.add_option("--data-dir", o.dataDir, "Folder for the profile and logs");
    app.add_option("--seed", o.seed, "Seed for everything random");
    app.add_option("--screenshot", o.screenshot, "Write the first finished frame as PNG and quit");
    app.add_option("--frames", o.frames, "Number of frames to run");
    app.add_option("--safe-area", o.safeArea, "Simulated safe-area insets in pixels, e.g. top=80,bottom=40");
    app.add_flag("--mobile", o.mobile, "Behave as on a phone");
    app.add_option("--size", o.size, "Window size (or headless frame) as WIDTHxHEIGHT")
        ->capture_default_str();
}

// The renderer's demo scene with the demo panel whose buttons ask for adverts (`pegloom demo test-scene`).
int RunDemoScene(const GameOptions& options) {
    // Declared first so that it is destroyed last: the recorders, the host and the scene are all
    // built on it.
    World world;
    Loom::SoundRecorder sounds(world.audio());
    Loom::HapticRecorder pulses(world.haptics());
    auto host = OpenHost(world, options, "");
    if (!host) return 1;
    std::shared_ptr<AdsSession> ads;
    // A status other than 0 is the exit code to hand back; ads is used without a check from here
    // on.
    if (int status = StartAds(world, options, ads, !host->device().IsHeadless())) return status;

    DemoScene scene(world);
    scene.Celebrate();
    RewardedAdWrapper rewarded(ads->Network(), ads->Network());
    rewarded.Initialize();
    DemoPanel::Build(world, &rewarded, &ads->Network());
    bool headless = host->device().IsHeadless();
    // 0 stands for no limit, which can remain only in a window. A screenshot without --frames cuts
    // the run to a single frame, headless or not.
    int frames = options.frames > 0 ? options.frames : (headless ? kHeadlessDefaultFrames : 0);
    if (!options.screenshot.empty() && options.frames <= 0) frames = 1;
    Loom::RealtimeDriver realtime(world);
    for (int frame = 1; frames == 0 || frame <= frames; ++frame) {
        if (headless) {
            host->Frame(kHeadlessDelta);
        } else {
            realtime.Frame();
            host->device().Present(host->gpu());
        }
        // Tested after the frame, so at least one frame has been drawn before the screenshot
        // below.
        if (host->QuitRequested() || world.input().KeyReleasedThisFrame(Loom::Key::Escape)) break;
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!host->Screenshot(options.screenshot, &error)) return Fail(error);
        std::fprintf(stderr, "pegloom: wrote %s (%dx%d)\n", options.screenshot.c_str(),
                     world.screen().Width(), world.screen().Height());
    }
    const auto& stats = host->render().Stats();
    if (headless)
        std::printf("%s frames on %s: %d beads, %d draw calls, %d instances, %zu sounds, %zu haptic pulses\n",
                    std::to_string(frames).c_str(), host->gpu().Describe().c_str(), scene.BeadCount(),
                    stats.drawCalls, stats.instances, sounds.Records().size(), pulses.Records().size());
    return 0;
}

}  // namespace Pegloom::App

namespace Pegloom::App {

// Until the screens that chain levels exist, the game is the first stage of the first level: by hand in a
// window, played by the autopilot headless.
int RunGame(const GameOptions& options) {
    return RunPlayStage(options, "", -1);
}

}  // namespace Pegloom::App
