/*
 * Lists and reads JSON documents under a root folder, reporting a failed read as a short reason in
 * `error`. A file passes a check of its kind and size, a capped read, a nesting scan and then the
 * parser, stopping at the first step that fails. ParseJson can also be called directly on text
 * already in memory.
 */
#include "engine/content/content_folder.h"

#include "engine/content/json.h"
#include "engine/files/files.h"

#include <algorithm>
#include <filesystem>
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
    // An error opening or advancing the folder ends the walk with the names found so far, while an
    // error on a single entry merely skips it.
    for (fs::directory_iterator it(fs::path(_root) / subfolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        // The length test comes first because the unsigned subtraction would wrap for a name
        // shorter than the suffix. For "apple.json" and ".json" the comparison starts at 5.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(std::move(name));
    }
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool ContentFolder::ReadJson(std::string_view relativePath, Json& out, std::string& error) const {
    return ReadJsonFile((fs::path(_root) / relativePath).string(), out, error);
}

namespace {

// Looked at before opening, so that a FIFO never blocks the read and a folder never throws.
bool CheckKind(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Tested before ec, since a missing path may set ec too and would then get the vaguer message.
    if (status.type() == fs::file_type::not_found) return error = "is missing", false;
    if (ec) return error = "cannot be looked at: " + ec.message(), false;
    if (status.type() == fs::file_type::directory) return error = "is a folder, not a file", false;
    if (status.type() != fs::file_type::regular)
        return error = "is not a regular file (a FIFO, socket or device)", false;
    // A failed size query is not an error here; the read that follows is given the same limit.
    std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > ContentFolder::kMaxFileBytes)
        return error = "holds " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(ContentFolder::kMaxFileBytes) + " a document may have",
               false;
    return true;
}

// The deepest nesting of arrays and objects, counted outside strings; stops counting past `limit`.
int Depth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        // For [{"a":"]"}] the result is 2, as the bracket inside the string is not counted.
        if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        // A stray closing bracket must not take the count below zero, which would hide later
        // nesting; the parser rejects such text itself.
        if ((c == ']' || c == '}') && depth > 0) --depth;
        if (deepest > limit) break;
    }
    return deepest;
}

}  // namespace

bool ContentFolder::ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    if (!CheckKind(path, error)) return false;
    std::vector<std::uint8_t> bytes;
    std::string why;
    Files::ReadStatus status = Files::ReadAll(path, bytes, why, kMaxFileBytes);
    // The file can still vanish between the check above and the read, so this case is answered
    // again with the same words.
    if (status == Files::ReadStatus::Missing) return error = "is missing", false;
    if (status != Files::ReadStatus::Ok) return error = "cannot be read: " + why, false;
    // The view borrows `bytes`, which must outlive the parse. An empty file becomes empty text,
    // which the parser rejects.
    return ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out, error);
}

bool ContentFolder::ParseJson(std::string_view text, Json& out, std::string& error) {
    if (Depth(text, kMaxDepth) > kMaxDepth) {
        error = "nests arrays and objects deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    // One set of keys per open object, innermost last, so {"a":{"a":1}} passes while {"a":1,"a":2}
    // is refused.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string duplicate;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysOfOpenObjects.emplace_back();
        if (event == Json::parse_event_t::object_end && !keysOfOpenObjects.empty())
            keysOfOpenObjects.pop_back();
        // A failed insert means this object already had the key. The first such key is kept for
        // the message.
        if (event == Json::parse_event_t::key && !keysOfOpenObjects.empty() &&
            !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        // Returning false would make the library drop the value from the result.
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::exception& e) {
        // A parse error, or a number too large for any type. Drop the library's
        // "[json.exception.parse_error.101] " prefix; keep "parse error at line L, ...".
        std::string what = e.what();
        auto close = what.find("] ");
        error = close == std::string::npos ? what : what.substr(close + 2);
        // The library quotes the offending token whole, however long it is.
        constexpr std::size_t kLongest = 160;
        if (error.size() > kLongest) error = error.substr(0, kLongest) + "...";
        return false;
    }
    // `out` already holds the parsed document here, so callers must go by the return value.
    if (!duplicate.empty()) {
        error = "key \"" + duplicate + "\" is given twice in one object";
        return false;
    }
    return true;
}

}  // namespace Loom
