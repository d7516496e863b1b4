#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_fwd.h"

namespace Loom {

// A folder of authored JSON documents, addressed by paths relative to it ("levels/apple.json").
class ContentFolder {
public:
    explicit ContentFolder(std::string root);

    const std::string& Root() const { return _root; }
    bool IsFolder() const;
    bool Exists(std::string_view relativePath) const;
    // Names (not paths) of the regular files in `subfolder` whose names end with `suffix`, sorted; empty
    // when the subfolder is missing.
    std::vector<std::string> ListFiles(std::string_view subfolder, std::string_view suffix) const;
    // False with a one-line reason when the file cannot be read or is not valid JSON.
    bool ReadJson(std::string_view relativePath, Json& out, std::string& error) const;

    // Strict parse: a key given twice in one object is an error, since the library would keep only the last.
    static bool ParseJson(std::string_view text, Json& out, std::string& error);

private:
    std::string _root;
};

}  // namespace Loom
