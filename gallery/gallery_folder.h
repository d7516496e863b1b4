#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/result.h"

namespace Pegloom {

// One kept piece: "<NNN>-<Level>.png" and its timelapse "<NNN>-<Level>.webp" in the gallery folder.
struct GalleryEntry {
    int number = 0;
    std::string level;
    std::string picture;    // empty when the file is missing
    std::string timelapse;  // empty when the file is missing
    std::time_t written = 0;
};

// The "gallery" folder in the data folder, where every finished piece is kept under a running number, so
// that a level played again adds a piece rather than replacing one.
class GalleryFolder {
public:
    static constexpr const char* kName = "gallery";
    static constexpr const char* kPictureExtension = ".png";
    static constexpr const char* kTimelapseExtension = ".webp";

    explicit GalleryFolder(const std::string& dataFolder);

    const std::string& Path() const { return _path; }
    // Made when missing.
    Status Create() const;
    // The pieces there, by number; none when the folder is missing.
    std::vector<GalleryEntry> List() const;
    // One more than the highest number there.
    int NextNumber() const;
    // "<NNN>-<Level>": the number in three digits at least, the name made safe for a file name.
    static std::string Stem(int number, const std::string& levelName);

    // A level name as it may stand in a file name: letters, digits, '-' and '_', the rest as '_'.
    static std::string FileSafe(const std::string& levelName);

private:
    std::string _path;
};

}  // namespace Pegloom
