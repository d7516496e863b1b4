/*
 * Finds levels by name or by identity and picks the next one to play from the player's results.
 * ResultOf answers null both without a provider and when the provider returns no result, and
 * GetNextLevel takes either as not yet completed.
 */
#include "levels/levels_list.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Pegloom::Levels {

void LevelsList::Inject(Container& container) {
    SetProfileProvider(container.Resolve<Profile::IProfileProvider>());
}

LevelsList::LevelsList(std::vector<std::shared_ptr<const Config::LevelConfig>> levels)
    : _levels(std::move(levels)) {}

const Config::LevelConfig* LevelsList::GetLevel(std::string_view levelName) const {
    for (const auto& level : _levels)
        if (level->LevelName() == levelName) return level.get();
    return nullptr;
}

int LevelsList::GetLevelIndex(const Config::LevelConfig* levelConfig) const {
    if (!levelConfig) return -1;
    for (std::size_t i = 0; i < _levels.size(); ++i)
        if (_levels[i].get() == levelConfig) return static_cast<int>(i);
    return -1;
}

const Profile::LevelResult* LevelsList::ResultOf(const Config::LevelConfig& level) const {
    return _profileProvider ? _profileProvider->GetLevelResult(level.LevelName()) : nullptr;
}

const Config::LevelConfig* LevelsList::GetNextLevel() const {
    for (const auto& level : _levels)
        if (!ResultOf(*level)) return level.get();
    // Everything completed: replays cycle in list order, since only a strictly smaller count wins.
    const Config::LevelConfig* best = nullptr;
    int bestCount = std::numeric_limits<std::int32_t>::max();
    // Reached only when the loop above found a result for each level, so ResultOf is used here
    // without a null test. Play counts of 2, 1 and 1 pick the second level; after that replay
    // makes it 2, the third is next.
    for (const auto& level : _levels) {
        int count = ResultOf(*level)->PlayCount();
        if (count < bestCount) {
            best = level.get();
            bestCount = count;
        }
    }
    return best;
}

}  // namespace Pegloom::Levels
