#pragma once
// Text checks shared by the reader and the writer, so that anything written reads back.
#include <string_view>

namespace Loom::Nrbf {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view s);
// The invariant-culture text .NET writes for a decimal: an optional minus, digits, an optional fraction.
bool IsDecimalText(std::string_view s);

}  // namespace Loom::Nrbf
