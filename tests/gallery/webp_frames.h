/*
 * Decodes with libwebp's animation decoder, which merges each partial update into a full canvas,
 * and copies every canvas into a Bitmap with its rows flipped. Callers check ok before they trust
 * the frames.
 */
#pragma once
// Reads an animated WebP back into its frames, as a viewer shows them.
#include <webp/demux.h>

#include <cstdint>
#include <vector>

#include "engine/render/bitmap.h"

namespace LoomTest {

struct DecodedAnimation {
    // Stays false when the data cannot be opened, and turns false again if a frame fails midway;
    // frames then holds those decoded before it.
    bool ok = false;
    int width = 0, height = 0;
    std::vector<Loom::Bitmap> frames;  // whole canvases, bottom row first as bitmaps keep them
    std::vector<int> timestampsMs;     // when each frame ends
};

inline DecodedAnimation DecodeWebP(const std::vector<std::uint8_t>& bytes) {
    DecodedAnimation out;
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return out;
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return out;
    WebPAnimInfo info;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        out.ok = true;
        out.width = static_cast<int>(info.canvas_width);
        out.height = static_cast<int>(info.canvas_height);
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            std::uint8_t* rgba = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
                out.ok = false;
                break;
            }
            // The decoder owns the rgba buffer and reuses it on the next call, so the pixels are
            // copied out at once.
            Loom::Bitmap frame(out.width, out.height);
            std::size_t row = static_cast<std::size_t>(out.width) * 4;
            // WebP rows run from the top down: in a canvas 4 high, row 0 lands in row 3.
            for (int y = 0; y < out.height; ++y)
                std::copy(
                    rgba + static_cast<std::size_t>(y) * row, rgba + static_cast<std::size_t>(y + 1) * row,
                    frame.Pixels().begin() +
                        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(out.height - 1 - y) * row));
            out.frames.push_back(std::move(frame));
            out.timestampsMs.push_back(timestamp);
        }
    }
    WebPAnimDecoderDelete(decoder);
    return out;
}

}  // namespace LoomTest
