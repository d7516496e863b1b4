#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_fwd.h"

namespace Loom {

// A folder of authored JSON documents, addressed by paths relative to it ("levels/apple.json").
class ContentFolder {
public:
    // Far above any authored document; a larger file is refused before it is read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    // Deeper documents are refused before they are parsed: nothing authored nests this deep, and values
    // are printed into messages, which must not recurse without bound.
    static constexpr int kMaxDepth = 64;

    explicit ContentFolder(std::string root);

    const std::string& Root() const { return _root; }
    bool IsFolder() const;
    bool Exists(std::string_view relativePath) const;
    // Names (not paths) of the regular files in `subfolder` whose names end with `suffix`, sorted; empty
    // when the subfolder is missing.
    std::vector<std::string> ListFiles(std::string_view subfolder, std::string_view suffix) const;
    // False with a one-line reason when the file is not a regular file, is too large, cannot be read or is
    // not valid JSON.
    bool ReadJson(std::string_view relativePath, Json& out, std::string& error) const;
    // The same for a file anywhere (a settings file in the data folder).
    static bool ReadJsonFile(const std::string& path, Json& out, std::string& error);

    // Strict parse: a key given twice in one object is an error, since the library would keep only the
    // last; nesting deeper than kMaxDepth is an error.
    static bool ParseJson(std::string_view text, Json& out, std::string& error);

private:
    std::string _root;
};

}  // namespace Loom
