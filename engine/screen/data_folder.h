#pragma once
#include <string>

namespace Loom {

// The persistent data folder: `override` when given, else $XDG_DATA_HOME/<app>, else
// ~/.local/share/<app>. XDG_DATA_HOME counts only when absolute, as the XDG rules say.
std::string ResolveDataFolder(const std::string& app, const std::string& override, const char* xdgDataHome,
                              const char* home);
// The same, read from this process's environment.
std::string ResolveDataFolder(const std::string& app, const std::string& override);

}  // namespace Loom
