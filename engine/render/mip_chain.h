#pragma once
#include <cstdint>
#include <vector>

namespace Loom {

// The smaller levels of an RGBA8 texture, made on the CPU. A software GL makes them by drawing each level
// from the one above, which cost the first frame a good tenth of a second for one big floor; a plain loop
// over the bytes does the same filtering in a few milliseconds.
class MipChain {
public:
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
    };

    // Every level below `width` x `height` down to 1x1, each half the one above (rounded down), as GL sizes
    // them.
    static std::vector<Level> Below(const std::uint8_t* pixels, int width, int height);
    // One level down: each texel a bilinear sample of `from` at its centre, edges clamped, as a linear
    // blit to the smaller size samples it (an even size averages 2x2 texels).
    static Level Half(const std::uint8_t* from, int width, int height);
};

}  // namespace Loom
