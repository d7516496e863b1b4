#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Loom {

// Pixels cut from each edge of the screen by notches and rounded corners.
struct SafeAreaInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
    bool Empty() const { return top == 0 && bottom == 0 && left == 0 && right == 0; }

    // "top=80,bottom=40": any of top, bottom, left, right, each at most once, non-negative pixels.
    static std::optional<SafeAreaInsets> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace Loom
