#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ads_session.h"
#include "app/commands.h"
#include "app/test_panel.h"
#include "app/test_scene.h"
#include "engine/backends/desktop_device.h"
#include "engine/backends/game_host.h"
#include "engine/screen/data_folder.h"
#include "platform/frame_loop.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom::App {

namespace {

constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kHeadlessDefaultFrames = 120;

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

int Fail(const std::string& reason) {
    std::fprintf(stderr, "pegloom: %s\n", reason.c_str());
    return 1;
}

// Screen and application facts that come from the command line rather than the device.
bool ApplyFacts(const GameOptions& o, const Loom::SafeAreaInsets& insets, Loom::Screen& screen,
                std::string& error) {
    screen.SetEditor(o.dev);
    screen.SetMobile(o.mobile);
    screen.SetSafeAreaInsets(insets);
    std::string folder = Loom::ResolveDataFolder("pegloom", o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder + ": " + ec.message();
        return false;
    }
    screen.SetDataFolder(folder);
    return true;
}

}  // namespace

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

// Until the game exists, the root command shows the renderer's test scene.
int RunGame(const GameOptions& options) {
    Loom::DeviceOptions device;
    if (!ParseSize(options.size, device.width, device.height))
        return Fail("--size: expected WIDTHxHEIGHT between 16 and 8192, got \"" + options.size + "\"");
    device.headless = options.headless;
    std::string error;
    Loom::SafeAreaInsets insets;
    if (!options.safeArea.empty()) {
        auto parsed = Loom::SafeAreaInsets::Parse(options.safeArea, &error);
        if (!parsed) return Fail("--safe-area: " + error);
        insets = *parsed;
    }

    World world;
    std::string notice;
    auto host = Loom::GameHost::Open(world, device, &notice, &error);
    if (!notice.empty()) std::fprintf(stderr, "pegloom: %s\n", notice.c_str());
    if (!host) return Fail(error);
    if (!ApplyFacts(options, insets, world.screen(), error)) return Fail(error);
    std::shared_ptr<AdsSession> ads;
    if (int status = StartAds(world, options, ads, !host->device().IsHeadless())) return status;

    if (auto* desktop = dynamic_cast<Loom::DesktopDevice*>(&host->device()))
        std::fprintf(stderr, "pegloom: window %dx%d pixels on %s; sound: %s\n", world.screen().Width(),
                     world.screen().Height(), host->gpu().Describe().c_str(), desktop->AudioStatus().c_str());

    TestScene scene(world);
    scene.Celebrate();
    RewardedAdWrapper rewarded(ads->Network(), ads->Network());
    rewarded.Initialize();
    TestPanel::Build(world, &rewarded, &ads->Network());
    bool headless = host->device().IsHeadless();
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
        if (host->QuitRequested() || world.input().KeyReleasedThisFrame(Loom::Key::Escape)) break;
    }
    if (!options.screenshot.empty()) {
        if (!host->Screenshot(options.screenshot, &error)) return Fail(error);
        std::fprintf(stderr, "pegloom: wrote %s (%dx%d)\n", options.screenshot.c_str(),
                     world.screen().Width(), world.screen().Height());
    }
    const auto& stats = host->render().Stats();
    if (headless)
        std::printf("%s frames on %s: %d beads, %d draw calls, %d instances, %zu sounds, %zu haptic pulses\n",
                    std::to_string(frames).c_str(), host->gpu().Describe().c_str(), scene.BeadCount(),
                    stats.drawCalls, stats.instances, world.audio().Records().size(),
                    world.haptics().Records().size());
    return 0;
}

}  // namespace Pegloom::App
