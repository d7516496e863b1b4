#pragma once
#include <vector>

#include "levels/colors_matrix.h"

namespace Pegloom::Levels::Config {

// One stage of a level: its picture, the colours its boxes offer, and how it is played.
class LevelStage {
public:
    // The most rows and columns a board may have: larger ones cannot be played on a phone's screen (and
    // would cost every frame dearly).
    static constexpr int kMaxBoardSide = 128;

    struct Flags {
        // Played onto the board of the last stage played instead of a new one.
        bool addToPreviousStage = false;
        bool needsIroning = false;
        // Passed over without play; it still gets its (empty) record in the level result.
        bool skipStage = false;
    };

    LevelStage() = default;
    LevelStage(std::vector<int> subPalette, Common::ColorsMatrix pixels, Flags flags);

    const Common::ColorsMatrix& Pixels() const { return _pixels; }
    // Box i shows palette entry SubPalette()[i].
    const std::vector<int>& SubPalette() const { return _subPalette; }
    bool AddToPreviousStage() const { return _addToPreviousStage; }
    bool NeedsIroning() const { return _needsIroning; }
    bool SkipStage() const { return _skipStage; }

private:
    std::vector<int> _subPalette;
    Common::ColorsMatrix _pixels;
    bool _addToPreviousStage = false;
    bool _needsIroning = false;
    bool _skipStage = false;
};

}  // namespace Pegloom::Levels::Config
