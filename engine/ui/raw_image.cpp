/*
 * Draws the chosen part of one texture over the component's rectangle as a single quad; without a
 * RectTransform it adds nothing, and whichever texture pointer is unset goes along as null.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/render_texture.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace Loom {

void RawImage::Populate(UiDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt) return;
    Vec2 uvTL{_uvRect.x, _uvRect.y};
    Vec2 uvBR{_uvRect.x + _uvRect.width, _uvRect.y + _uvRect.height};
    ctx.AddQuad(transform().LocalToWorld(), rt->GetRect(), uvTL, uvBR, DrawColor(), _texture.get(),
                _renderTexture.get());
}

}  // namespace Loom
