/*
 * Copies painted pictures into free spots of one shared texture and files each as the next frame
 * under its name. The packer gets the same size as the texture, so every spot it grants lies
 * inside the pixel buffer.
 */
#include "engine/ui/sprite_atlas.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/ui/sprite_painter.h"

namespace Loom {

SpriteAtlas::SpriteAtlas(int width, int height)
    : _texture(std::make_shared<UiTexture>(width, height)), _packer(width, height) {}

Sprite SpriteAtlas::Add(const std::string& name, const SpritePainter& picture, SpriteBorder border) {
    // Two pixels of gap so bilinear sampling at a sprite's edge never reads its neighbour.
    ShelfPacker::Spot spot = _packer.Place(picture.Width(), picture.Height(), 2);
    if (!spot.ok) {
        LogLine("sprite atlas full: no room for " + name);
        return {};
    }
    const auto& src = picture.Pixels();
    std::uint8_t* dst = _texture->Data();
    auto rowBytes = static_cast<std::size_t>(picture.Width()) * 4;
    // Rows are copied one by one because the atlas is usually wider than the picture. At four
    // bytes a pixel, spot (2, 2) in a 1024-wide atlas starts at byte (2 * 1024 + 2) * 4 = 8200.
    for (int row = 0; row < picture.Height(); ++row) {
        std::memcpy(dst + (static_cast<std::size_t>(spot.y + row) * _texture->Width() + spot.x) * 4,
                    src.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    _texture->Touch();
    Sprite s{_texture, spot.x, spot.y, picture.Width(), picture.Height(), border};
    _sprites[name].push_back(s);
    return s;
}

const Sprite* SpriteAtlas::Find(std::string_view name, int index) const {
    auto it = _sprites.find(name);
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (it == _sprites.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<std::size_t>(index)];
}

std::size_t SpriteAtlas::FrameCount(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? 0 : it->second.size();
}

}  // namespace Loom
