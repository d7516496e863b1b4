#pragma once
#include <string>
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_config.h"

namespace Pegloom::Levels {

// What a level must give a phone player beyond being well formed: every stage played offers few enough
// colour boxes for each to be a finger wide (BoxRowLayout), and no two of its boxes so alike in colour that
// they cannot be told apart at a glance.
class LevelPlayability {
public:
    // The least CIEDE2000 distance between two boxes of one stage. Tried on a phone, pairs from 6.5 to 14.2
    // (#eceff1/#e1f5fe, #bf360c/#e64a19, #6d4c41/#3e2723, #90a4ae/#607d8b) were mistaken for each other
    // in play; pairs from 16 up read clearly.
    static constexpr double kMinColourDistance = 15;

    static int MostBoxes();

    // Adds a fault naming `file`, the level and the stage for each thing wrong; false when there was one.
    static bool Check(const Config::LevelConfig& level, const std::string& file,
                      std::vector<ContentFault>& faults);
};

}  // namespace Pegloom::Levels
