#pragma once
#include <string>

#include "platform/content.h"
#include "platform/result.h"

namespace Pegloom::ContentReading {

// One parsed file of a content folder, with the path its faults are reported under. Headers that take one
// declare it forward, so that only the files that read JSON compile the JSON library.
struct ContentDocument {
    std::string file;  // relative to the content folder
    Json json;

    // The failure says "is missing" when there is no such file, else why it cannot be read or parsed.
    static Result<ContentDocument> Read(const ContentFolder& folder, const std::string& file);
};

}  // namespace Pegloom::ContentReading
