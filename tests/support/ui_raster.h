#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace LoomTest {

// A tiny CPU painter of UI draw lists, for looking at layouts in tests: pixel-centre quad coverage,
// bilinear texture sampling, the quad effect, straight-alpha blending. Render-texture quads show a
// checker pattern (their pixels live with the renderer).
class UiRaster {
public:
    UiRaster(int width, int height, Loom::Color background);

    void Draw(const Loom::UiDrawList& list);
    // Screen pixels, origin at the lower left, as the UI sees them.
    Loom::Color At(int x, int y) const;
    bool WritePng(const std::string& path) const;
    // A texture as it is stored (an atlas, to look at the sprites), over a dark checker.
    static bool WriteTexturePng(const Loom::UiTexture& texture, const std::string& path);

private:
    void DrawQuad(const Loom::UiQuad& q);
    Loom::Color Sample(const Loom::UiQuad& q, float u, float v) const;

    int _width;
    int _height;
    std::vector<Loom::Color> _pixels;  // rows from the top
};

}  // namespace LoomTest
