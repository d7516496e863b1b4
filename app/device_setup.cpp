/*
 * Turns command line options into an open device and loaded content for the commands. OpenHost
 * checks the options first, then opens the host, applies the screen facts and points the labels at
 * the content's fonts. FindShippedContent settles which folder is used, for loading as well as for
 * the fonts, so both follow the same search. Problems travel back as a failed Result with a
 * readable reason, which callers can print through Fail.
 */
#include "app/device_setup.h"

#include "platform/content.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/desktop_device.h"
#include "engine/content/content_search.h"
#include "engine/screen/data_folder.h"
#include "engine/ui/ui_system.h"
#include "levels/level_content_loader.h"

namespace Pegloom::App {

// The outputs are written only when the whole text is valid, so a failed call leaves them
// unchanged.
bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion exists to catch trailing text: "800x600" yields 3 conversions and
    // passes, while "800x600px" yields 4 and is refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

namespace {

// Screen and application facts that come from the command line rather than the device.
bool ApplyFacts(const GameOptions& o, const Loom::SafeAreaInsets& insets, Loom::Screen& screen,
                std::string& error) {
    screen.SetEditor(o.dev);
    screen.SetMobile(o.mobile);
    screen.SetSafeAreaInsets(insets);
    std::string folder = Loom::ResolveDataFolder("pegloom", o.dataDir);
    // With an error code the call does not throw on a file system failure, and a folder that
    // already exists does not count as one.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder + ": " + ec.message();
        return false;
    }
    screen.SetDataFolder(folder);
    return true;
}

// The first fault with the file's whole path, and where to see the others.
std::string NotLoading(const std::string& folder, std::vector<Levels::ContentFault> faults) {
    std::string reason = "content in " + folder + " does not load";
    if (faults.empty()) return reason;
    // The list was passed by value, so the first fault's path can be completed in place without
    // touching the caller's copy.
    Levels::ContentFault& first = faults.front();
    if (!first.file.empty()) first.file = (std::filesystem::path(folder) / first.file).string();
    reason += ": " + first.ToString();
    if (faults.size() > 1)
        reason += " (and " + std::to_string(faults.size() - 1) + " more: `pegloom content check " + folder +
                  "` lists them all)";
    return reason;
}

}  // namespace

Result<std::string> FindShippedContent(const std::string& given) {
    Loom::ContentSearch search;
    // The search recognises a content folder by this file, the play order the loader reads.
    search.marker = Levels::LevelContentLoader::kPlayOrderFile;
    search.given = given;
    search.environmentVariable = "PEGLOOM_CONTENT";
    search.installedFolder = "../share/pegloom";
    search.sourceFolder = PEGLOOM_SOURCE_CONTENT;
    return Loom::FindContentFolder(search);
}

Result<LoadedContent> LoadShippedContent(const GameOptions& options) {
    auto folder = FindShippedContent(options.content);
    if (!folder) return folder.failure();
    std::vector<Levels::ContentFault> faults;
    auto content = Levels::LevelContentLoader(ContentFolder(*folder)).Load(faults);
    // The loader gives no content on failure and leaves the reasons in `faults`, which are
    // condensed here into one message. With three faults it shows the first and adds "and 2 more".
    if (!content) return Failed(NotLoading(*folder, faults));
    return LoadedContent{*folder, std::move(*content)};
}

int Fail(const std::string& reason) {
    // Returning the exit code lets a command print and leave in one statement, `return Fail(...)`.
    std::fprintf(stderr, "pegloom: %s\n", reason.c_str());
    return 1;
}

Result<std::unique_ptr<Loom::GameHost>> OpenHost(Loom::World& world, const GameOptions& options,
                                                 const std::string& title) {
    Loom::DeviceOptions device;
    // Size and safe area are both checked around this point, before GameHost::Open, so a mistyped
    // option never brings up a window.
    if (!ParseSize(options.size, device.width, device.height))
        return Failed("--size: expected WIDTHxHEIGHT between 16 and 8192, got \"" + options.size + "\"");
    device.headless = options.headless;
    device.title = title.empty() ? "Pegloom" : title;
    std::string error;
    Loom::SafeAreaInsets insets;
    if (!options.safeArea.empty()) {
        auto parsed = Loom::SafeAreaInsets::Parse(options.safeArea, &error);
        if (!parsed) return Failed("--safe-area: " + error);
        insets = *parsed;
    }
    std::string notice;
    auto host = Loom::GameHost::Open(world, device, &notice, &error);
    // The notice is separate from the error and is printed before the host is tested, so it
    // appears whether or not opening succeeded.
    if (!notice.empty()) std::fprintf(stderr, "pegloom: %s\n", notice.c_str());
    if (!host) return Failed(error);
    // The facts are written to the world's screen only once the host is open. If the data folder
    // cannot be created, the host is dropped on return.
    if (!ApplyFacts(options, insets, world.screen(), error)) return Failed(error);
    // Labels draw with the fonts of the content in use; without one found, the engine looks for itself.
    if (auto content = FindShippedContent(options.content))
        Loom::UiSystem::Of(world).SetFontFolder((std::filesystem::path(*content) / "fonts").string());
    // The status line belongs to the desktop device, the one type here that can report its audio;
    // with another device the cast gives null and nothing is printed.
    if (auto* desktop = dynamic_cast<Loom::DesktopDevice*>(&host->device()))
        std::fprintf(stderr, "pegloom: game frame %dx%d pixels in a window on %s; sound: %s\n",
                     world.screen().Width(), world.screen().Height(), host->gpu().Describe().c_str(),
                     desktop->AudioStatus().c_str());
    return Result<std::unique_ptr<Loom::GameHost>>(std::move(host));
}

}  // namespace Pegloom::App
