#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_content.h"

// Declared, not included: the folder's header brings the JSON library in.
namespace Loom {
class ContentFolder;
}
namespace Pegloom {
using Loom::ContentFolder;
}

namespace Pegloom::Levels {

// Reads a content folder: "bead_settings.json" (settings by name), "levels.json" (the regular levels in
// play order, as file names in "levels/"), one file per level in "levels/", "rewards.json" (the reward
// catalogue; a folder without it offers no reward), "decor.json" (the decor catalogue; without it there
// is nothing to buy), "win_screen.json" (the win screen's tuning) and "tuning.json" (the scene's other
// tuning; without either, the defaults). Any level file not in the play order is a bonus level.
class LevelContentLoader {
public:
    static constexpr const char* kBeadSettingsFile = "bead_settings.json";
    static constexpr const char* kPlayOrderFile = "levels.json";
    static constexpr const char* kLevelsFolder = "levels";
    static constexpr const char* kRewardsFile = "rewards.json";
    static constexpr const char* kDecorFile = "decor.json";
    static constexpr const char* kWinScreenFile = "win_screen.json";
    static constexpr const char* kTuningFile = "tuning.json";

    explicit LevelContentLoader(ContentFolder folder);
    ~LevelContentLoader();

    // The content when it has no fault at all; otherwise nothing, with every fault found added to `faults`.
    std::optional<LevelContent> Load(std::vector<ContentFault>& faults) const;

private:
    std::unique_ptr<const ContentFolder> _folder;
};

}  // namespace Pegloom::Levels
