#pragma once
#include <cstdint>
#include <string>

#include "levels/level_config.h"
#include "profile/level_result.h"

namespace Pegloom::Screens {

// How much of a finished level the player placed right, in whole per cent: 100 less the share of wrong
// beads, that share worked out in single precision and rounded half to even ("1 wrong of 8" is 12.5 %,
// which rounds to 12, so 88). Not clamped. A level without a single cell, which no content may hold,
// counts as 100.
double Accuracy(std::int32_t totalCells, std::int32_t wrongBeads);

// Over every stage of the level, skipped ones and ones added to a board included, and every wrong bead of
// its result; no result counts as no wrong bead.
double LevelAccuracy(const Levels::Config::LevelConfig& levelConfig, const Profile::LevelResult* result);

// "Accuracy: 88%".
std::string AccuracyText(double accuracy);

}  // namespace Pegloom::Screens
