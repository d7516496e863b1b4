/*
 * Shrinks RGBA8 pixels level by level on the CPU. Below feeds each finished level back into Half
 * until both sides are 1. Half averages whole 2x2 blocks when both sides are even, and otherwise
 * blends four texels using positions and weights worked out once per column and row by Taps.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <cmath>

namespace Loom {

namespace {
// Where a smaller level's texel centre falls among the larger level's texels: the lower one and the weight
// of the one after it.
struct Tap {
    // Both are the same texel at the far edge, so the blend never reads past the row or column.
    int first, second;
    float weight;
};

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        // The half offsets line up texel centres. From 5 to 2 the scale is 2.5: texel 0 falls at
        // 0.75, between 0 and 1 with weight 0.75, and texel 1 at 3.25, between 3 and 4 with weight
        // 0.25.
        float x = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        int first = std::clamp(static_cast<int>(std::floor(x)), 0, from - 1);
        float weight = std::clamp(x - static_cast<float>(first), 0.0f, 1.0f);
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1), weight};
    }
    return taps;
}

// Both sizes even: every sample falls midway between four texels, so whole numbers give the same bytes.
void AverageQuads(const std::uint8_t* from, int width, MipChain::Level& level) {
    // Expects level.pixels to be sized already. Each step of 8 bytes covers two source texels, and
    // the added 2 rounds to nearest: a sum of 10 gives 12 / 4 = 3.
    const auto stride = static_cast<std::size_t>(width) * 4;
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
        const std::uint8_t* row0 = from + static_cast<std::size_t>(2 * y) * stride;
        const std::uint8_t* row1 = row0 + stride;
        for (int x = 0; x < level.width * 8; x += 8)
            for (int c = 0; c < 4; ++c)
                *out++ = static_cast<std::uint8_t>(
                    (row0[x + c] + row0[x + 4 + c] + row1[x + c] + row1[x + 4 + c] + 2) / 4);
    }
}
}  // namespace

MipChain::Level MipChain::Half(const std::uint8_t* from, int width, int height) {
    Level level;
    // The floor of 1 lets a long strip go on shrinking: 8x1, 4x1, 2x1, 1x1.
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * 4);
    // A side of 1 counts as odd, so the quad path always has a second row and column to read.
    if (width % 2 == 0 && height % 2 == 0) {
        AverageQuads(from, width, level);
        return level;
    }
    const std::vector<Tap> xs = Taps(width, level.width), ys = Taps(height, level.height);
    const auto stride = static_cast<std::size_t>(width) * 4;
    std::uint8_t* out = level.pixels.data();
    for (const Tap& y : ys) {
        const std::uint8_t* row0 = from + static_cast<std::size_t>(y.first) * stride;
        const std::uint8_t* row1 = from + static_cast<std::size_t>(y.second) * stride;
        for (const Tap& x : xs) {
            const std::size_t a = static_cast<std::size_t>(x.first) * 4,
                              b = static_cast<std::size_t>(x.second) * 4;
            for (int c = 0; c < 4; ++c) {
                // Blends along both rows first, then between them; rounding happens once, at the
                // end.
                float top = row0[a + c] + (row0[b + c] - row0[a + c]) * x.weight;
                float bottom = row1[a + c] + (row1[b + c] - row1[a + c]) * x.weight;
                *out++ = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * y.weight));
            }
        }
    }
    return level;
}

// A 5x3 image gives 2x1 and then 1x1; a 1x1 image gives an empty list.
std::vector<MipChain::Level> MipChain::Below(const std::uint8_t* pixels, int width, int height) {
    std::vector<Level> levels;
    while (width > 1 || height > 1) {
        // Half is done reading this pointer before push_back can move the levels.
        const std::uint8_t* above = levels.empty() ? pixels : levels.back().pixels.data();
        levels.push_back(Half(above, width, height));
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace Loom
