/*
 * Turns one level's JSON into a LevelConfig, or into faults and a null pointer. Read goes through
 * the header, the palette, the level's legend and the stages in that order, because legends,
 * sub-palettes and symbol checks depend on the palette size and symbols that ReadPalette leaves in
 * members. The text rows of a stage become a matrix of palette indices, which is checked on its
 * own and, once all stages have been read without fault, against the stages before it. Reading
 * goes on after a fault where the rest still makes sense, and the config is built only if the
 * fault count has not moved.
 */
#include "levels/level_file_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "content_reading/content_document.h"
#include "content_reading/content_reader.h"

namespace Pegloom::Levels {

using Common::ColorsMatrix;
using Config::LevelStage;
using ContentReading::AnArray;
using ContentReading::ContentReader;
using ContentReading::kObject;
using ContentReading::kString;
using ContentReading::kTrueOrFalse;

namespace {

// ReadLegend refuses this character as a key, so a dot means an empty cell whatever legend is in
// use.
constexpr char kEmptyCell = '.';

// Takes exactly '#' and six hex digits of either case. Each digit shifts the value by 16:
// "#102030" runs through 1, 16, 258, 4128 and 66051 to 1056816, which is 0x102030.
std::optional<unsigned> ParseHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char ch = text[i];
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return rgb;
}

// Gives "[0, 2, 5]", or "[]" for an empty list.
std::string ListText(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

std::string SizeText(const ColorsMatrix& m) {
    return std::to_string(m.RowsCount()) + " rows by " + std::to_string(m.ColumnsCount()) + " columns";
}

// The work of reading one level document; it lives here so that the header needs no JSON.
class LevelFileReader {
public:
    LevelFileReader(std::string file, const BeadsSettingsByName& beadsSettings,
                    std::vector<ContentFault>& faults)
        : _reader(std::move(file), faults), _beadsSettings(beadsSettings) {}

    // Meant for one call per object, since members such as _symbols are filled on the way and not
    // reset.
    std::shared_ptr<Config::LevelConfig> Read(const Json& document);

private:
    // Character -> palette index. An entry already reported as bad maps to kReported so that its cells
    // are not reported a second time.
    using Legend = std::map<char, int>;
    // Must stay outside the palette indices, which start at 0, or a bad entry would pass for a
    // colour.
    static constexpr int kReported = -2;

    std::string PaletteRangeText() const;
    void ReadHeader(const Json& document);
    std::vector<MaterialPtr> ReadPalette(const Json& document);
    void ReadSymbol(const std::string& text, const std::string& where);
    void CheckSymbolsApart(const std::vector<int>& subPalette, int index);
    Legend ReadLegend(const Json& legend, int stage);
    std::optional<LevelStage> ReadStage(const Json& stage, int index, const Legend& levelLegend);
    std::vector<int> ReadSubPalette(const Json& subPalette, int index);
    bool CheckBoardSize(const Json& rows, int index);
    ColorsMatrix ReadPixels(const Json& rows, const Legend& legend, int index, int& unreadCells);
    void CheckOffered(const ColorsMatrix& pixels, const std::vector<int>& subPalette, int index);
    void CheckStageOrder(const std::vector<LevelStage>& stages);
    void CheckPegsFree(const ColorsMatrix& pixels, int index, bool checked, Common::SerializableMatrix<int>& filledBy);
    // Takes a long long so that a large number is compared before it is narrowed; 4294967296 cut
    // down to an int would usually become 0 and look valid. Until ReadPalette has set the size, no
    // index is in the palette.
    bool InPalette(long long index) const {
        return index >= 0 && index < static_cast<long long>(_paletteSize);
    }

    ContentReader _reader;
    // A reference to the caller's map, which must outlive the reader; the settings objects
    // themselves are shared with the level.
    const BeadsSettingsByName& _beadsSettings;
    std::string _levelName;
    // Empty until ReadHeader recognises the collection; Read takes its value only after finding
    // that no fault was added.
    std::optional<Common::CollectionType> _collection;
    std::shared_ptr<Config::LevelBeadsSettings> _settings;
    std::size_t _paletteSize = 0;
    // Has one element per palette entry, bad entries included, so that positions match palette
    // indices.
    std::vector<std::optional<Common::BeadSymbol>> _symbols;  // as content names them, per palette index
    std::vector<Common::BeadSymbol> _completeSymbols;         // with the defaults filled in
};

// The empty palette needs its own text because 0 - 1 on an unsigned size wraps round to a huge
// number.
std::string LevelFileReader::PaletteRangeText() const {
    if (_paletteSize == 0) return "the palette is empty";
    return "palette indices run from 0 to " + std::to_string(_paletteSize - 1);
}

std::shared_ptr<Config::LevelConfig> LevelFileReader::Read(const Json& document) {
    std::size_t faultsBefore = _reader.FaultCount();
    if (!document.is_object()) {
        _reader.Fault("a level file holds one JSON object");
        return nullptr;
    }
    // The header goes first so that later faults carry the level's name, and the palette goes
    // before the legend so that InPalette knows its size.
    ReadHeader(document);
    std::vector<MaterialPtr> palette = ReadPalette(document);
    Legend levelLegend;
    if (const Json* legend = _reader.Optional(document, "legend", kObject))
        levelLegend = ReadLegend(*legend, -1);

    std::vector<LevelStage> stages;
    if (const Json* list = _reader.Required(document, "stages", AnArray("an array of stages"))) {
        // The order check needs every stage. If stage 1 of three had failed, stage 2 would stand
        // at position 1 of the vector, and faults would name the wrong stage and compare the wrong
        // boards.
        std::size_t faultsBeforeStages = _reader.FaultCount();
        for (std::size_t i = 0; i < list->size(); ++i)
            if (auto stage = ReadStage((*list)[i], static_cast<int>(i), levelLegend))
                stages.push_back(*stage);
        if (_reader.FaultCount() == faultsBeforeStages) CheckStageOrder(stages);
    }
    if (_reader.FaultCount() != faultsBefore) return nullptr;
    return std::make_shared<Config::LevelConfig>(_levelName, *_collection, std::move(palette),
                                                 std::move(stages), _settings, _completeSymbols);
}

void LevelFileReader::ReadHeader(const Json& document) {
    // Read before the key check below, so that faults about unknown keys are already reported
    // under the level's name.
    if (const Json* name = _reader.Required(document, "name", kString)) {
        _levelName = name->get<std::string>();
        _reader.InLevel(_levelName);
        if (_levelName.empty()) _reader.Fault("\"name\" must not be empty: it is the level's identity");
    }
    _reader.CheckKeys(document, {"name", "collection", "beadSettings", "palette", "legend", "stages"});
    if (const Json* collection = _reader.Required(document, "collection", kString)) {
        _collection = Common::ParseCollectionType(collection->get<std::string>());
        if (!_collection)
            _reader.Fault("unknown collection \"" + collection->get<std::string>() +
                          "\" (Fridge, Mannequin, HookHolder, Display, AssemblyDesk, TeaTable or Room)");
    }
    if (const Json* settings = _reader.Required(document, "beadSettings", kString)) {
        auto it = _beadsSettings.find(settings->get<std::string>());
        if (it == _beadsSettings.end())
            _reader.Fault("unknown bead settings \"" + settings->get<std::string>() +
                          "\" (see bead_settings.json)");
        else
            _settings = it->second;
    }
}

// A bad entry is reported but keeps its place, so that the indices used by legends and
// sub-palettes still mean the entries they were written for.
std::vector<MaterialPtr> LevelFileReader::ReadPalette(const Json& document) {
    std::vector<MaterialPtr> palette;
    const Json* list = _reader.Required(document, "palette", AnArray("an array of colours"));
    if (!list) return palette;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        std::string where = "palette entry " + std::to_string(i);
        // Added before the entry is checked, so even a bad entry has an element here. ReadSymbol
        // writes to this last element.
        _symbols.emplace_back();
        if (!entry.is_object() || !entry.contains("color") || !entry["color"].is_string() ||
            (entry.contains("name") && !entry["name"].is_string()) ||
            (entry.contains("symbol") && !entry["symbol"].is_string())) {
            _reader.Fault(where + " must be {\"name\": text, \"color\": \"#RRGGBB\"}, with an optional " +
                          "\"symbol\": text");
            // Holds the place: with entry 1 bad and left out, entry 2 would become index 1 and
            // good legend entries would be reported.
            palette.push_back(nullptr);
            continue;
        }
        _reader.CheckKeys(entry, {"name", "color", "symbol"}, -1, where);
        // The name is optional; the fourth entry without one is called "colour 3".
        std::string name = entry.value("name", "colour " + std::to_string(i));
        auto rgb = ParseHexColour(entry["color"].get<std::string>());
        if (!rgb) _reader.Fault(where + " (\"" + name + "\"): colour must be written #RRGGBB");
        if (entry.contains("symbol"))
            ReadSymbol(entry["symbol"].get<std::string>(), where + " (\"" + name + "\")");
        // White takes the place of a colour that could not be read, for which the fault is already
        // in the list.
        palette.push_back(MakeMaterial(name, Color::Hex(rgb.value_or(0xffffff))));
    }
    // From here on InPalette accepts indices. If the palette is missing, the early return leaves
    // the size at 0 and any index is refused.
    _paletteSize = palette.size();
    _completeSymbols = Common::CompleteBeadSymbols(_symbols);
    return palette;
}

// Works on the element ReadPalette has just added, so it must be called before the next entry is
// begun.
void LevelFileReader::ReadSymbol(const std::string& text, const std::string& where) {
    _symbols.back() = Common::ParseBeadSymbol(text);
    if (!_symbols.back())
        _reader.Fault(where + ": unknown symbol \"" + text + "\" (" + Common::BeadSymbolNamesText() + ")");
}

// Boxes of one stage are told apart by their symbols, so no two may share one.
void LevelFileReader::CheckSymbolsApart(const std::vector<int>& subPalette, int index) {
    // Visits each pair once: for [0, 2, 5] it compares 0 with 2, 0 with 5 and 2 with 5.
    for (std::size_t a = 0; a < subPalette.size(); ++a)
        for (std::size_t b = a + 1; b < subPalette.size(); ++b) {
            auto first = static_cast<std::size_t>(subPalette[a]),
                 second = static_cast<std::size_t>(subPalette[b]);
            // The same index twice is not a clash of symbols, and ReadSubPalette has already
            // reported it. The size tests guard the lookups into the symbol list.
            if (first == second || first >= _completeSymbols.size() || second >= _completeSymbols.size() ||
                _completeSymbols[first] != _completeSymbols[second])
                continue;
            _reader.Fault("palette indices " + std::to_string(first) + " and " + std::to_string(second) +
                              " both show the symbol \"" +
                              std::string(Common::BeadSymbolName(_completeSymbols[first])) +
                              "\"; give one of them a \"symbol\" of its own",
                          index);
        }
}

// Used for the level's legend, with -1 as the stage, and for a stage's own legend, with that
// stage's index.
LevelFileReader::Legend LevelFileReader::ReadLegend(const Json& legend, int stage) {
    Legend result;
    for (const auto& [key, value] : legend.items()) {
        std::string entry = "legend entry \"" + key + "\"";
        // The size counts bytes, so an accented letter in UTF-8 has at least two and is refused.
        // What remains is '!' to '~' without the dot.
        if (key.size() != 1 || key[0] == kEmptyCell || key[0] <= ' ' || key[0] > '~') {
            _reader.Fault(
                entry + ": keys are single visible ASCII characters other than '.', which is an empty cell",
                stage);
            continue;
        }
        // The type is tested first because reading a text as a number would throw. A value written
        // as 2.0 is not an integer and is refused too.
        if (!value.is_number_integer() || !InPalette(value.get<long long>())) {
            _reader.Fault(
                entry + " is " + BriefText(value) + ", not a palette index (" + PaletteRangeText() + ")",
                stage);
            // Keeps the key known, so ReadPixels counts its cells as unread instead of reporting
            // each one as missing from the legend.
            result[key[0]] = kReported;
            continue;
        }
        result[key[0]] = value.get<int>();
    }
    return result;
}

// Gives a stage only if reading it added no fault and left no cell unread. The parts are read one
// after another, so a bad flag does not hide a bad sub-palette.
std::optional<LevelStage> LevelFileReader::ReadStage(const Json& stage, int index,
                                                     const Legend& levelLegend) {
    if (!stage.is_object()) {
        _reader.Fault("a stage must be an object", index);
        return std::nullopt;
    }
    std::size_t faultsBefore = _reader.FaultCount();
    _reader.CheckKeys(
        stage, {"subPalette", "rows", "legend", "addToPreviousStage", "needsIroning", "skipStage"}, index);
    LevelStage::Flags flags;
    // Leaves the flag at its default when the key is absent or is not true or false.
    auto flag = [&](const char* key, bool& out) {
        if (const Json* v = _reader.Optional(stage, key, kTrueOrFalse, index)) out = v->get<bool>();
    };
    flag("addToPreviousStage", flags.addToPreviousStage);
    flag("needsIroning", flags.needsIroning);
    flag("skipStage", flags.skipStage);

    // A stage's own legend replaces the level's and is not merged with it: if the level defines
    // 'a' and 'b' and the stage defines only 'a', a 'b' in its rows is not in the legend.
    Legend legend = levelLegend;
    if (const Json* own = _reader.Optional(stage, "legend", kObject, index)) legend = ReadLegend(*own, index);
    std::vector<int> subPalette;
    if (const Json* list =
            _reader.Required(stage, "subPalette", AnArray("an array of palette indices"), index))
        subPalette = ReadSubPalette(*list, index);
    // Done before the rows are looked at, so a clash of symbols is reported even when the rows are
    // missing or too large.
    CheckSymbolsApart(subPalette, index);
    const Json* rows =
        _reader.Required(stage, "rows", AnArray("an array of text lines, top line first"), index);
    if (!rows) return std::nullopt;
    // Comes before ReadPixels, which allocates the board and narrows its sides to int; both are
    // bounded by then.
    if (!CheckBoardSize(*rows, index)) return std::nullopt;

    std::size_t faultsBeforePixels = _reader.FaultCount();
    int unreadCells = 0;
    ColorsMatrix pixels = ReadPixels(*rows, legend, index, unreadCells);
    // Cells already reported (here or through a bad legend entry) would only add misleading faults below.
    if (_reader.FaultCount() != faultsBeforePixels || unreadCells > 0) return std::nullopt;
    CheckOffered(pixels, subPalette, index);
    // A skipped stage may be empty, because nobody has to finish it.
    if (!flags.skipStage && pixels.GetNonEmptyCellsCount() == 0)
        _reader.Fault(
            "is played but holds no bead, so it could never be finished; give it beads or mark it skipStage",
            index);
    // Counts from the start of the stage, so faults in its keys, flags, legend or sub-palette also
    // hold it back, even when the pixels were read well.
    if (_reader.FaultCount() != faultsBefore) return std::nullopt;
    return LevelStage(std::move(subPalette), std::move(pixels), flags);
}

// Keeps the order of the file, and leaves out entries that are not palette indices after reporting
// them.
std::vector<int> LevelFileReader::ReadSubPalette(const Json& list, int index) {
    std::vector<int> subPalette;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& v = list[i];
        std::string entry = "sub-palette entry " + std::to_string(i);
        if (!v.is_number_integer() || !InPalette(v.get<long long>())) {
            _reader.Fault(
                entry + " is " + BriefText(v) + ", not a palette index (" + PaletteRangeText() + ")", index);
            continue;
        }
        int colour = v.get<int>();
        if (std::find(subPalette.begin(), subPalette.end(), colour) != subPalette.end())
            _reader.Fault(
                entry + " repeats palette index " + std::to_string(colour) + "; its box could never be right",
                index);
        // A repeated index is still added, so cells of that colour are found in the list; its
        // fault already prevents the stage from being returned.
        subPalette.push_back(colour);
    }
    return subPalette;
}

// Measures the widest line, not just the top one: lines of 3, 5 and 4 characters count as 5
// columns. Lines that are not text are passed over here and reported by ReadPixels.
bool LevelFileReader::CheckBoardSize(const Json& rows, int index) {
    constexpr std::size_t kMax = LevelStage::kMaxBoardSide;
    std::size_t columns = 0;
    for (const Json& line : rows)
        if (line.is_string()) columns = std::max(columns, line.get_ref<const std::string&>().size());
    if (rows.size() <= kMax && columns <= kMax) return true;
    _reader.Fault("is " + std::to_string(rows.size()) + " rows by " + std::to_string(columns) +
                      " columns; a board may have at most " + std::to_string(kMax) + " of each",
                  index);
    return false;
}

// Fills a matrix of palette indices from the text lines. Cells whose legend entry was already
// reported are counted in `unreadCells` without a new fault, so the caller must look at both that
// count and the fault count before using the result.
ColorsMatrix LevelFileReader::ReadPixels(const Json& rows, const Legend& legend, int index,
                                         int& unreadCells) {
    const int rowsCount = static_cast<int>(rows.size());
    // The top line sets the width; Json::size() of a string would be 1, so measure the text itself.
    const int columnsCount = rowsCount > 0 && rows[0].is_string()
                                 ? static_cast<int>(rows[0].get_ref<const std::string&>().size())
                                 : 0;
    ColorsMatrix pixels(rowsCount, columnsCount);
    for (int line = 0; line < rowsCount; ++line) {
        const int row = rowsCount - 1 - line;  // lines are written top first; row 0 is the bottom one
        if (!rows[line].is_string()) {
            _reader.Fault("this line must be a string of cells", index, row);
            continue;
        }
        const std::string& text = rows[line].get_ref<const std::string&>();
        // A line of the wrong length is still read as far as it overlaps the board, so bad
        // characters in it are reported in the same run.
        if (static_cast<int>(text.size()) != columnsCount)
            _reader.Fault("has " + std::to_string(text.size()) + " cells where the top line has " +
                              std::to_string(columnsCount),
                          index, row);
        // Stops at the shorter of the two widths: with a top line of 5 cells, a line of 7 is read
        // up to its fifth, since the matrix has no column beyond that.
        for (int column = 0; column < std::min(columnsCount, static_cast<int>(text.size())); ++column) {
            char ch = text[static_cast<std::size_t>(column)];
            // Set first, so that a cell which is empty, unknown or unread does not keep an
            // undefined value.
            pixels(row, column) = ColorsMatrix::Empty;
            if (ch == kEmptyCell) continue;
            // The cast is needed because char may be signed, and such a byte would then be
            // negative. The line ends here: a UTF-8 character takes several bytes, which would
            // each be reported, and the columns after it would be off.
            if (static_cast<unsigned char>(ch) >= 0x80) {
                _reader.Fault("holds a character that is not plain ASCII; cells are single legend characters",
                              index, row, column);
                break;
            }
            auto it = legend.find(ch);
            if (it == legend.end())
                _reader.Fault(std::string("'") + ch + "' is not in the legend", index, row, column);
            else if (it->second == kReported)
                ++unreadCells;
            else
                pixels(row, column) = it->second;
        }
    }
    return pixels;
}

// Requires each bead's colour to be in the stage's sub-palette, and reports each cell that fails.
// Rows run from the highest number down, so faults come in the order of the text lines.
void LevelFileReader::CheckOffered(const ColorsMatrix& pixels, const std::vector<int>& subPalette,
                                   int index) {
    for (int row = pixels.RowsCount() - 1; row >= 0; --row) {
        for (int column = 0; column < pixels.ColumnsCount(); ++column) {
            int colour = pixels(row, column);
            if (colour == ColorsMatrix::Empty) continue;
            if (std::find(subPalette.begin(), subPalette.end(), colour) == subPalette.end())
                _reader.Fault("palette index " + std::to_string(colour) +
                                  " is not in the stage's sub-palette " + ListText(subPalette) +
                                  ", so no box is right for it",
                              index, row, column);
        }
    }
}

// Follows the stages as they are played, keeping in `filledBy` the board built up so far. Skipped
// stages leave no trace, and each played stage either starts a new board or adds its beads to the
// current one.
void LevelFileReader::CheckStageOrder(const std::vector<LevelStage>& stages) {
    // The last stage that is played, not simply the one before: if stage 1 is skipped, stage 2
    // adds to the board of stage 0.
    int lastPlayed = -1;
    // Which stage's bead stands on each peg of the board in play, -1 for a free peg.
    Common::SerializableMatrix<int> filledBy;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        const LevelStage& stage = stages[static_cast<std::size_t>(i)];
        if (stage.SkipStage()) continue;
        // The first played stage has no board to add to, so it starts a new one even when it is
        // flagged as adding.
        bool adds = stage.AddToPreviousStage() && lastPlayed >= 0;
        if (adds) {
            const ColorsMatrix& board = stages[static_cast<std::size_t>(lastPlayed)].Pixels();
            if (board.RowsCount() != stage.Pixels().RowsCount() ||
                board.ColumnsCount() != stage.Pixels().ColumnsCount()) {
                _reader.Fault("adds to the board of stage " + std::to_string(lastPlayed) + " (" +
                                  SizeText(board) + ") but is " + SizeText(stage.Pixels()),
                              i);
                // The new board is made only in the other branch, so `filledBy` keeps the old size
                // and CheckPegsFree returns at once for this stage.
                adds = false;
            }
        } else {
            // A stage that does not add starts with all pegs free, whatever stood on the earlier
            // board.
            filledBy = Common::SerializableMatrix<int>(stage.Pixels().RowsCount(), stage.Pixels().ColumnsCount());
            for (int r = 0; r < filledBy.RowsCount(); ++r)
                for (int c = 0; c < filledBy.ColumnsCount(); ++c) filledBy(r, c) = -1;
        }
        CheckPegsFree(stage.Pixels(), i, adds, filledBy);
        lastPlayed = i;
    }
    // Reached with -1 when the list is empty or all its stages are skipped, and the message tells
    // the two apart.
    if (lastPlayed < 0)
        _reader.Fault(stages.empty() ? "has no stage, so it could never be finished"
                                     : "every stage is skipped, so the level could never be finished");
}

// A stage played onto an earlier stage's board may only use the pegs left free.
void LevelFileReader::CheckPegsFree(const ColorsMatrix& pixels, int index, bool checked,
                                    Common::SerializableMatrix<int>& filledBy) {
    // The sizes differ after a stage that did not fit its board, which CheckStageOrder has
    // reported; going on would index `filledBy` outside its bounds.
    if (filledBy.RowsCount() != pixels.RowsCount() || filledBy.ColumnsCount() != pixels.ColumnsCount()) return;
    for (int r = 0; r < pixels.RowsCount(); ++r)
        for (int c = 0; c < pixels.ColumnsCount(); ++c) {
            if (pixels(r, c) == ColorsMatrix::Empty) continue;
            // A taken peg keeps its first owner: if stages 0, 1 and 2 use the same peg, both later
            // ones are told about stage 0. Without `checked`, the beads are just recorded for the
            // stages to come.
            if (checked && filledBy(r, c) >= 0)
                _reader.Fault("a bead of stage " + std::to_string(filledBy(r, c)) +
                                  " already stands on this peg; two beads would stack on one peg",
                              index, r, c);
            else
                filledBy(r, c) = index;
        }
}

}  // namespace

std::shared_ptr<Config::LevelConfig> ReadLevelFile(const ContentReading::ContentDocument& document,
                                                   const BeadsSettingsByName& beadsSettings,
                                                   std::vector<ContentFault>& faults) {
    // A fresh reader for each file, so that palette, symbols and level name do not carry over from
    // one level to the next.
    return LevelFileReader(document.file, beadsSettings, faults).Read(document.json);
}

}  // namespace Pegloom::Levels
