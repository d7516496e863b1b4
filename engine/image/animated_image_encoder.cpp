/*
 * Builds an animated WebP by feeding whole pictures to libwebp's animation encoder. The
 * constructor sets up the encoder and one picture reused for all frames; it cannot return an
 * error, so a failed setup shows up later as a failure from AddFrame or Finish. AddFrame flips the
 * rows, imports them and adds them at a running timestamp. Finish closes the last frame's time,
 * assembles the file and gives up the encoder.
 */
#include "engine/image/animated_image_encoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Loom {

namespace {

bool Configure(WebPConfig& config, const AnimationSettings& settings) {
    // The defaults go in first, so the fields not set below hold valid values when the
    // configuration is validated.
    if (!WebPConfigInit(&config)) return false;
    config.lossless = settings.lossless ? 1 : 0;
    config.quality = std::clamp(settings.quality, 0.0f, 100.0f);
    config.method = std::clamp(settings.effort, 0, 6);
    return WebPValidateConfig(&config) != 0;
}

}  // namespace

// Owns the library's C objects, so they are released however the encoder's life ends, even after a
// half-finished setup.
struct AnimatedImageEncoder::Library {
    WebPAnimEncoder* encoder = nullptr;
    WebPPicture picture{};
    bool pictureReady = false;
    ~Library() {
        if (pictureReady) WebPPictureFree(&picture);
        if (encoder) WebPAnimEncoderDelete(encoder);
    }
};

AnimatedImageEncoder::AnimatedImageEncoder(int width, int height, AnimationSettings settings)
    : _library(std::make_unique<Library>()), _settings(settings), _width(width), _height(height) {
    WebPAnimEncoderOptions options;
    if (width <= 0 || height <= 0 || !WebPAnimEncoderOptionsInit(&options)) return;
    options.anim_params.loop_count = settings.loopCount;
    // Without mixing, each frame keeps the lossless or lossy mode its configuration asks for.
    options.allow_mixed = 0;
    _library->encoder = WebPAnimEncoderNew(width, height, &options);
    Library& lib = *_library;
    if (WebPPictureInit(&lib.picture)) {
        // Has to be set before WebPPictureAlloc, which uses it to choose between ARGB and YUV
        // buffers.
        lib.picture.use_argb = 1;
        lib.picture.width = width;
        lib.picture.height = height;
        lib.pictureReady = WebPPictureAlloc(&lib.picture) != 0;
    }
    _rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

AnimatedImageEncoder::~AnimatedImageEncoder() = default;

Status AnimatedImageEncoder::AddFrame(const Bitmap& image, int durationMs) {
    Library& lib = *_library;
    WebPConfig config;
    if (!Configure(config, _settings)) return Failed("the frame's compression settings are refused");
    if (!lib.encoder || !lib.pictureReady) return Failed("the animation encoder is not ready");
    if (image.Width() != _width || image.Height() != _height)
        return Failed("a frame of " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
                      " in an animation of " + std::to_string(_width) + "x" + std::to_string(_height));
    // Bitmaps keep the bottom row first; the picture is read top first.
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    // With a height of 3, y = 0 copies source row 2 and y = 2 copies source row 0.
    for (int y = 0; y < _height; ++y)
        std::memcpy(_rows.data() + static_cast<std::size_t>(y) * row,
                    image.Pixels().data() + static_cast<std::size_t>(_height - 1 - y) * row, row);
    if (!WebPPictureImportRGBA(&lib.picture, _rows.data(), static_cast<int>(row)))
        return Failed("a frame cannot be taken in");
    // The timestamp is the frame's start: durations of 100 and 50 put frames at 0 and 100, and
    // Finish closes the animation at 150.
    if (!WebPAnimEncoderAdd(lib.encoder, &lib.picture, _timestampMs, &config))
        return Failed(std::string("a frame cannot be encoded: ") + WebPAnimEncoderGetError(lib.encoder));
    // A zero or negative duration counts as 1 ms, so timestamps keep rising. A frame refused above
    // returns early and takes up no time.
    _timestampMs += std::max(1, durationMs);
    ++_frames;
    return {};
}

Result<std::vector<std::uint8_t>> AnimatedImageEncoder::Finish() {
    Library& lib = *_library;
    if (!lib.encoder) return Failed("the animation encoder is not ready");
    if (_frames == 0) return Failed("an animation needs a frame");
    // A last, empty frame closes the last real one's time.
    if (!WebPAnimEncoderAdd(lib.encoder, nullptr, _timestampMs, nullptr))
        return Failed(std::string("the animation cannot be closed: ") + WebPAnimEncoderGetError(lib.encoder));
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(lib.encoder, &data))
        return Failed(std::string("the animation cannot be assembled: ") +
                      WebPAnimEncoderGetError(lib.encoder));
    // The bytes are copied out first because WebPDataClear frees the library's buffer.
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(lib.encoder);
    // The null encoder is what makes later AddFrame and Finish calls fail as not ready.
    lib.encoder = nullptr;
    return bytes;
}

}  // namespace Loom
