#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Loom {

// One piece of a label's text after the markup has been read.
struct RichItem {
    enum class Kind { Char, Sprite, Newline };
    Kind kind = Kind::Char;
    char32_t c = 0;
    std::string spriteName;  // Sprite: the name in the label's sprite atlas
    int spriteIndex = 0;
};

// Reads UTF-8 text with inline sprite tags, <sprite="NAME" index=N> (index optional, 0 by default).
// Anything that is not a well-formed sprite tag is plain text, and broken UTF-8 reads as U+FFFD, so no
// input can make the reader run past the text.
class RichText {
public:
    static void Parse(std::string_view text, std::vector<RichItem>& out);

private:
    static bool ParseSpriteTag(std::string_view text, std::size_t& pos, RichItem& out);
    static char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
};

}  // namespace Loom
