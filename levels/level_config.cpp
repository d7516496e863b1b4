#include "levels/level_config.h"

#include <utility>

namespace Pegloom::Levels::Config {

LevelConfig::LevelConfig(std::string levelName, Common::CollectionType collection,
                         std::vector<MaterialPtr> palette, std::vector<LevelStage> levelStages,
                         std::shared_ptr<const Config::LevelBeadsSettings> levelBeadsSettings)
    : _collection(collection),
      _levelName(std::move(levelName)),
      _palette(std::move(palette)),
      _levelStages(std::move(levelStages)),
      _levelBeadsSettings(std::move(levelBeadsSettings)) {}

std::string LevelConfig::GetHumanReadableLevelName() const {
    std::string spaced;
    spaced.reserve(_levelName.size() * 2);
    // Byte-wise on purpose: only the Latin capitals get a space, never a byte of a multi-byte letter.
    for (char ch : _levelName) {
        if (ch >= 'A' && ch <= 'Z') spaced += ' ';
        spaced += ch;
    }
    constexpr const char* kWhiteSpace = " \t\n\v\f\r";
    std::size_t first = spaced.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    std::size_t last = spaced.find_last_not_of(kWhiteSpace);
    return spaced.substr(first, last - first + 1);
}

}  // namespace Pegloom::Levels::Config
