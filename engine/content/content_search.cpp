/*
 * Picks the content folder by testing a list of places for the marker file and returning the first
 * that has it. Candidates builds the list in order of preference and notes in `looked` the sources
 * that yielded no place. The search adds each place that fails, so the error can name them all.
 */
#include "engine/content/content_search.h"

#include <cstdlib>
#include <filesystem>

namespace Loom {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Candidates(const ContentSearch& s, std::vector<std::string>& looked) {
    std::vector<fs::path> places;
    // A variable that is set but empty is treated like one that is not set.
    const char* env = s.environmentVariable.empty() ? nullptr : std::getenv(s.environmentVariable.c_str());
    if (env && *env)
        places.emplace_back(env);
    else if (!s.environmentVariable.empty())
        looked.push_back("$" + s.environmentVariable + " (not set)");
    places.emplace_back("content");
    std::error_code ec;
    // Where this link cannot be read, the places relative to the executable are left out.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path above;
        // For /opt/app/bin/tool this tries /opt/app/bin, /opt/app and /opt, stopping at the first
        // match and before the root itself.
        for (fs::path dir = exe.parent_path(); above.empty() && !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (fs::is_regular_file(dir / "content" / s.marker, ec)) above = dir / "content";
        if (!above.empty())
            places.push_back(above);
        else
            looked.push_back("content/ above " + exe.parent_path().string());
        if (!s.installedFolder.empty())
            places.push_back((exe.parent_path() / s.installedFolder).lexically_normal());
    }
    if (!s.sourceFolder.empty()) places.emplace_back(s.sourceFolder);
    return places;
}

bool Holds(const fs::path& folder, const std::string& marker) {
    std::error_code ec;
    return fs::is_regular_file(folder / marker, ec);
}

}  // namespace

Result<std::string> FindContentFolder(const ContentSearch& search) {
    std::vector<std::string> looked;
    // An explicit folder never falls back to the others, so a mistyped path is reported instead of
    // hidden.
    if (!search.given.empty()) {
        if (Holds(search.given, search.marker)) return search.given;
        return Failed("no content in \"" + search.given + "\" (it has no " + search.marker + ")");
    }
    for (const fs::path& place : Candidates(search, looked)) {
        if (Holds(place, search.marker)) return place.string();
        looked.push_back(place.string());
    }
    std::string list;
    for (const std::string& place : looked) list += (list.empty() ? "" : ", ") + place;
    return Failed("no content folder (with " + search.marker + ") found; looked in " + list);
}

}  // namespace Loom
