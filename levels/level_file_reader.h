#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_config.h"
#include "platform/content.h"

namespace Pegloom::Levels {

// Bead settings by their content name; levels that name the same settings share one object.
using BeadsSettingsByName = std::map<std::string, std::shared_ptr<Config::LevelBeadsSettings>, std::less<>>;

// Turns one level document into a LevelConfig and checks everything the play code takes on trust: each
// cell's colour is offered by its stage's sub-palette, every index is inside the palette, a stage that adds
// to the board in place has that board's size, and the level has a stage to play with beads in it.
class LevelFileReader {
public:
    LevelFileReader(std::string file, const BeadsSettingsByName& beadsSettings,
                    std::vector<ContentFault>& faults);

    // nullptr when the document has a fault; every fault found is added to the list.
    std::shared_ptr<Config::LevelConfig> Read(const Json& document);

private:
    // Character -> palette index. An entry already reported as bad maps to kReported so that its cells
    // are not reported a second time.
    using Legend = std::map<char, int>;
    static constexpr int kReported = -2;

    void Fault(std::string message, int stage = -1, int row = -1, int column = -1);
    void CheckKeys(const Json& object, std::initializer_list<std::string_view> keys, int stage,
                   const std::string& where = {});
    std::string PaletteRangeText() const;
    const Json* Member(const Json& object, const char* key, bool (Json::*isType)() const, const char* type,
                       bool required, int stage = -1);
    void ReadHeader(const Json& document);
    std::vector<MaterialPtr> ReadPalette(const Json& document);
    Legend ReadLegend(const Json& legend, int stage);
    std::optional<Config::LevelStage> ReadStage(const Json& stage, int index, const Legend& levelLegend);
    std::vector<int> ReadSubPalette(const Json& subPalette, int index);
    Common::ColorsMatrix ReadPixels(const Json& rows, const Legend& legend, int index, int& unreadCells);
    void CheckOffered(const Common::ColorsMatrix& pixels, const std::vector<int>& subPalette, int index);
    void CheckStageOrder(const std::vector<Config::LevelStage>& stages);
    bool InPalette(long long index) const {
        return index >= 0 && index < static_cast<long long>(_paletteSize);
    }

    std::string _file;
    const BeadsSettingsByName& _beadsSettings;
    std::vector<ContentFault>& _faults;
    std::string _levelName;
    std::optional<Common::CollectionType> _collection;
    std::shared_ptr<Config::LevelBeadsSettings> _settings;
    std::size_t _paletteSize = 0;
};

}  // namespace Pegloom::Levels
