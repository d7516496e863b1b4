#pragma once
#include <string>

#include "levels/level_config.h"
#include "platform/pictures.h"
#include "platform/result.h"

namespace Pegloom::App {

// One picture of a level an author can look at without playing it: the finished model, rendered headless
// as the collections show it, then each stage's picture cell by cell (a skipped stage faded), side by side on
// a light ground.
class LevelPreview {
public:
    static constexpr int kDefaultTile = 256;
    // Ground, and the free pegs of a stage's board.
    static constexpr unsigned kGround = 0xf4efe8;
    static constexpr unsigned kPeg = 0xdcd4ca;

    // Pictures are tiles in a row, the model first; `width` and `height` 0: kDefaultTile a tile.
    static Result<Bitmap> Render(const Levels::Config::LevelConfig& level, int width = 0, int height = 0);
    // Its tiles: the model's and one per stage.
    static int Tiles(const Levels::Config::LevelConfig& level) {
        return 1 + static_cast<int>(level.LevelStages().size());
    }
};

}  // namespace Pegloom::App
