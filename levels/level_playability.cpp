/*
 * Tests a level against the limits of a phone screen and reports every problem instead of stopping
 * at the first. Check goes through the stages that are played, compares the number of boxes with
 * what the row holds, then measures the colour distance of each pair of boxes. LevelImporter works
 * to the same two limits, so changing either one also changes how pictures are imported.
 */
#include "levels/level_playability.h"

#include <cmath>
#include <cstdio>

#include "crafting/box_row_layout.h"
#include "levels/colour_distance.h"
#include "levels/colour_text.h"

namespace Pegloom::Levels {

namespace {

// For messages only. Check compares the unrounded distance, so 14.96 is refused although it prints
// as 15.0.
std::string DistanceText(double distance) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", distance);
    return text;
}

std::string BoxText(const MaterialPtr& colour) {
    return "\"" + colour->Name() + "\" (" + ColourText::Hex(colour->GetColor()) + ")";
}

}  // namespace

int LevelPlayability::MostBoxes() {
    return BoxRowLayout::MostBoxes();
}

bool LevelPlayability::Check(const Config::LevelConfig& level, const std::string& file,
                             std::vector<ContentFault>& faults) {
    // The list may already hold faults from elsewhere, so the result depends on whether it grew.
    const std::size_t before = faults.size();
    const auto& palette = level.Palette();
    const auto& stages = level.LevelStages();
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const Config::LevelStage& stage = stages[s];
        if (stage.SkipStage()) continue;
        auto fault = [&](std::string message) {
            faults.push_back({.file = file,
                              .level = level.LevelName(),
                              .stage = static_cast<int>(s),
                              .message = std::move(message)});
        };
        const std::vector<int>& boxes = stage.SubPalette();
        if (static_cast<int>(boxes.size()) > MostBoxes())
            fault("offers " + std::to_string(boxes.size()) + " colour boxes, but a phone's row holds only " +
                  std::to_string(MostBoxes()) +
                  " a finger wide; split the picture into stages, each adding its colours to the same board "
                  "(\"addToPreviousStage\")");
        // Starting j after i visits each pair once: 4 boxes make 6 pairs.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // The indices are used unchecked, so they must lie inside the palette before Check
                // is called.
                const MaterialPtr& first = palette[static_cast<std::size_t>(boxes[i])];
                const MaterialPtr& second = palette[static_cast<std::size_t>(boxes[j])];
                const double distance = ColourDistance::Between(first->GetColor(), second->GetColor());
                // Exactly kMinColourDistance passes.
                if (distance >= kMinColourDistance) continue;
                fault("colour boxes " + BoxText(first) + " and " + BoxText(second) +
                      " are too alike to tell apart on a phone (CIEDE2000 distance " +
                      DistanceText(distance) + ", at least " + DistanceText(kMinColourDistance) +
                      " needed); change one's hue or lightness, use one colour for both, or offer them in "
                      "different stages");
            }
    }
    return faults.size() == before;
}

}  // namespace Pegloom::Levels
