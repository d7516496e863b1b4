#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "levels/level_config.h"
#include "platform/container.h"
#include "profile/i_profile_provider.h"

namespace Pegloom::Levels {

// The regular levels in play order, and the rule for which one the player gets next. Levels not in the
// list are bonus levels.
class LevelsList {
public:
    explicit LevelsList(std::vector<std::shared_ptr<const Config::LevelConfig>> levels);

    // Filled by the composition root. Until then every level counts as never completed.
    void Inject(Container& container);
    void SetProfileProvider(const Profile::IProfileProvider& profileProvider) {
        _profileProvider = &profileProvider;
    }

    const std::vector<std::shared_ptr<const Config::LevelConfig>>& Levels() const { return _levels; }

    // The first level of that exact name; nullptr for a bonus level's name.
    const Config::LevelConfig* GetLevel(std::string_view levelName) const;
    // Position of this very object (not of an equal name); -1 when it is not in the list.
    int GetLevelIndex(const Config::LevelConfig* levelConfig) const;
    // The earliest level never completed; once all are, the earliest with the smallest play count.
    // nullptr for an empty list.
    const Config::LevelConfig* GetNextLevel() const;

private:
    const Profile::LevelResult* ResultOf(const Config::LevelConfig& level) const;

    const Profile::IProfileProvider* _profileProvider = nullptr;
    std::vector<std::shared_ptr<const Config::LevelConfig>> _levels;
};

}  // namespace Pegloom::Levels
