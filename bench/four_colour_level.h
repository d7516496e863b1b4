#pragma once
// The level the crafting benchmarks play: the four colours red, blue, white and green, every box
// offering them all, in the stages given as pixels and flags.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/level_config.h"

namespace PegloomBench {

struct StagePixels {
    Pegloom::Common::ColorsMatrix pixels;
    Pegloom::Levels::Config::LevelStage::Flags flags;
};

inline std::unique_ptr<Pegloom::Levels::Config::LevelConfig> FourColourLevel(
    std::string name, std::vector<StagePixels> stages,
    std::shared_ptr<Pegloom::Levels::Config::LevelBeadsSettings> settings) {
    using namespace Pegloom;
    std::vector<MaterialPtr> palette = {
        MakeMaterial("Red", Color::Hex(0xe53935)), MakeMaterial("Blue", Color::Hex(0x1e88e5)),
        MakeMaterial("White", Color::Hex(0xffffff)), MakeMaterial("Green", Color::Hex(0x43a047))};
    std::vector<Levels::Config::LevelStage> list;
    for (StagePixels& s : stages)
        list.emplace_back(std::vector<int>{0, 1, 2, 3}, std::move(s.pixels), s.flags);
    return std::make_unique<Levels::Config::LevelConfig>(std::move(name), Common::CollectionType::Room,
                                                         palette, std::move(list), std::move(settings));
}

}  // namespace PegloomBench
