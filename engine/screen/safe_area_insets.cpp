/*
 * Reads a comma-separated list of edges into insets, all or nothing. Parse cuts off one item at a
 * time, and ParseOne writes it into the shared result, marking the edge in a bit mask that both
 * carry through the loop. The first bad item ends the work with nullopt, leaving a message if the
 * caller gave a place for one.
 */
#include "engine/screen/safe_area_insets.h"

#include <charconv>
#include <cmath>

namespace Loom {

namespace {
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ParseOne(std::string_view item, SafeAreaInsets& out, unsigned& seen, std::string* error) {
    std::size_t eq = item.find('=');
    if (eq == std::string_view::npos)
        return Fail(error, "expected EDGE=PIXELS, got \"" + std::string(item) + "\"");
    std::string_view edge = item.substr(0, eq), number = item.substr(eq + 1);
    static constexpr std::string_view kEdges[] = {"top", "bottom", "left", "right"};
    // Same order as kEdges: one index picks the name, the field and the bit in seen.
    float* fields[] = {&out.top, &out.bottom, &out.left, &out.right};
    for (unsigned i = 0; i < 4; ++i) {
        if (edge != kEdges[i]) continue;
        if (seen & (1u << i)) return Fail(error, "edge \"" + std::string(edge) + "\" given twice");
        seen |= 1u << i;
        // from_chars for float is missing from libc++ 13, so read whole pixels.
        long value = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must use up all its characters, so "80px" is refused although its digits
        // parse.
        if (ec != std::errc() || end != number.data() + number.size() || number.empty() || value < 0 ||
            value > 100000)
            return Fail(error,
                        "\"" + std::string(number) + "\" is not a pixel count for " + std::string(edge));
        *fields[i] = static_cast<float>(value);
        return true;
    }
    return Fail(error, "unknown edge \"" + std::string(edge) + "\" (top, bottom, left or right)");
}
}  // namespace

std::optional<SafeAreaInsets> SafeAreaInsets::Parse(std::string_view text, std::string* error) {
    SafeAreaInsets out;
    unsigned seen = 0;
    if (text.empty()) {
        Fail(error, "no edges given");
        return std::nullopt;
    }
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        if (!ParseOne(text.substr(0, comma), out, seen, error)) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // Without this check "top=80," would leave the loop and be accepted.
        if (text.empty()) {
            Fail(error, "trailing comma");
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace Loom
