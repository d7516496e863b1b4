#pragma once
#include <optional>
#include <string>
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_content.h"
#include "platform/content.h"

namespace Pegloom::Levels {

// Reads a content folder: "bead_settings.json" (settings by name), "levels.json" (the regular levels in
// play order, as file names in "levels/") and one file per level in "levels/". Any level file not in the
// play order is a bonus level.
class LevelContentLoader {
public:
    static constexpr const char* kBeadSettingsFile = "bead_settings.json";
    static constexpr const char* kPlayOrderFile = "levels.json";
    static constexpr const char* kLevelsFolder = "levels";

    explicit LevelContentLoader(ContentFolder folder);

    // The content when it has no fault at all; otherwise nothing, with every fault found added to `faults`.
    std::optional<LevelContent> Load(std::vector<ContentFault>& faults) const;

private:
    bool ReadDocument(const std::string& file, Json& out, std::vector<ContentFault>& faults) const;
    BeadsSettingsByName ReadBeadsSettings(std::vector<ContentFault>& faults) const;
    std::vector<std::string> ReadPlayOrder(const std::vector<std::string>& levelFiles,
                                           std::vector<ContentFault>& faults) const;

    ContentFolder _folder;
};

}  // namespace Pegloom::Levels
