/*
 * Adds a gallery command that lists what the data folder's gallery holds, one line per entry. An
 * empty gallery is reported as a message and still counts as success.
 */
#include <cstdio>
#include <ctime>
#include <string>

#include "app/commands.h"
#include "engine/screen/data_folder.h"
#include "gallery/gallery_folder.h"

namespace Pegloom::App {

namespace {

// A time of 0 counts as unknown. The fallback is padded to 16 characters, the width of "2024-05-01
// 09:30", so the columns after it stay in line.
std::string LocalTime(std::time_t at) {
    std::tm parts{};
    if (at == 0 || !localtime_r(&at, &parts)) return "unknown date    ";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

int ListGallery(const GameOptions& options) {
    GalleryFolder folder(Loom::ResolveDataFolder("pegloom", options.dataDir));
    std::vector<GalleryEntry> entries = folder.List();
    if (entries.empty()) {
        std::printf("the gallery is empty (%s): every finished level keeps its piece there\n",
                    folder.Path().c_str());
        return 0;
    }
    std::printf("%zu piece%s in %s\n", entries.size(), entries.size() == 1 ? "" : "s", folder.Path().c_str());
    for (const GalleryEntry& entry : entries)
        std::printf("%03d  %-16s %s  %s  %s\n", entry.number, entry.level.c_str(),
                    LocalTime(entry.written).c_str(),
                    entry.picture.empty() ? "(no picture)" : entry.picture.c_str(),
                    entry.timelapse.empty() ? "(no timelapse)" : entry.timelapse.c_str());
    return 0;
}

}  // namespace

void AddGalleryCommand(CliCommand& root, const GameOptions& options) {
    // The action holds a reference to options, so it reads the values at the time it runs, and
    // options must still exist then.
    root.Sub("gallery", "List the finished pieces kept in the data folder's gallery, picture and timelapse")
        .Runs([&options] { return ListGallery(options); });
}

}  // namespace Pegloom::App
