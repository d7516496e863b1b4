#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Loom {

class RenderTexture;
class UiTexture;
struct RenderStats;
struct UiDrawList;
struct UiQuad;

// Draws the UI's quads over whatever framebuffer is bound: screen pixels with the origin at the lower
// left, no depth, premultiplied alpha blending. CPU textures are uploaded premultiplied, cached by id and
// uploaded again when their version moves on; render textures come from the renderer. Needs the GL
// context current for every call.
class GlUiPass {
public:
    // The colour texture a render texture was drawn into, or 0 when it has none yet.
    using RenderTextureColor = std::function<unsigned(const RenderTexture&)>;

    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Takes over `program` (linked from the UI shaders); `white` stands in for untextured quads.
    bool Init(unsigned program, unsigned white, RenderTextureColor renderTextureColor, std::string* error);
    void Draw(const UiDrawList& list, int width, int height, RenderStats& stats);
    // Frees the copies of textures no quad has used for a while (a texture is gone or replaced).
    void Collect();

private:
    struct Cached {
        unsigned id = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    unsigned TextureOf(const UiQuad& quad);
    unsigned Upload(const UiTexture& texture);
    void WriteVertices(const UiQuad& quad, float* out) const;
    void EnsureIndices(std::size_t quads);

    unsigned _program = 0;
    int _screenSizeLocation = -1;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vertexBytes = 0;
    std::size_t _indexQuads = 0;
    unsigned _white = 0;
    RenderTextureColor _renderTextureColor;
    std::unordered_map<std::uint64_t, Cached> _textures;
    std::uint64_t _draws = 0;
    // Scratch kept between frames, so a steady frame allocates nothing.
    std::vector<float> _vertices;
    std::vector<unsigned> _quadTextures;
    std::vector<std::uint8_t> _premultiplied;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Loom
