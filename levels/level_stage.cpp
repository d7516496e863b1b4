/*
 * Builds a stage by moving in its sub-palette and pixels and unpacking the flags; nothing is
 * checked here.
 */
#include "levels/level_stage.h"

#include <utility>

namespace Pegloom::Levels::Config {

LevelStage::LevelStage(std::vector<int> subPalette, Common::ColorsMatrix pixels, Flags flags)
    : _subPalette(std::move(subPalette)),
      _pixels(std::move(pixels)),
      _addToPreviousStage(flags.addToPreviousStage),
      _needsIroning(flags.needsIroning),
      _skipStage(flags.skipStage) {}

}  // namespace Pegloom::Levels::Config
