#include "engine/screen/data_folder.h"

#include <cstdlib>

namespace Loom {

std::string ResolveDataFolder(const std::string& app, const std::string& override, const char* xdgDataHome,
                              const char* home) {
    if (!override.empty()) return override;
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + app;
    if (home && home[0]) return std::string(home) + "/.local/share/" + app;
    // No home at all (a bare container): stay next to the working directory rather than at the root.
    return "./" + app + "-data";
}

std::string ResolveDataFolder(const std::string& app, const std::string& override) {
    return ResolveDataFolder(app, override, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace Loom
