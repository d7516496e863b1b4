#include "app/device_setup.h"

#include <cstdio>
#include <filesystem>

#include "engine/backends/desktop_device.h"
#include "engine/screen/data_folder.h"

namespace Pegloom::App {

namespace {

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

std::string ShippedContentFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto holds = [&ec](const fs::path& dir) { return fs::is_regular_file(dir / "levels.json", ec); };
    if (holds("content")) return "content";
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (holds(dir / "content")) return (dir / "content").string();
    return "content";
}

int Fail(const std::string& reason) {
    std::fprintf(stderr, "pegloom: %s\n", reason.c_str());
    return 1;
}

std::unique_ptr<Loom::GameHost> OpenHost(Loom::World& world, const GameOptions& options,
                                         const std::string& title) {
    Loom::DeviceOptions device;
    if (!ParseSize(options.size, device.width, device.height)) {
        Fail("--size: expected WIDTHxHEIGHT between 16 and 8192, got \"" + options.size + "\"");
        return nullptr;
    }
    device.headless = options.headless;
    device.title = title.empty() ? "Pegloom" : title;
    std::string error;
    Loom::SafeAreaInsets insets;
    if (!options.safeArea.empty()) {
        auto parsed = Loom::SafeAreaInsets::Parse(options.safeArea, &error);
        if (!parsed) {
            Fail("--safe-area: " + error);
            return nullptr;
        }
        insets = *parsed;
    }
    std::string notice;
    auto host = Loom::GameHost::Open(world, device, &notice, &error);
    if (!notice.empty()) std::fprintf(stderr, "pegloom: %s\n", notice.c_str());
    if (!host) {
        Fail(error);
        return nullptr;
    }
    if (!ApplyFacts(options, insets, world.screen(), error)) {
        Fail(error);
        return nullptr;
    }
    if (auto* desktop = dynamic_cast<Loom::DesktopDevice*>(&host->device()))
        std::fprintf(stderr, "pegloom: window %dx%d pixels on %s; sound: %s\n", world.screen().Width(),
                     world.screen().Height(), host->gpu().Describe().c_str(), desktop->AudioStatus().c_str());
    return host;
}

}  // namespace Pegloom::App
