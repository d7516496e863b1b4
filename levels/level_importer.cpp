/*
 * Turns a small bitmap into a level and writes that level out as text. Import checks the picture
 * and options, reads the opaque pixels into a grid of colour indices, merges colours in two
 * passes, then sorts the survivors by lightness and deals them out to the stages. The grid keeps
 * pointing at the picture's own colours until the last loop rewrites it to palette indices, so
 * merging never touches a cell. DocumentText works from the finished ImportedLevel alone and
 * relies on its palette, stages and cells agreeing the way Import leaves them.
 */
#include "levels/level_importer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "levels/colour_distance.h"
#include "levels/colour_text.h"
#include "levels/level_playability.h"
#include "levels/level_stage.h"

namespace Pegloom::Levels {

namespace {

// The lowest alpha that makes a bead: 127 leaves the cell empty, 128 fills it.
constexpr int kOpaqueAlpha = 128;
// Legend characters, in the order colours get them: letters first, as authors write by hand.
constexpr const char* kLegendCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The pixel count is the one read from the picture; ColourMerger copies it and adds merged pixels
// to its own copy. The Lab value is kept because both the distances and the sort by lightness need
// it.
struct PictureColour {
    unsigned rgb = 0;
    int pixels = 0;
    CieLab lab;
};

// The picture's colours in reading order (top line first), with the pixels of each; cells hold indices
// into that list.
std::vector<PictureColour> ReadColours(const Bitmap& picture, std::vector<std::vector<int>>& cells) {
    std::vector<PictureColour> colours;
    std::map<unsigned, int> indexOf;
    // Every cell starts as -1, so a pixel skipped below is already marked empty.
    cells.assign(static_cast<std::size_t>(picture.Height()), std::vector<int>(picture.Width(), -1));
    const auto& px = picture.Pixels();
    // Row 0 is the bottom, so y runs downwards to meet the top line first. The order matters
    // later: it settles ties between equal merge costs, equal pixel counts and equal lightness.
    for (int y = picture.Height() - 1; y >= 0; --y)
        for (int x = 0; x < picture.Width(); ++x) {
            // Four bytes a pixel with alpha last: in a picture 10 wide, x 3 of row 2 starts at (2
            // * 10 + 3) * 4 = 92.
            const std::size_t i = (static_cast<std::size_t>(y) * picture.Width() + x) * 4;
            if (px[i + 3] < kOpaqueAlpha) continue;
            const unsigned rgb = (unsigned(px[i]) << 16) | (unsigned(px[i + 1]) << 8) | px[i + 2];
            // For a colour seen before, emplace changes nothing and returns the old index. For a
            // new one the list's present size is the index that push_back fills next, so it must
            // be taken before the push.
            auto [it, added] = indexOf.emplace(rgb, static_cast<int>(colours.size()));
            if (added) colours.push_back({rgb, 0, ColourDistance::ToLab(Color::Hex(rgb))});
            ++colours[static_cast<std::size_t>(it->second)].pixels;
            cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = it->second;
        }
    return colours;
}

// Merges colours, each step the pair `cost` rates lowest while `more` holds, and records each merge. The
// colour kept stays exactly as drawn, so the distances between the colours left never change.
class ColourMerger {
public:
    explicit ColourMerger(const std::vector<PictureColour>& colours)
        : _count(colours.size()), _distance(_count * _count) {
        // Each colour starts alive and merged into itself. A distance is worked out once per pair
        // and stored both ways round, so lookups need not care about order.
        for (std::size_t i = 0; i < _count; ++i) {
            _alive.push_back(i);
            _into.push_back(i);
            _pixels.push_back(colours[i].pixels);
            _rgb.push_back(colours[i].rgb);
            for (std::size_t j = 0; j < i; ++j)
                _distance[i * _count + j] = _distance[j * _count + i] =
                    ColourDistance::Ciede2000(colours[i].lab, colours[j].lab);
        }
    }

    // Scans all pairs left before each merge. The cost gets the smaller of the two pixel counts,
    // because those are the pixels that would change colour.
    template <class Cost, class More>
    void MergeWhile(bool tooClose, Cost cost, More more, std::vector<ColourMerge>& merges) {
        // The size is tested before `more`: with one colour left ClosestDistance returns -1, which
        // is under any positive threshold and would ask for a merge with no pair to make.
        while (_alive.size() > 1 && more()) {
            std::size_t bestA = 0, bestB = 1;
            double best = -1;
            for (std::size_t a = 0; a < _alive.size(); ++a)
                for (std::size_t b = a + 1; b < _alive.size(); ++b) {
                    const double c = cost(Distance(a, b), std::min(_pixels[_alive[a]], _pixels[_alive[b]]));
                    // A negative best means no pair has been rated yet, so costs must not be
                    // negative. Only a strictly lower cost replaces it, so the first pair found
                    // wins a tie.
                    if (best < 0 || c < best) best = c, bestA = a, bestB = b;
                }
            Merge(bestA, bestB, tooClose, merges);
        }
    }

    std::size_t Left() const { return _alive.size(); }
    // Gives -1 when fewer than two colours are left.
    double ClosestDistance() const {
        double closest = -1;
        for (std::size_t a = 0; a < _alive.size(); ++a)
            for (std::size_t b = a + 1; b < _alive.size(); ++b)
                if (closest < 0 || Distance(a, b) < closest) closest = Distance(a, b);
        return closest;
    }
    // The colours left, as indices into the picture's colours.
    const std::vector<std::size_t>& Alive() const { return _alive; }
    // The colour left that a colour of the picture became.
    std::size_t Final(std::size_t original) const {
        while (_into[original] != original) original = _into[original];
        return original;
    }

private:
    // Takes positions in _alive, not colour indices; positions shift after each merge.
    double Distance(std::size_t a, std::size_t b) const { return _distance[_alive[a] * _count + _alive[b]]; }

    void Merge(std::size_t a, std::size_t b, bool tooClose, std::vector<ColourMerge>& merges) {
        // On equal pixel counts a stays, which is the colour met earlier in the picture.
        const std::size_t keep = _pixels[_alive[a]] >= _pixels[_alive[b]] ? a : b;
        const std::size_t drop = keep == a ? b : a;
        const std::size_t kept = _alive[keep], dropped = _alive[drop];
        // The distance must be read before the erase below, which moves the positions. The pixels
        // recorded include those the dropped colour took over in earlier merges.
        merges.push_back({_rgb[dropped], _rgb[kept], _pixels[dropped], Distance(a, b), tooClose});
        // Later merges weigh the kept colour by its new total: 10 pixels taking in 4 count as 14.
        _pixels[kept] += _pixels[dropped];
        // Names only the direct receiver. If 5 goes into 2 and 2 later into 0, Final follows the
        // chain from 5 to 0.
        _into[dropped] = kept;
        _alive.erase(_alive.begin() + static_cast<std::ptrdiff_t>(drop));
    }

    std::size_t _count;
    std::vector<double> _distance;  // between the picture's colours, _count by _count
    // An alive colour has itself in _into, which is where Final stops. Erasing keeps _alive in
    // ascending order.
    std::vector<std::size_t> _alive, _into;
    std::vector<int> _pixels;
    std::vector<unsigned> _rgb;
};

Status CheckPicture(const Bitmap& picture, const LevelImporter::Options& options) {
    constexpr int kMax = Config::LevelStage::kMaxBoardSide;
    if (picture.Empty() || picture.Width() <= 0 || picture.Height() <= 0)
        return Failed("the picture is empty");
    if (picture.Width() > kMax || picture.Height() > kMax)
        return Failed("the picture is " + std::to_string(picture.Width()) + "x" +
                      std::to_string(picture.Height()) + " pixels; a board may be at most " +
                      std::to_string(kMax) + "x" + std::to_string(kMax));
    // Checked before the colour limit, which is a product of the stage count; Import also divides
    // by it.
    if (options.stages < 1 || options.stages > LevelImporter::kMaxStages)
        return Failed("a level may have 1 to " + std::to_string(LevelImporter::kMaxStages) + " stages");
    const int most = LevelImporter::MostColours(options.stages);
    if (options.maxColours < 0 || options.maxColours > most)
        return Failed("at most " + std::to_string(most) + " colours fit " + std::to_string(options.stages) +
                      (options.stages == 1 ? " stage" : " stages") + " (" +
                      std::to_string(LevelPlayability::MostBoxes()) + " boxes each)");
    return {};
}

}  // namespace

int LevelImporter::MostColours(int stages) {
    return LevelPlayability::MostBoxes() * stages;
}

Result<ImportedLevel> LevelImporter::Import(const Bitmap& picture, const Options& options) {
    if (Status ok = CheckPicture(picture, options); !ok) return ok.failure();
    ImportedLevel level;
    level.name = options.name;
    level.collection = options.collection;
    level.rows = picture.Height();
    level.columns = picture.Width();
    std::vector<PictureColour> colours = ReadColours(picture, level.cells);
    if (colours.empty()) return Failed("the picture has no opaque pixel (alpha 128 or more), so no bead");

    // Must come before the merger is built, as its distance table grows with the square of the
    // count: 256 colours take 65,536 entries.
    if (colours.size() > LevelImporter::kMaxPictureColours)
        return Failed("the picture has " + std::to_string(colours.size()) +
                      " colours; pixel art for a level has a few (at most " +
                      std::to_string(LevelImporter::kMaxPictureColours) +
                      "): reduce them in the image editor");
    const std::size_t limit =
        static_cast<std::size_t>(options.maxColours > 0 ? options.maxColours : MostColours(options.stages));
    ColourMerger merger(colours);
    // First pass: merges until the closest pair left is at least kMinColourDistance apart. It
    // compares all colours, whatever stage they would land in. The second pass only removes
    // colours, so it cannot bring a pair back under that distance.
    merger.MergeWhile(
        true, [](double distance, int) { return distance; },
        [&] { return merger.ClosestDistance() < LevelPlayability::kMinColourDistance; }, level.merges);
    // Second pass: a pair 20 apart with 3 pixels to change costs 60 and goes before a pair 16
    // apart with 10, which costs 160.
    merger.MergeWhile(
        false, [](double distance, int pixels) { return distance * pixels; },
        [&] { return merger.Left() > limit; }, level.merges);
    // Guarantees each stage at least one colour in the split below.
    if (static_cast<int>(merger.Left()) < options.stages)
        return Failed("the picture has " + std::to_string(merger.Left()) + " distinct colours" +
                      (level.merges.empty() ? "" : " once alike ones are merged") + ", too few for " +
                      std::to_string(options.stages) + " stages of one colour or more");

    // Darkest first; then cut into stages as even as can be.
    std::vector<std::size_t> order = merger.Alive();
    // Stable, so colours of equal lightness stay in the picture's reading order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return colours[a].lab.l < colours[b].lab.l; });
    // Stays -1 for colours merged away, so a cell must go through Final before it is looked up
    // here.
    std::vector<int> paletteIndexOf(colours.size(), -1);
    const std::size_t stages = static_cast<std::size_t>(options.stages);
    std::size_t next = 0;
    for (std::size_t s = 0; s < stages; ++s) {
        // The first stages take one extra colour each until the remainder is used up: 7 colours in
        // 3 stages give 3, 2 and 2. As the total is at most MostBoxes times the stages, no stage
        // gets more than MostBoxes.
        const std::size_t size = order.size() / stages + (s < order.size() % stages ? 1 : 0);
        std::vector<int> stage;
        for (std::size_t k = 0; k < size; ++k, ++next) {
            const std::size_t colour = order[next];
            // The palette's size is the index of the entry pushed two lines down, so both uses
            // must come before that push.
            paletteIndexOf[colour] = static_cast<int>(level.palette.size());
            stage.push_back(static_cast<int>(level.palette.size()));
            level.palette.push_back(colours[colour].rgb);
        }
        level.stages.push_back(std::move(stage));
    }
    // Resolves each bead to the colour it ended as, then to that colour's palette index; empty
    // cells keep -1.
    for (auto& row : level.cells)
        for (int& cell : row)
            if (cell >= 0) cell = paletteIndexOf[merger.Final(static_cast<std::size_t>(cell))];
    return level;
}

std::string ImportedLevel::DocumentText() const {
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    std::string text = "{\n  \"name\": " + quoted(name) +
                       ",\n  \"collection\": " + quoted(std::string(Common::CollectionTypeName(collection))) +
                       ",\n  \"beadSettings\": \"classic\",\n  \"palette\": [\n";
    for (std::size_t i = 0; i < palette.size(); ++i)
        text += "    {\"color\": " + quoted(ColourText::Hex(palette[i])) + "}" +
                (i + 1 < palette.size() ? ",\n" : "\n");
    text += "  ],\n  \"legend\": {";
    // Entry i gets character i, and the rows below pick characters by the same index; that ties a
    // cell to its colour.
    for (std::size_t i = 0; i < palette.size(); ++i)
        text += (i ? ", " : "") + quoted(std::string(1, kLegendCharacters[i])) + ": " + std::to_string(i);
    text += "},\n  \"stages\": [\n";
    for (std::size_t s = 0; s < stages.size(); ++s) {
        text += "    {\n";
        if (s > 0) text += "      \"addToPreviousStage\": true,\n";
        // A single stage is both first and last, so it is ironed and adds to nothing.
        if (s + 1 == stages.size()) text += "      \"needsIroning\": true,\n";
        text += "      \"subPalette\": [";
        for (std::size_t k = 0; k < stages[s].size(); ++k)
            text += (k ? ", " : "") + std::to_string(stages[s][k]);
        text += "],\n      \"rows\": [\n";
        for (int line = 0; line < rows; ++line) {
            const auto& row = cells[static_cast<std::size_t>(rows - 1 - line)];
            std::string cellsText;
            for (int cell : row) {
                // Beads of other stages are written as '.', just like empty cells. Import puts
                // each palette entry in one stage, so each bead appears in exactly one stage's
                // rows.
                const bool here =
                    cell >= 0 && std::find(stages[s].begin(), stages[s].end(), cell) != stages[s].end();
                cellsText += here ? kLegendCharacters[cell] : '.';
            }
            text += "        " + quoted(cellsText) + (line + 1 < rows ? ",\n" : "\n");
        }
        text += "      ]\n    }" + std::string(s + 1 < stages.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

}  // namespace Pegloom::Levels
