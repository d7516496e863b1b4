#include "engine/content/content_folder.h"

#include "engine/content/json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

namespace Loom {

namespace fs = std::filesystem;

ContentFolder::ContentFolder(std::string root) : _root(std::move(root)) {}

bool ContentFolder::IsFolder() const {
    std::error_code ec;
    return fs::is_directory(_root, ec);
}

bool ContentFolder::Exists(std::string_view relativePath) const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(_root) / relativePath, ec);
}

std::vector<std::string> ContentFolder::ListFiles(std::string_view subfolder, std::string_view suffix) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(_root) / subfolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ContentFolder::ReadJson(std::string_view relativePath, Json& out, std::string& error) const {
    std::ifstream in(fs::path(_root) / relativePath, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return ParseJson(text, out, error);
}

bool ContentFolder::ParseJson(std::string_view text, Json& out, std::string& error) {
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string duplicate;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysOfOpenObjects.emplace_back();
        if (event == Json::parse_event_t::object_end && !keysOfOpenObjects.empty())
            keysOfOpenObjects.pop_back();
        if (event == Json::parse_event_t::key && !keysOfOpenObjects.empty() &&
            !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep "parse error at line L, ...".
        std::string what = e.what();
        auto close = what.find("] ");
        error = close == std::string::npos ? what : what.substr(close + 2);
        return false;
    }
    if (!duplicate.empty()) {
        error = "key \"" + duplicate + "\" is given twice in one object";
        return false;
    }
    return true;
}

}  // namespace Loom
