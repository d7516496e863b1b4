#pragma once
#include <string>

#include "platform/json.h"

namespace Pegloom::ContentReading {

// One parsed file of a content folder, with the path its faults are reported under. Headers that take one
// declare it forward, so that only the files that read JSON compile the JSON library.
struct ContentDocument {
    std::string file;  // relative to the content folder
    Json json;
};

}  // namespace Pegloom::ContentReading
