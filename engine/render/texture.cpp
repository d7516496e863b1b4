/*
 * Builds RGBA byte images in memory, pixel by pixel or from a function of uv. Generate fills small
 * images on the calling thread and hands large ones to a background task, where Fill may split the
 * rows among several threads. The future in _filled joins the two sides: GetPixel, SetPixel and
 * the destructor wait on it, while the fill itself writes through Store, which must not wait.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace Loom {

namespace {
// 131072 pixels, so a 512 by 256 image is the smallest of its shape to go to the background, and
// there one thread fills it.
constexpr long kPixelsPerThread = 1 << 17;

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 255) {
    _id = NextId();
}

Texture::Texture(int width, int height, Unallocated)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
    _id = NextId();
}

Texture::~Texture() {
    // A background fill writes through a raw pointer to this texture, so the memory has to outlast
    // it.
    AwaitFill();
}

void Texture::SetPixel(int x, int y, Color c) {
    AwaitFill();
    Store(x, y, c);
}

void Texture::Store(int x, int y, Color c) {
    // Writes outside the image are dropped, whereas GetPixel clamps to the nearest edge texel.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    _pixels[i] = ToByte(c.r);
    _pixels[i + 1] = ToByte(c.g);
    _pixels[i + 2] = ToByte(c.b);
    _pixels[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    AwaitFill();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void Texture::Fill(Texture& t, const std::function<Color(float, float)>& f) {
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < t._width; ++x)
                t.Store(x, y, f((x + 0.5f) / t._width, (y + 0.5f) / t._height));
    };
    const long pixels = static_cast<long>(t._width) * t._height;
    // A 1024 by 1024 image asks for 8 threads, fewer on a machine with fewer cores.
    // hardware_concurrency may return 0, which the clamp lifts to 1.
    const int threads = static_cast<int>(std::clamp<long>(
        std::min<long>(pixels / kPixelsPerThread, std::thread::hardware_concurrency()), 1, 8));
    if (threads == 1) {
        rows(0, t._height);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads - 1));
    // Rounded up so that the bands cover every row: 10 rows on 4 threads give 3, 3, 3 and 1. The
    // min calls below cut the last bands short, down to empty ones.
    const int band = (t._height + threads - 1) / threads;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(rows, std::min(i * band, t._height), std::min((i + 1) * band, t._height));
    rows(0, std::min(band, t._height));
    for (std::thread& w : workers) w.join();
}

std::shared_ptr<Texture> Texture::Generate(int width, int height,
                                           const std::function<Color(float, float)>& f) {
    // Big procedural pictures (floors, papers) are a good part of start-up: they are filled by a few
    // threads in the background while the scene goes on being built. Small ones are not worth a thread.
    if (static_cast<long>(std::max(1, width)) * std::max(1, height) < kPixelsPerThread) {
        auto t = std::make_shared<Texture>(width, height);
        Fill(*t, f);
        return t;
    }
    // Its memory is cleared and first touched by the fill, not here.
    auto t = std::shared_ptr<Texture>(new Texture(width, height, Unallocated{}));
    const std::size_t bytes = static_cast<std::size_t>(t->_width) * t->_height * 4;
    // Raw on purpose: with a shared pointer the task could become the last owner, and the
    // destructor would then wait for the task from inside it.
    Texture* target = t.get();
    t->_filled = std::async(std::launch::async, [target, f, bytes] {
                     target->_pixels.assign(bytes, 255);
                     Fill(*target, f);
                 }).share();
    return t;
}

std::shared_ptr<Texture> Texture::SoftCircle(int size, float hardness) {
    // Kept below 1 because 1 - hardness is a divisor. At hardness 0.5, a point three quarters of
    // the way to the rim gets t = 0.5 and alpha 0.5.
    hardness = std::clamp(hardness, 0.0f, 0.99f);
    return Generate(size, size, [hardness](float u, float v) {
        float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
        float t = std::clamp((1 - d) / (1 - hardness), 0.0f, 1.0f);
        return Color{1, 1, 1, t * t * (3 - 2 * t)};
    });
}

}  // namespace Loom
