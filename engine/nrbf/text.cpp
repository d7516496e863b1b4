/*
 * Checks raw text without changing or copying it. The two functions are independent: one decodes
 * UTF-8 a sequence at a time, the other walks a decimal from left to right, and both reject at the
 * first thing that does not fit.
 */
#include "engine/nrbf/text.h"

#include <cstddef>
#include <cstdint>

namespace Loom::Nrbf {

bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        std::uint8_t b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        std::size_t n;
        std::uint32_t cp;
        if ((b & 0xE0) == 0xC0) {
            n = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        // Comparing with the bytes left keeps the loop below from reading past the end when a
        // sequence is cut short.
        if (static_cast<std::size_t>(end - p) < n) return false;
        for (std::size_t i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // The smallest code point allowed for each length catches overlong forms: C0 80 decodes to
        // 0, below the 0x80 that two bytes require.
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += n;
    }
    return true;
}

bool IsDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    // At least one digit is required on each side of the point, so "-", ".5" and "5." all fail
    // while "-12.50" passes.
    if (digits == 0) return false;
    if (i == s.size()) return true;
    if (s[i++] != '.') return false;
    digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    return digits > 0 && i == s.size();
}

}  // namespace Loom::Nrbf
