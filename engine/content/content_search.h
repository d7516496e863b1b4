#pragma once
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Loom {

// Where an application's authored content may be, in the order it is looked for. A folder counts when it
// holds `marker` (a file every content folder has).
struct ContentSearch {
    std::string marker;
    std::string given;                // from the command line; when set, the only place looked at
    std::string environmentVariable;  // names a folder
    std::string installedFolder;      // relative to the executable's folder, e.g. "../share/app"
    std::string sourceFolder;         // the source tree the executable was built from
};

// The first folder that holds the marker: the given one, the environment's, ./content, the nearest
// content/ above the executable, the installed one, the source tree's. Fails naming every place it looked.
Result<std::string> FindContentFolder(const ContentSearch& search);

}  // namespace Loom
