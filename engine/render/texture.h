#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

// An RGBA image for sprites and particles, made in code. Row 0 is the bottom row (uv v = 0).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }
    const std::vector<std::uint8_t>& Pixels() const {
        AwaitFill();
        return _pixels;
    }

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void MarkChanged() { ++_version; }

    // Fills every texel from a function of its centre's uv in [0, 1]. A big texture is filled by a few
    // threads at once, so `f` must be safe to call concurrently (a pure function of u and v). It is filled
    // in the background while the caller goes on building: `f` is copied, and must hold (capture by value)
    // whatever it reads. The first look at the pixels waits for the fill.
    static std::shared_ptr<Texture> Generate(int width, int height,
                                             const std::function<Color(float u, float v)>& f);
    // White with an alpha that falls smoothly from the centre to the rim: steam puffs, glows.
    static std::shared_ptr<Texture> SoftCircle(int size, float hardness = 0.0f);

private:
    struct Unallocated {};
    Texture(int width, int height, Unallocated);
    void AwaitFill() const {
        if (_filled.valid()) _filled.wait();
    }
    void Store(int x, int y, Color c);  // SetPixel without waiting: the fill itself writes through it
    static void Fill(Texture& t, const std::function<Color(float u, float v)>& f);

    int _width, _height;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    std::vector<std::uint8_t> _pixels;
    std::shared_future<void> _filled;  // empty unless a background fill was started
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Loom
