#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "app/camera_blend_demo.h"
#include "app/commands.h"

namespace Pegloom::App {

void AddDemoCommands(CLI::App& app, const GameOptions& game, CommandResult& result) {
    // For people checking the engine by eye; not part of the game, so left out of --help.
    CLI::App* demo = app.add_subcommand("demo", "Engine demonstrations")->group("");
    demo->require_subcommand(1);
    demo->fallthrough();
    CLI::App* scene =
        demo->add_subcommand("test-scene", "The renderer's test scene with the advert test panel");
    scene->fallthrough();
    scene->callback([&game, &result] {
        result.ran = true;
        result.status = RunDemoScene(game);
    });
    CLI::App* blend =
        demo->add_subcommand("camera-blend", "Write a camera blend over the test scene as PNG frames");
    auto options = std::make_shared<CameraBlendDemo::Options>();
    blend->add_option("--out", options->outDir, "Folder for the frames")->required();
    blend->add_option("--frames", options->frames, "Frames from the switch to the end of the blend")
        ->capture_default_str()
        ->check(CLI::Range(2, 1000));
    blend->add_option("--seconds", options->seconds, "Length of the blend")
        ->capture_default_str()
        ->check(CLI::Range(0.01, 60.0));
    blend->callback([options, &result] {
        result.ran = true;
        CameraBlendDemo demo(*options);
        std::string error;
        if (!demo.Run(error)) {
            std::fprintf(stderr, "pegloom: %s\n", error.c_str());
            result.status = 1;
            return;
        }
        for (const auto& f : demo.Frames())
            std::printf("%s  t=%.3f s  camera at (%.2f, %.2f, %.2f)\n", f.file.c_str(), f.elapsed,
                        f.position.x, f.position.y, f.position.z);
        result.status = 0;
    });
}

}  // namespace Pegloom::App
