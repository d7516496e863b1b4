#pragma once
#include <memory>
#include <string>
#include <vector>

#include "levels/bead_symbol.h"
#include "levels/collection_type.h"
#include "levels/level_beads_settings.h"
#include "levels/level_stage.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom::Levels::Config {

// One level as authored. Identified by LevelName (exact, case-sensitive); the objects themselves are
// compared by identity, so hold them by pointer and never copy them.
class LevelConfig {
public:
    LevelConfig(std::string levelName, Common::CollectionType collection, std::vector<MaterialPtr> palette,
                std::vector<LevelStage> levelStages,
                std::shared_ptr<const Config::LevelBeadsSettings> levelBeadsSettings,
                std::vector<Common::BeadSymbol> symbols = {});
    LevelConfig(const LevelConfig&) = delete;
    LevelConfig& operator=(const LevelConfig&) = delete;

    Common::CollectionType Collection() const { return _collection; }
    const std::string& LevelName() const { return _levelName; }
    // Palette index -> the bead's material; its main colour is the bead's colour.
    const std::vector<MaterialPtr>& Palette() const { return _palette; }
    // Palette index -> its symbol; colours given none take the default order.
    const std::vector<Common::BeadSymbol>& Symbols() const { return _symbols; }
    const std::vector<LevelStage>& LevelStages() const { return _levelStages; }
    const Config::LevelBeadsSettings* LevelBeadsSettings() const { return _levelBeadsSettings.get(); }

    // The finished model's template; empty until the scene builder has made it from the stages.
    Ref<GameObject> Prefab() const { return _prefab; }
    void SetPrefab(Ref<GameObject> prefab) { _prefab = std::move(prefab); }

    // "PinkBunny" -> "Pink Bunny": a space before every capital A-Z, then the ends trimmed.
    std::string GetHumanReadableLevelName() const;

private:
    Common::CollectionType _collection;
    std::string _levelName;
    std::vector<MaterialPtr> _palette;
    std::vector<Common::BeadSymbol> _symbols;
    std::vector<LevelStage> _levelStages;
    Ref<GameObject> _prefab;
    std::shared_ptr<const Config::LevelBeadsSettings> _levelBeadsSettings;
};

}  // namespace Pegloom::Levels::Config
