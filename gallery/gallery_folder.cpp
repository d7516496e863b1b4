/*
 * Keeps track of finished pieces purely through file names, with no index beside them. Listing
 * parses each name back into number and level and joins a picture and its timelapse under their
 * shared number; the next free number is derived from that listing. Stem builds names in the form
 * the parser accepts.
 */
#include "gallery/gallery_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/files.h"

namespace Pegloom {

namespace fs = std::filesystem;

namespace {

// "<digits>-<name><extension>" split into its number and name; false for anything else.
bool ParseName(const std::string& file, const std::string& extension, int& number, std::string& level) {
    // The name must be longer than the extension, which also keeps the subtraction below from
    // wrapping.
    if (file.size() <= extension.size() ||
        file.compare(file.size() - extension.size(), extension.size(), extension))
        return false;
    std::string stem = file.substr(0, file.size() - extension.size());
    std::size_t dash = stem.find('-');
    // At most nine digits, so the largest number, 999999999, fits an int and stoi cannot throw.
    // The first dash splits: "007-Big-Cat" gives 7 and "Big-Cat".
    if (dash == 0 || dash == std::string::npos || dash + 1 == stem.size() || dash > 9) return false;
    for (std::size_t i = 0; i < dash; ++i)
        if (!std::isdigit(static_cast<unsigned char>(stem[i]))) return false;
    number = std::stoi(stem.substr(0, dash));
    level = stem.substr(dash + 1);
    return true;
}

// Zero stands for a time that could not be read.
std::time_t WrittenAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

}  // namespace

GalleryFolder::GalleryFolder(const std::string& dataFolder) : _path(Files::Join(dataFolder, kName)) {}

Status GalleryFolder::Create() const {
    // A folder that already exists is no error, so this may be called repeatedly.
    std::error_code ec;
    fs::create_directories(_path, ec);
    if (ec) return Failed("cannot make " + _path + ": " + ec.message());
    return {};
}

std::vector<GalleryEntry> GalleryFolder::List() const {
    // Directory order is unspecified; the map sorts by number. A missing folder sets ec, and the
    // loop never starts.
    std::map<int, GalleryEntry> byNumber;
    std::error_code ec;
    for (fs::directory_iterator it(_path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string file = it->path().filename().string();
        int number = 0;
        std::string level;
        bool picture = ParseName(file, kPictureExtension, number, level);
        if (!picture && !ParseName(file, kTimelapseExtension, number, level)) continue;
        GalleryEntry& entry = byNumber[number];
        entry.number = number;
        entry.level = level;
        (picture ? entry.picture : entry.timelapse) = it->path().string();
        // The picture's time wins whichever file comes first; the timelapse's only fills a gap.
        if (picture || entry.written == 0) entry.written = WrittenAt(it->path().string());
    }
    std::vector<GalleryEntry> entries;
    for (auto& [number, entry] : byNumber) entries.push_back(std::move(entry));
    return entries;
}

// Gaps are not refilled: 1, 2 and 5 give 6, and an empty folder gives 1.
int GalleryFolder::NextNumber() const {
    int highest = 0;
    for (const GalleryEntry& entry : List()) highest = std::max(highest, entry.number);
    return highest + 1;
}

std::string GalleryFolder::Stem(int number, const std::string& levelName) {
    char digits[16];
    // Pads but never cuts: 7 becomes "007", 1234 stays "1234".
    std::snprintf(digits, sizeof digits, "%03d", number);
    return std::string(digits) + "-" + FileSafe(levelName);
}

std::string GalleryFolder::FileSafe(const std::string& levelName) {
    std::string safe = levelName;
    // The cast matters, since isalnum is undefined for negative char values. "Big Cat!" becomes
    // "Big_Cat_".
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    // An empty name would give a stem ending in its dash, which ParseName refuses.
    return safe.empty() ? "Piece" : safe;
}

}  // namespace Pegloom
