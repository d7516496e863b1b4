#pragma once
#include <string>
#include <vector>

#include "levels/collection_type.h"
#include "platform/pictures.h"
#include "platform/result.h"

namespace Pegloom::Levels {

// One colour of the picture that the level does not keep, and why.
struct ColourMerge {
    unsigned from = 0;  // 0xRRGGBB
    unsigned into = 0;
    int pixels = 0;         // cells that change colour
    double distance = 0;    // CIEDE2000 between the two
    bool tooClose = false;  // else merged because the picture had more colours than allowed
};

// A level made from a picture, ready to be written as a level file.
struct ImportedLevel {
    std::string name;
    Common::CollectionType collection = Common::CollectionType::Room;
    int rows = 0, columns = 0;
    std::vector<unsigned> palette;         // 0xRRGGBB, in stage order
    std::vector<std::vector<int>> stages;  // each stage's palette indices
    std::vector<std::vector<int>> cells;   // [row][column], row 0 the bottom; palette index or -1
    std::vector<ColourMerge> merges;       // in the order made

    // The level file's text, laid out as authors write one: one line per colour and per picture line.
    std::string DocumentText() const;
};

// Turns pixel art into a level: pixels with alpha under half are empty cells, every other exact colour a
// palette entry. Colours the playability checks would refuse as too alike are merged, the one with fewer
// pixels into the other, closest pair first; then, while there are more than the most allowed, the pair
// whose merging changes the least (distance times the pixels that change). With several stages the
// colours are shared out by lightness, darkest first, so outlines come before the fill; each later stage
// adds to the first stage's board and the last is ironed.
class LevelImporter {
public:
    struct Options {
        std::string name;
        Common::CollectionType collection = Common::CollectionType::Room;
        int stages = 1;
        int maxColours = 0;  // 0: as many as the stages may offer
    };
    // The legend has a letter or digit for up to 62 colours.
    static constexpr int kMaxStages = 8;
    // More colours than this is no pixel art but a photograph or a smoothed drawing.
    static constexpr std::size_t kMaxPictureColours = 256;

    // The most colours a level of `stages` stages may have.
    static int MostColours(int stages);

    static Result<ImportedLevel> Import(const Bitmap& picture, const Options& options);
};

}  // namespace Pegloom::Levels
