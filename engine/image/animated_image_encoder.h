#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/bitmap.h"

namespace Loom {

struct AnimationSettings {
    int loopCount = 0;     // 0: for ever
    bool lossless = true;  // flat-coloured drawings come out both exact and small
    float quality = 80;    // 0-100: how hard a lossless frame is squeezed, or a lossy one's quality
    int effort = 4;        // 0 (fast) to 6 (smallest)
};

// An animated WebP image built one frame at a time: each frame is a whole picture the size of the
// animation, shown for its own time; what stays the same between frames costs almost nothing. Desktop
// only: the web build has no WebP library, so nothing there may call this.
class AnimatedImageEncoder {
public:
    AnimatedImageEncoder(int width, int height, AnimationSettings settings = {});
    ~AnimatedImageEncoder();
    AnimatedImageEncoder(const AnimatedImageEncoder&) = delete;
    AnimatedImageEncoder& operator=(const AnimatedImageEncoder&) = delete;

    int FrameCount() const { return _frames; }

    // The picture shown for `durationMs` milliseconds after the frames added before it.
    Status AddFrame(const Bitmap& image, int durationMs);
    // The file's bytes; the encoder takes no frame after this.
    Result<std::vector<std::uint8_t>> Finish();

private:
    struct Library;
    std::unique_ptr<Library> _library;
    AnimationSettings _settings;
    int _width, _height;
    int _timestampMs = 0;
    int _frames = 0;
    std::vector<std::uint8_t> _rows;  // a frame's rows top first, as the library reads them
};

}  // namespace Loom
