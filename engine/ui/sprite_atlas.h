#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/shelf_packer.h"
#include "engine/ui/sprite.h"

namespace Loom {

class SpritePainter;

// Named sprites packed into one texture. A name holds one or more frames, so rich-text tags such as
// <sprite="icon_star" index=0> find the frame by name and index.
class SpriteAtlas {
public:
    explicit SpriteAtlas(int width = 1024, int height = 1024);

    // Copies the painted picture in as the next frame of `name`; an empty sprite when it does not fit.
    // Pointers from Find stay valid until more frames are added under the same name.
    Sprite Add(const std::string& name, const SpritePainter& picture, SpriteBorder border = {});
    const Sprite* Find(std::string_view name, int index = 0) const;
    std::size_t FrameCount(std::string_view name) const;
    const std::shared_ptr<UiTexture>& Texture() const { return _texture; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::shared_ptr<UiTexture> _texture;
    ShelfPacker _packer;
    std::unordered_map<std::string, std::vector<Sprite>, NameHash, std::equal_to<>> _sprites;
};

}  // namespace Loom
