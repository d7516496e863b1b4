/*
 * Turns a list of UI quads into batched GL draws over the bound framebuffer. Draw first writes
 * four vertices per quad into a CPU array and resolves each quad to a GL texture name, uploading
 * CPU textures that are new or changed. It then sends the vertices in one buffer and issues one
 * indexed draw per run of neighbouring quads with the same texture. Init must succeed before
 * drawing. A counter raised by each Draw stamps the cached textures, and Collect compares against
 * it to drop stale ones.
 */
#include "engine/render/gl_ui_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/gl_renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/vertex_attributes.h"
#include "engine/ui/ui_draw_list.h"

namespace Loom {

namespace {
// Position 2, uv 2, tint 4, effect 3, effect colour 3.
constexpr std::size_t kVertexFloats = 14;
constexpr std::size_t kQuadFloats = kVertexFloats * 4;
// A copy nobody has drawn for this many UI draws (about ten seconds at 60 frames a second) is dropped.
constexpr std::uint64_t kUnusedDraws = 600;

// The mode travels as a vertex attribute, so it must be a float. All four corners of a quad carry
// the same value, so interpolation leaves it unchanged.
float ModeValue(UiColorMode mode) {
    switch (mode) {
        case UiColorMode::Multiply:
            return 0;
        case UiColorMode::Fill:
            return 1;
        case UiColorMode::Add:
            return 2;
    }
    return 0;
}
}  // namespace

// Needs the GL context current. GL ignores the name 0 in these deletes, so a pass that was never
// initialised can be destroyed too. The white texture is not deleted here.
GlUiPass::~GlUiPass() {
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
    if (_program) glDeleteProgram(_program);
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
}

bool GlUiPass::Init(unsigned program, unsigned white, RenderTextureColor renderTextureColor,
                    std::string* error) {
    // Stored before anything can fail, so the destructor deletes the program even when Init
    // returns false.
    _program = program;
    _white = white;
    _renderTextureColor = std::move(renderTextureColor);
    _screenSizeLocation = glGetUniformLocation(program, "uScreenSize");
    glUseProgram(program);
    // glUniform1i acts on the program in use, hence glUseProgram first. Unit 0 matches the
    // glActiveTexture call in Draw.
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array object records this binding, so it must be bound first; later, binding _vao
    // alone brings the index buffer back. The GL_ARRAY_BUFFER binding is not part of that state,
    // which is why Draw binds _vbo again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    PointVertexAttributes({{Shaders::kPosition, 2, 0},
                           {Shaders::kUv, 2, 2},
                           {Shaders::kColor, 4, 4},
                           {Shaders::kEffect, 3, 8},
                           {Shaders::kEffectColor, 3, 11}},
                          kVertexFloats);
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error while setting up the UI pass";
        return false;
    }
    return true;
}

unsigned GlUiPass::Upload(const UiTexture& texture) {
    Cached& slot = _textures[texture.Id()];
    slot.lastUsed = _draws;
    // The id is tested as well because a new slot starts at version 0, which could equal the
    // texture's own version.
    if (slot.id && slot.version == texture.Version()) return slot.id;
    // Premultiplied, so that filtering between a glyph's edge and its transparent neighbours blends
    // colour by coverage instead of pulling in the neighbours' (meaningless) colour.
    const auto& src = texture.Pixels();
    _premultiplied.resize(src.size());
    for (std::size_t i = 0; i < src.size(); i += 4) {
        unsigned a = src[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        for (std::size_t k = 0; k < 3; ++k)
            _premultiplied[i + k] = static_cast<std::uint8_t>((src[i + k] * a + 127) / 255);
        _premultiplied[i + 3] = static_cast<std::uint8_t>(a);
    }
    // Read before glGenTextures fills in the id; a new texture has no storage yet and must take
    // the glTexImage2D path.
    bool fresh = slot.id == 0;
    if (fresh) glGenTextures(1, &slot.id);
    glBindTexture(GL_TEXTURE_2D, slot.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh || slot.width != texture.Width() || slot.height != texture.Height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, _premultiplied.data());
        // GL's default minifying filter expects mipmaps; with only level 0 present the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        _premultiplied.data());
    }
    slot.version = texture.Version();
    slot.width = texture.Width();
    slot.height = texture.Height();
    return slot.id;
}

// A render texture wins over a CPU texture. A result of 0 means there is nothing to show yet, and
// Draw skips the quad.
unsigned GlUiPass::TextureOf(const UiQuad& q) {
    if (q.renderTexture) return _renderTextureColor ? _renderTextureColor(*q.renderTexture) : 0;
    if (q.texture) return Upload(*q.texture);
    return _white;
}

void GlUiPass::WriteVertices(const UiQuad& q, float* out) const {
    Vec2 tl = q.uvTopLeft, br = q.uvBottomRight;
    // UI textures are stored from the top row and uploaded so; what a camera rendered has its bottom row
    // first.
    if (q.renderTexture) {
        tl.y = 1 - tl.y;
        br.y = 1 - br.y;
    }
    // Bottom left, bottom right, top left, top right, the order EnsureIndices relies on. Screen y
    // grows upwards, so the lower corners take the bottom v.
    const float corners[4][4] = {{q.min.x, q.min.y, tl.x, br.y},
                                 {q.max.x, q.min.y, br.x, br.y},
                                 {q.min.x, q.max.y, tl.x, tl.y},
                                 {q.max.x, q.max.y, br.x, tl.y}};
    const UiEffectParams& e = q.effect;
    for (const auto& c : corners) {
        const float v[kVertexFloats] = {c[0],
                                        c[1],
                                        c[2],
                                        c[3],
                                        q.color.r,
                                        q.color.g,
                                        q.color.b,
                                        q.color.a,
                                        e.grey,
                                        ModeValue(e.colorMode),
                                        e.colorFactor,
                                        e.effectColor.r,
                                        e.effectColor.g,
                                        e.effectColor.b};
        out = std::copy(v, v + kVertexFloats, out);
    }
}

// Index data depends only on the quad's position in the list, so it is rebuilt only on growth, at
// least doubling: 101 quads after 100 make room for 200. Quad 2 gets 8, 9, 10 and 10, 9, 11. The
// caller must have _vao bound, as the upload goes to its index buffer.
void GlUiPass::EnsureIndices(std::size_t quads) {
    if (quads <= _indexQuads) return;
    _indexQuads = std::max(quads, _indexQuads * 2);
    _indices.resize(_indexQuads * 6);
    for (std::size_t i = 0; i < _indexQuads; ++i) {
        auto b = static_cast<std::uint32_t>(i * 4);
        const std::uint32_t quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STATIC_DRAW);
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, RenderStats& stats) {
    // Counted even for an empty list, so unused textures keep ageing while no UI is shown.
    ++_draws;
    const std::size_t n = list.quads.size();
    if (n == 0 || !_program) return;
    _vertices.resize(n * kQuadFloats);
    _quadTextures.resize(n);
    // Textures are resolved before the draw loop because an upload changes the texture binding.
    for (std::size_t i = 0; i < n; ++i) {
        WriteVertices(list.quads[i], &_vertices[i * kQuadFloats]);
        _quadTextures[i] = TextureOf(list.quads[i]);
    }

    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    std::size_t bytes = _vertices.size() * sizeof(float);
    // Orphaned each frame so the driver need not wait for the last frame's draws.
    _vertexBytes = std::max(bytes, _vertexBytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    EnsureIndices(n);

    glUseProgram(_program);
    glUniform2f(_screenSizeLocation, static_cast<float>(width), static_cast<float>(height));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colour is already multiplied by alpha, so it is added with factor one.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // One draw per run of quads on the same texture, in the list's order (canvases back to front).
    for (std::size_t first = 0; first < n;) {
        // Only neighbours are merged, since reordering would change what overlaps what. Textures
        // 5, 5, 7, 5 make three draws, the last starting at quad 3, byte 72 of the index buffer.
        std::size_t end = first + 1;
        while (end < n && _quadTextures[end] == _quadTextures[first]) ++end;
        if (unsigned texture = _quadTextures[first]) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
            ++stats.uiDrawCalls;
            stats.uiQuads += static_cast<int>(end - first);
        }
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The depth mask also governs glClear, so leaving it off would stop later depth clears.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlUiPass::Collect() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A texture last used at draw 100 survives through draw 700 and goes at 701. If it is
        // needed again, Upload finds an empty slot and creates it anew.
        if (it->second.lastUsed + kUnusedDraws < _draws) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Loom
