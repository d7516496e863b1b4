/*
 * Splits label text into characters, line breaks and sprite references in one forward pass. Parse
 * tries a tag at each '<' and otherwise decodes one code point; every step consumes at least one
 * byte, so the loop ends on malformed input too.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace Loom {

namespace {
void SkipSpaces(std::string_view t, std::size_t& p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
}
// Moves p only on a match. Near the end substr returns a shorter piece, which compares unequal; p
// must not exceed the text size.
bool Eat(std::string_view t, std::size_t& p, std::string_view word) {
    if (t.substr(p, word.size()) != word) return false;
    p += word.size();
    return true;
}
}  // namespace

void RichText::Parse(std::string_view text, std::vector<RichItem>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            // The tag is tried on a copy of the position, so after a failure the '<' is still
            // there to be read as a plain character.
            std::size_t p = pos;
            RichItem sprite;
            if (ParseSpriteTag(text, p, sprite)) {
                out.push_back(std::move(sprite));
                pos = p;
                continue;
            }
        }
        if (text[pos] == '\n') {
            out.push_back({RichItem::Kind::Newline, U'\n', {}, 0});
            ++pos;
            continue;
        }
        if (text[pos] == '\r') {  // a CRLF ends one line, not two
            ++pos;
            continue;
        }
        out.push_back({RichItem::Kind::Char, DecodeUtf8(text, pos), {}, 0});
    }
}

bool RichText::ParseSpriteTag(std::string_view t, std::size_t& p, RichItem& out) {
    if (!Eat(t, p, "<sprite")) return false;
    SkipSpaces(t, p);
    if (!Eat(t, p, "=")) return false;
    SkipSpaces(t, p);
    if (!Eat(t, p, "\"")) return false;
    std::size_t close = t.find('"', p);
    if (close == std::string_view::npos) return false;
    std::string_view name = t.substr(p, close - p);
    // Refusing these characters keeps an unclosed quote from swallowing later tags or lines up to
    // some distant quote.
    if (name.empty() || name.find_first_of("<>\n") != std::string_view::npos) return false;
    p = close + 1;
    int index = 0;
    SkipSpaces(t, p);
    if (Eat(t, p, "index")) {
        SkipSpaces(t, p);
        if (!Eat(t, p, "=")) return false;
        SkipSpaces(t, p);
        // Six digits at most keep the value within 999999; a seventh is left over, fails the '>'
        // check and turns the tag into text.
        std::size_t digits = p;
        long value = 0;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])) && p - digits < 6)
            value = value * 10 + (t[p++] - '0');
        if (p == digits) return false;
        index = static_cast<int>(value);
        SkipSpaces(t, p);
    }
    if (!Eat(t, p, ">")) return false;
    out = {RichItem::Kind::Sprite, 0, std::string(name), index};
    return true;
}

char32_t RichText::DecodeUtf8(std::string_view t, std::size_t& p) {
    auto b = static_cast<unsigned char>(t[p++]);
    if (b < 0x80) return b;
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F:
    // 0x2, then 0x82, then 0x20AC.
    char32_t c = b & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it is decoded afresh as the start of the next
        // character.
        if (p >= t.size() || (static_cast<unsigned char>(t[p]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(t[p++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

}  // namespace Loom
