/*
 * Adds the `demo` commands and runs the three demonstrations behind them: the interactive test
 * scene, a camera blend written as frames, and the collections' room. The test scene opens a
 * device and the advert service, builds scene and panel in one world and hands control to the host
 * loop until it ends. The other two delegate to their demo classes and print the files these
 * wrote. Every failure goes through Fail, so it ends as one line and exit code 1.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "app/ads_session.h"
#include "app/camera_blend_demo.h"
#include "app/collections_demo.h"
#include "app/commands.h"
#include "app/demo_panel.h"
#include "app/demo_scene.h"
#include "app/device_setup.h"
#include "app/game_options.h"
#include "engine/audio/sound_recorder.h"
#include "engine/backends/host_loop.h"
#include "engine/haptics/haptic_recorder.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom::App {

namespace {

constexpr int kHeadlessDefaultFrames = 120;

// The renderer's demo scene with the demo panel whose buttons ask for adverts.
int RunDemoScene(const GameOptions& options) {
    Loom::World world;
    // Both recorders exist before the scene is built, because Celebrate already plays a sound and
    // a haptic pulse and the headless summary prints how many were recorded.
    Loom::SoundRecorder sounds(world.audio());
    Loom::HapticRecorder pulses(world.haptics());
    auto host = OpenHost(world, options, "");
    if (!host) return Fail(host.error());
    Loom::GameHost& device = **host;
    bool headless = device.device().IsHeadless();
    auto ads = StartAds(world, options.ads, !headless);
    if (!ads) return Fail(ads.error());

    DemoScene scene(world);
    scene.Celebrate();
    // The panel keeps plain pointers to this wrapper and to the network, so both must stay alive
    // while the loop runs. Being declared after `ads`, the wrapper is also destroyed before the
    // service it refers to.
    RewardedAdWrapper rewarded((*ads)->Network(), (*ads)->Network());
    rewarded.Initialize();
    DemoPanel::Build(world, &rewarded, &(*ads)->Network());
    // The default of 120 frames is handed over together with the headless flag, so that a run
    // without a window has an end of its own.
    Loom::HostLoop loop(device, LoopOptionsFor(options, headless, kHeadlessDefaultFrames));
    if (Status ran = loop.Run(); !ran) return Fail(ran.error());
    if (!options.screenshot.empty())
        std::fprintf(stderr, "pegloom: wrote %s (%dx%d)\n", options.screenshot.c_str(),
                     world.screen().Width(), world.screen().Height());
    const auto& stats = device.render().Stats();
    if (headless)
        std::printf("%d frames on %s: %d beads, %d draw calls, %d instances, %zu sounds, %zu haptic pulses\n",
                    loop.FramesRun(), device.gpu().Describe().c_str(), scene.BeadCount(), stats.drawCalls,
                    stats.instances, sounds.Records().size(), pulses.Records().size());
    return 0;
}

int RunCameraBlend(const CameraBlendDemo::Options& options) {
    CameraBlendDemo demo(options);
    std::string error;
    // Run reports failure through its return value and puts the reason in `error`; the frames are
    // listed only after the whole run succeeded.
    if (!demo.Run(error)) return Fail(error);
    for (const auto& f : demo.Frames())
        std::printf("%s  t=%.3f s  camera at (%.2f, %.2f, %.2f)\n", f.file.c_str(), f.elapsed, f.position.x,
                    f.position.y, f.position.z);
    return 0;
}

int RunCollections(const GameOptions& game, const CollectionsDemo::Options& options) {
    CollectionsDemo demo(game, options);
    if (Status ran = demo.Run(); !ran) return Fail(ran.error());
    for (const auto& file : demo.Shots()) std::printf("%s\n", file.c_str());
    return 0;
}

}  // namespace

void AddDemoCommands(CliCommand& root, const GameOptions& game) {
    CliCommand& demo =
        root.Sub("demo", "Demonstrations: the renderer's test scene, a camera blend, the collections' room");
    demo.RequireSub();
    // `game` is captured by reference here and in the collections command, so the caller must keep
    // the options alive until the chosen command has run.
    demo.Sub("test-scene", "The renderer's test scene with the advert test panel").Runs([&game] {
        return RunDemoScene(game);
    });
    // Parsing fills this object after AddDemoCommands has returned. The handler's copy of the
    // shared pointer keeps it alive until then, and the same holds for the collections' options
    // below.
    auto options = std::make_shared<CameraBlendDemo::Options>();
    demo.Sub("camera-blend", "Write a camera blend over the test scene as PNG frames")
        .Option("--out", options->outDir, "Folder for the frames", OptionRules().Required())
        .Option("--frames", options->frames, "Frames from the switch to the end of the blend",
                OptionRules().ShowDefault().Range(2, 1000))
        .Option("--seconds", options->seconds, "Length of the blend",
                OptionRules().ShowDefault().Range(0.01, 60))
        .Runs([options] { return RunCameraBlend(*options); });
    auto collections = std::make_shared<CollectionsDemo::Options>();
    demo.Sub("collections", "The collections' furniture in their room, every slot filled")
        .Option("--shots", collections->shots, "Write one picture per collection here (1080x1920) and quit")
        .Option("--slots", collections->slots,
                "Slots in every collection (0: its levels and two decor places)",
                OptionRules().ShowDefault().Range(0, 40))
        .Runs([&game, collections] { return RunCollections(game, *collections); });
}

}  // namespace Pegloom::App
