#include "levels/level_config.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Pegloom::Levels::Config {

namespace {

// Unicode white space as a trim of text understands it, encoded in UTF-8 (ASCII controls and space, next
// line, no-break space, ogham space, the typographic spaces, line and paragraph separators, narrow no-break,
// mathematical and ideographic spaces).
bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Length of the UTF-8 sequence starting with `lead` (1 for anything that is not a lead byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::uint32_t CodePoint(const std::string& s, std::size_t at, std::size_t length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    switch (length) {
        case 2:
            return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        case 3:
            return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        case 4:
            return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
                   (byte(3) & 0x3Fu);
        default:
            return byte(0);
    }
}

std::string TrimWhiteSpace(const std::string& s) {
    std::size_t first = 0;
    while (first < s.size()) {
        std::size_t n = SequenceLength(static_cast<unsigned char>(s[first]));
        if (first + n > s.size() || !IsWhiteSpace(CodePoint(s, first, n))) break;
        first += n;
    }
    std::size_t end = s.size();
    while (end > first) {
        std::size_t start = end - 1;
        while (start > first && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        std::size_t n = end - start;
        if (n != SequenceLength(static_cast<unsigned char>(s[start])) ||
            !IsWhiteSpace(CodePoint(s, start, n)))
            break;
        end = start;
    }
    return s.substr(first, end - first);
}

}  // namespace

LevelConfig::LevelConfig(std::string levelName, Common::CollectionType collection,
                         std::vector<MaterialPtr> palette, std::vector<LevelStage> levelStages,
                         std::shared_ptr<const Config::LevelBeadsSettings> levelBeadsSettings,
                         std::vector<Common::BeadSymbol> symbols)
    : _collection(collection),
      _levelName(std::move(levelName)),
      _palette(std::move(palette)),
      _levelStages(std::move(levelStages)),
      _levelBeadsSettings(std::move(levelBeadsSettings)) {
    std::vector<std::optional<Common::BeadSymbol>> assigned(symbols.begin(), symbols.end());
    assigned.resize(_palette.size());
    _symbols = Common::CompleteBeadSymbols(assigned);
}

std::string LevelConfig::GetHumanReadableLevelName() const {
    std::string spaced;
    spaced.reserve(_levelName.size() * 2);
    // Byte-wise on purpose: only the Latin capitals get a space, never a byte of a multi-byte letter.
    for (char ch : _levelName) {
        if (ch >= 'A' && ch <= 'Z') spaced += ' ';
        spaced += ch;
    }
    return TrimWhiteSpace(spaced);
}

}  // namespace Pegloom::Levels::Config
