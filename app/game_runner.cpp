#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/commands.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/tweening.h"

namespace Pegloom::App {

void AddGameOptions(CLI::App& app, GameOptions& o) {
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_flag("--dev", o.dev, "Development mode: debug profile, no profile file");
    app.add_option("--data-dir", o.dataDir, "Folder for the profile and logs");
    app.add_option("--seed", o.seed, "Seed for everything random");
    app.add_option("--screenshot", o.screenshot, "Write the first finished frame as PNG and quit");
    app.add_option("--frames", o.frames, "Headless: number of frames to run");
}

// Until the game and its renderer exist, the headless demo shows the engine core at work: a bead hops
// into its cell, the box punches, and the timeline is printed frame by frame.
int RunGame(const GameOptions& options) {
    World world;
    std::shared_ptr<AdsSession> ads;
    if (int status = StartAds(world, options, ads)) return status;
    auto& scene = world.scene();
    auto& bead = scene.CreateObject("Bead");
    auto& box = scene.CreateObject("Box");
    bead.transform().SetPosition({0, 0, -5});

    auto seq = world.tweens().NewSequence();
    seq->Append(world.tweens().Jump(bead.transform(), {1, 0.1f, 2}, 0.3f, 1, 0.08f))
        .Append(world.tweens().MoveY(bead.transform(), 0.0f, 0.2f))
        .Join(world.tweens().PunchScale(box.transform(), {0.2f, 0.2f, 0.2f}, 0.16f))
        .OnComplete([] { std::printf("landed\n"); });

    HeadlessDriver driver(world, 1.0f / 30.0f);
    int frames = options.frames > 0 ? options.frames : 12;
    for (int frame = 1; frame <= frames; ++frame) {
        driver.Step();
        auto p = bead.transform().Position();
        std::printf("frame %2d  bead (%.3f, %.3f, %.3f)  box scale %.3f\n", frame, p.x, p.y, p.z,
                    box.transform().LocalScale().x);
    }
    return 0;
}

}  // namespace Pegloom::App
