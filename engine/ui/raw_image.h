#pragma once
#include <memory>

#include "engine/screen/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture.h"

namespace Loom {

class RenderTexture;

// A whole texture over the rectangle: a CPU texture, or what a camera rendered into a render texture.
class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    const std::shared_ptr<UiTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<UiTexture> t) {
        _texture = std::move(t);
        _renderTexture.reset();
    }
    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return _renderTexture; }
    void SetRenderTexture(std::shared_ptr<RenderTexture> t) {
        _renderTexture = std::move(t);
        _texture.reset();
    }
    // The part of the texture shown, in texture coordinates from its top left.
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect r) { _uvRect = r; }

    void Populate(UiDrawContext& context) override;

private:
    std::shared_ptr<UiTexture> _texture;
    std::shared_ptr<RenderTexture> _renderTexture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Loom
