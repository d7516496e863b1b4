/*
 * Draws queues of batched instances with OpenGL ES into an offscreen frame, render textures and a
 * shadow map. After Init, a frame runs BeginFrame, a DrawView per camera, DrawUi and EndFrame, and
 * then PresentTo or ReadFrame, which read the image EndFrame resolves. DrawView uploads the
 * instances, brings the shadow map up to date, binds its target and draws opaque batches before
 * transparent ones. Meshes and textures are uploaded on first use, again when their version
 * changes, and dropped by Collect once their owner is gone. All of it needs the GL context to be
 * current.
 */
#include "engine/render/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/gl_ui_pass.h"
#include "engine/render/material.h"
#include "engine/render/merged_instances.h"
#include "engine/render/mesh.h"
#include "engine/render/mip_chain.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_attributes.h"

namespace Loom {

namespace {

// 3 + 3 + 2 + 3 + 3 floats. The order in which MeshFor writes a vertex and the attribute offsets
// it declares (0, 3, 6, 8, 11) must both follow this layout.
constexpr GLsizei kVertexFloats = 14;  // position, normal, uv, morph position, morph normal
// BindInstances reads an instance as six vec4s in a row: four model columns, colour, params.
// Reordering the struct's fields means changing the locations there too.
constexpr GLsizei kInstanceStride = sizeof(InstanceData);

// `defines` go in after the source's first line, its #version.
GLuint Compile(GLenum type, const char* source, const char* defines, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* rest = std::strchr(source, '\n');
    rest = rest ? rest + 1 : source;
    const char* parts[3] = {source, defines, rest};
    // The first length ends the first piece just after the #version line, which GLSL wants ahead
    // of everything else; -1 marks the other two as null-terminated. A source without a newline
    // gives length 0, so the defines come first and the whole source follows.
    const GLint lengths[3] = {static_cast<GLint>(rest - source), -1, -1};
    glShaderSource(s, 3, parts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader did not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 on failure, with everything it created deleted again and the log in error if one was
// given. The defines reach the fragment shader only.
GLuint Link(const char* vs, const char* fs, std::string* error, const char* fragmentDefines = "") {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, "", error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, fragmentDefines, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here; GL frees it together with
    // the program, so nobody has to keep track of the shaders.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("program did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void SetColorRgb(GLint location, Color c, float scale = 1) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

// One compiled variant of the surface shader with its uniform locations. Uniform values belong to
// the program object, so a variant must be given its own before it draws; setting them on a
// sibling has no effect on it.
struct GlRenderer::SurfaceProgram {
    GLuint id = 0;
    GLint viewProjection, lightViewProjection, cameraPosition, lightToward, lightColor, ambientSky,
        ambientLevel, ambientSlope, specular, rim, unlit, texture, shadows, shadowStrength, shadowTexel,
        shadowMap;

    // For 4 taps and textured, the defines read SHADOW_TAPS 4 and TEXTURED 1, each on its own
    // line. The locations are set only when this returns true.
    bool Link(int shadowTaps, bool textured, std::string* error) {
        std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define TEXTURED " +
                              (textured ? "1" : "0") + "\n";
        // The qualifier is needed: inside this struct a plain Link names the method itself.
        id = Loom::Link(Shaders::kSurfaceVertex, Shaders::kSurfaceFragment, error, defines.c_str());
        if (!id) return false;
        // A uniform the GLSL compiler dropped from a variant gets location -1, which the glUniform
        // calls ignore, so all variants can be filled by the same code.
        auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
        viewProjection = at("uViewProjection");
        lightViewProjection = at("uLightViewProjection");
        cameraPosition = at("uCameraPosition");
        lightToward = at("uLightToward");
        lightColor = at("uLightColor");
        ambientSky = at("uAmbientSky");
        ambientLevel = at("uAmbientLevel");
        ambientSlope = at("uAmbientSlope");
        specular = at("uSpecular");
        rim = at("uRim");
        unlit = at("uUnlit");
        texture = at("uTexture");
        shadows = at("uShadows");
        shadowStrength = at("uShadowStrength");
        shadowTexel = at("uShadowTexel");
        shadowMap = at("uShadowMap");
        return true;
    }
    ~SurfaceProgram() {
        if (id) glDeleteProgram(id);
    }
};

// Holds every shader variant DrawBatches can pick, plus the program that draws casters into the
// shadow map. The one-tap row also serves views without shadows.
struct GlRenderer::Programs {
    // [four shadow taps][textured]
    SurfaceProgram surfaces[2][2];
    GLuint shadow = 0;
    GLint shadowLightViewProjection;
    ~Programs() {
        if (shadow) glDeleteProgram(shadow);
    }
};

// The GPU copy of one mesh. The version tells which state of the mesh the buffers hold, and the
// weak owner lets Collect see that the mesh is gone without keeping it alive.
struct GlRenderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    // GL ignores the name 0 in its delete calls, so an object that was only partly set up can be
    // destroyed too.
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// All copies of one batch in a single vertex and index buffer, so that a plain draw call covers
// them without instancing. It belongs to a batch key rather than to a mesh, and so has no owner to
// watch.
struct GlRenderer::GpuMerged {
    BatchKey key;
    MergedInstances copies;
    // usedFrame is the age Collect goes by; usedView keeps a second pass of the same view from
    // updating the copies again.
    std::uint64_t usedFrame = 0, usedView = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // The vertex array records the attribute layout and the index buffer once. Later uploads
    // refill the same buffer names, so this setup never has to be repeated.
    GpuMerged() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        // The mesh's attributes, then colour and params per vertex; the model stays a constant identity.
        PointVertexAttributes({{Shaders::kPosition, 3, 0},
                               {Shaders::kNormal, 3, 3},
                               {Shaders::kUv, 2, 6},
                               {Shaders::kMorphPosition, 3, 8},
                               {Shaders::kMorphNormal, 3, 11},
                               {Shaders::kColor, 4, 14},
                               {Shaders::kParams, 4, 18}},
                              MergedInstances::kFloatsPerVertex);
        // The index buffer binding is part of the bound vertex array, so it is unbound before
        // other code binds an index buffer.
        glBindVertexArray(0);
    }
    ~GpuMerged() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlRenderer::GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// The GPU side of a render texture. The size is kept here so that TargetFor can tell when the
// texture has been resized.
struct GlRenderer::GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::weak_ptr<RenderTexture> owner;
    ~GpuTarget() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

GlRenderer::GlRenderer() = default;

// The GL context must still be current. Names never generated are 0 and ignored, so this also
// works after an Init that failed or was never called.
GlRenderer::~GlRenderer() {
    _ui.reset();
    _meshes.clear();
    _textures.clear();
    _targets.clear();
    _merged.clear();
    _programs.reset();
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_patchBuffer);
    glDeleteTextures(1, &_whiteTexture);
    glDeleteFramebuffers(1, &_msFbo);
    glDeleteRenderbuffers(1, &_msColor);
    glDeleteRenderbuffers(1, &_msDepth);
    glDeleteFramebuffers(1, &_frameFbo);
    glDeleteTextures(1, &_frameColor);
    glDeleteRenderbuffers(1, &_frameDepth);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTexture);
}

bool GlRenderer::Init(std::string* error) {
    auto p = std::make_unique<Programs>();
    // All four variants are linked up front, so a shader error shows here and not in the middle of
    // a frame.
    for (int soft = 0; soft < 2; ++soft)
        for (int textured = 0; textured < 2; ++textured)
            if (!p->surfaces[soft][textured].Link(soft ? 4 : 1, textured == 1, error)) return false;
    p->shadow = Link(Shaders::kShadowVertex, Shaders::kShadowFragment, error);
    if (!p->shadow) return false;
    p->shadowLightViewProjection = glGetUniformLocation(p->shadow, "uLightViewProjection");
    // Set only when every program in it has linked; until then DrawView returns without drawing.
    _programs = std::move(p);

    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_patchBuffer);
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    // A single white texel bound for materials that have no texture. DrawBatches compares against
    // its name to choose the untextured program.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter uses mipmaps, and with only level 0 present the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // glGetError reports errors recorded since it was last asked, so a failure from before Init
    // would show up here as well.
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error while setting up the renderer";
        return false;
    }
    GLuint ui = Link(Shaders::kUiVertex, Shaders::kUiFragment, error);
    if (!ui) return false;
    _ui = std::make_unique<GlUiPass>();
    // The callback holds this renderer's address, so the renderer must stay where it is while the
    // pass lives. The destructor drops the pass before the targets the callback looks into.
    return _ui->Init(
        ui, _whiteTexture, [this](const RenderTexture& t) { return RenderedColor(t); }, error);
}

// glGetString gives null when it fails, for example on an unknown name; the text then has a
// question mark in that place.
std::string GlRenderer::Describe() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + ", " + str(GL_VERSION);
}

// Returns the cached copy while the version matches, and otherwise uploads the whole mesh again
// into the same GL objects. A mesh edited without its version changing keeps drawing its old
// shape. The cache owns the result, which lasts until Collect drops it.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const Mesh& mesh) {
    auto& slot = _meshes[mesh.Id()];
    if (slot && slot->version == mesh.Version()) return slot.get();
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    // For a mesh not held by a shared_ptr this is an empty pointer, which counts as expired: the
    // next Collect drops the copy and the next draw uploads it again.
    slot->owner = mesh.weak_from_this();
    slot->version = mesh.Version();
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * kVertexFloats);
    // Without a full set of morph normals the morph attributes repeat the base shape, so blending
    // between the two changes nothing at any weight.
    bool morph = mesh.HasMorph() && mesh.morphNormals.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        Vec3 mp = morph ? mesh.morphPositions[i] : v.position;
        Vec3 mn = morph ? mesh.morphNormals[i] : v.normal;
        data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                 v.uv.x, v.uv.y, mp.x, mp.y, mp.z, mn.x, mn.y, mn.z});
    }
    // Bound first because the index buffer and the attribute pointers below are recorded in the
    // current vertex array.
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    PointVertexAttributes({{Shaders::kPosition, 3, 0},
                           {Shaders::kNormal, 3, 3},
                           {Shaders::kUv, 2, 6},
                           {Shaders::kMorphPosition, 3, 8},
                           {Shaders::kMorphNormal, 3, 11}},
                          kVertexFloats);
    // Six locations from kModel0 on advance once per instance instead of once per vertex, so
    // colour and params have to sit right after the four model columns. The merged meshes leave
    // this unset, as they carry colour and params in each vertex.
    for (GLuint i = 0; i < 6; ++i) glVertexAttribDivisor(Shaders::kModel0 + i, 1);
    glBindVertexArray(0);
    return slot.get();
}

// A render texture takes precedence over an ordinary one. The result is never 0: a material with
// neither, or with a render texture of no size, gets the white texel.
unsigned GlRenderer::TextureFor(const Material& material) {
    if (const auto& rt = material.GetRenderTexture()) {
        if (GpuTarget* t = TargetFor(rt)) return t->color;
        return _whiteTexture;
    }
    const auto& tex = material.GetTexture();
    if (!tex) return _whiteTexture;
    auto& slot = _textures[tex->Id()];
    // An unchanged version means the pixels on the GPU are current and nothing is uploaded.
    if (slot && slot->version == tex->Version()) return slot->id;
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    slot->owner = tex;
    slot->version = tex->Version();
    glBindTexture(GL_TEXTURE_2D, slot->id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->Pixels().data());
    // The levels come from the CPU: glGenerateMipmap on a software rasteriser is far slower.
    int level = 0;
    // The level is raised before use, so the first entry goes to level 1, below the full image.
    for (const MipChain::Level& l : MipChain::Below(tex->Pixels().data(), tex->Width(), tex->Height()))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     l.pixels.data());
    // This filter needs every level down to 1x1, or GL treats the texture as incomplete and
    // samples it as black. A 4x2 image needs 2x1 and 1x1 below it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return slot->id;
}

// Gives null for a missing texture or one without an area. The target is made on first request,
// and a changed size replaces it with a new one, so the old image is lost and earlier pointers to
// it are dead.
GlRenderer::GpuTarget* GlRenderer::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    auto& slot = _targets[texture.get()];
    // A new texture at an address an old one used gets fresh GPU objects.
    if (slot && (slot->owner.lock() != texture || slot->width != texture->Width() ||
                 slot->height != texture->Height()))
        slot.reset();
    if (slot) return slot.get();
    slot = std::make_unique<GpuTarget>();
    slot->owner = texture;
    slot->width = texture->Width();
    slot->height = texture->Height();
    glGenTextures(1, &slot->color);
    glBindTexture(GL_TEXTURE_2D, slot->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, slot->width, slot->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth is only tested against while drawing and never sampled, so a renderbuffer is enough.
    glGenRenderbuffers(1, &slot->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, slot->width, slot->height);
    glGenFramebuffers(1, &slot->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
    return slot.get();
}

// Only a render texture some camera has drawn into has pixels to show.
unsigned GlRenderer::RenderedColor(const RenderTexture& texture) const {
    // The map is keyed by address, so the owner is compared too: a new texture at a freed one's
    // address must not show the old image. 0 means there is nothing to show.
    auto it = _targets.find(&texture);
    if (it == _targets.end() || it->second->owner.lock().get() != &texture) return 0;
    return it->second->color;
}

// Does nothing while size and sample count stay the same, so it can run every frame. On a change
// it gives the existing objects new storage, and their contents are lost.
void GlRenderer::EnsureScreenTargets(int width, int height, int samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a limit of 4, a request for 8 gives 4, and 0 or less gives 1. The clamped value is what
    // gets stored, so an oversized request does not reallocate each frame.
    samples = std::clamp(samples, 1, std::max(1, maxSamples));
    if (width == _width && height == _height && samples == _samples && _frameFbo) return;
    _width = width;
    _height = height;
    _samples = samples;
    if (!_frameFbo) {
        glGenFramebuffers(1, &_frameFbo);
        glGenTextures(1, &_frameColor);
        glGenRenderbuffers(1, &_frameDepth);
    }
    glBindTexture(GL_TEXTURE_2D, _frameColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, _frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frameColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _frameDepth);
    // With one sample the views draw straight into the frame's framebuffer. Multisample buffers
    // from an earlier setting stay until a higher count is asked for again, which gives them
    // storage of the new size.
    if (samples <= 1) return;
    if (!_msFbo) {
        glGenFramebuffers(1, &_msFbo);
        glGenRenderbuffers(1, &_msColor);
        glGenRenderbuffers(1, &_msDepth);
    }
    // Colour and depth need the same sample count for the framebuffer to be complete, and the size
    // must equal the frame's, as a multisample resolve cannot scale.
    glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
}

void GlRenderer::EnsureShadowMap(int size) {
    if (size == _shadowSize && _shadowFbo) return;
    _shadowSize = size;
    // New storage holds no depths. Without this the next comparison could find the casters
    // unchanged and keep a map that was never drawn.
    _shadowCasters.Forget();
    if (!_shadowFbo) {
        glGenFramebuffers(1, &_shadowFbo);
        glGenTextures(1, &_shadowTexture);
    }
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and passes where the reference is
    // not farther, which means lit. It also permits the linear filter above: in ES 3 a depth
    // texture with comparison off is incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
}

// Must come before the frame's views, as it sizes what they draw into. A window of no size is
// treated as 1x1, because the attachments need an area to be complete.
void GlRenderer::BeginFrame(int width, int height, int samples) {
    ++_frame;
    EnsureScreenTargets(std::max(1, width), std::max(1, height), samples);
    // At 60 frames a second this sweep runs every two seconds, so an unused GPU copy can outlive
    // its owner by that long.
    if (_frame % 120 == 0) Collect();
    // BindScreen sets this once something draws to the screen. EndFrame and DrawUi use it to tell
    // whether the buffer holds this frame or an old one.
    _frameStarted = false;
}

// Frees the GPU copies of meshes, textures and render textures nobody holds any more.
void GlRenderer::Collect() {
    std::erase_if(_meshes, [](auto& e) { return e.second->owner.expired(); });
    std::erase_if(_textures, [](auto& e) { return e.second->owner.expired(); });
    std::erase_if(_targets, [](auto& e) { return e.second->owner.expired(); });
    // These have no owner, so age decides. One last used in frame 100 survives the sweep at 120
    // and goes at 240, since 100 + 120 is less than 240.
    std::erase_if(_merged, [this](auto& m) { return m->usedFrame + 120 < _frame; });
    if (_ui) _ui->Collect();
}

// Replaces the contents of the shared instance buffer, so a queue's draws must be issued before
// the next queue is uploaded. DrawView does both for one queue at a time.
void GlRenderer::UploadInstances(const RenderQueue& queue) {
    const auto& inst = queue.Instances();
    std::size_t bytes = inst.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (bytes > _instanceCapacity) {
        // At least doubling keeps a slowly growing scene from enlarging the buffer each frame: a
        // capacity of 1000 bytes asked for 1100 becomes 2000.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), inst.data());
}

// Points the per-instance attributes at the batch's slice of the instance buffer, or, drawing one object
// at a time, sets them as constants.
void GlRenderer::BindInstances(const RenderQueue& queue, std::uint32_t first, bool instanced,
                               std::uint32_t index, unsigned buffer) {
    const GLuint locations[6] = {Shaders::kModel0,     Shaders::kModel0 + 1, Shaders::kModel0 + 2,
                                 Shaders::kModel0 + 3, Shaders::kColor,      Shaders::kParams};
    if (instanced) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer ? buffer : _instanceBuffer);
        // ES 3.0 draws have no base instance, so the batch's start goes into the pointers instead.
        // Each attribute lies 16 bytes after the one before it: colour, at i = 4, starts 64 bytes
        // into its instance.
        auto base = static_cast<std::uintptr_t>(first) * kInstanceStride;
        for (GLuint i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(locations[i]);
            glVertexAttribPointer(locations[i], 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        }
        return;
    }
    const InstanceData& d = queue.Instances()[index];
    // With its array disabled an attribute takes one constant value for the whole draw. The
    // enabled state stays with the mesh's vertex array, which is why both branches set it each
    // time. The index here counts from the start of the queue, not of the batch.
    for (GLuint i = 0; i < 6; ++i) glDisableVertexAttribArray(locations[i]);
    for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(locations[i], d.model + 4 * i);
    glVertexAttrib4fv(Shaders::kColor, d.color);
    glVertexAttrib4fv(Shaders::kParams, d.params);
}

// Finds the merged mesh by batch key, or makes one, and uploads only what has changed. The search
// is linear, so its cost grows with the number of merged batches still kept.
GlRenderer::GpuMerged* GlRenderer::MergedFor(const RenderQueue& queue, const DrawBatch& batch) {
    GpuMerged* merged = nullptr;
    for (auto& m : _merged)
        if (m->key == batch.key) merged = m.get();
    if (!merged) merged = _merged.emplace_back(std::make_unique<GpuMerged>()).get();
    merged->key = batch.key;
    // The shadow pass and the view draw the same batch: looked at once.
    if (merged->usedView != _views && merged->copies.Update(batch, queue.Instances())) {
        const MergedInstances& copies = merged->copies;
        const auto& vertices = copies.Vertices();
        const auto& indices = copies.Indices();
        glBindBuffer(GL_ARRAY_BUFFER, merged->vbo);
        if (!copies.RebuiltWhole()) {
            // A few copies moved: only their vertices go up again.
            const std::size_t from = copies.FirstChanged() * copies.FloatsPerCopy();
            // Copies lie one after another, so a copy's place follows from its number. With 528
            // floats a copy and the first change at copy 2, the upload starts at float 1056, which
            // is byte 4224.
            glBufferSubData(
                GL_ARRAY_BUFFER, static_cast<GLintptr>(from * sizeof(float)),
                static_cast<GLsizeiptr>(copies.ChangedCount() * copies.FloatsPerCopy() * sizeof(float)),
                vertices.data() + from);
        } else {
            // A full rebuild may change the number of vertices and indices, so both buffers get
            // new storage. The partial path leaves the indices as they are.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                         vertices.data(), GL_DYNAMIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged->ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_DYNAMIC_DRAW);
        }
    }
    merged->usedFrame = _frame;
    merged->usedView = _views;
    return merged;
}

// Draws count copies starting at copy number first, counted within the batch. The shadow patch
// uses this to draw a part of the batch; drawing all of it takes the same path.
void GlRenderer::DrawMerged(const RenderQueue& queue, const DrawBatch& batch, std::uint32_t first,
                            std::uint32_t count) {
    GpuMerged* merged = MergedFor(queue, batch);
    glBindVertexArray(merged->vao);
    // One identity column per location. Constant attributes belong to the context and not to the
    // vertex array, and BindInstances writes the same ones, so they are set again for each draw.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttrib4f(Shaders::kModel0 + i, i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f,
                         i == 2 ? 1.0f : 0.0f, i == 3 ? 1.0f : 0.0f);
    // Every copy has the same number of indices, one copy after another.
    const std::size_t perCopy =
        merged->copies.Indices().size() / std::max<std::uint32_t>(batch.instanceCount, 1);
    // Keeps the range inside the batch. With 10 copies, first 8 and count 5 this leaves 2; a first
    // of 12 leaves 0 and never wraps below zero.
    count = std::min(count, batch.instanceCount - std::min(first, batch.instanceCount));
    // The offset is in bytes: at 36 indices a copy, copy 8 starts at index 288, which is byte
    // 1152.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(perCopy * count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * perCopy * sizeof(std::uint32_t)));
}

// Goes through the queue in its own order and draws either the opaque or the transparent batches.
// Program, texture and material state are set only when they differ from the previous batch, so a
// queue sorted by them costs fewer GL calls. In the shadow pass the caller has already set the
// program and culling.
void GlRenderer::DrawBatches(const RenderQueue& queue, bool transparent, bool instanced, RenderStats& stats,
                             bool shadowPass) {
    const SurfaceProgram* p = nullptr;
    int lastState = -1;
    unsigned lastTexture = ~0u;
    for (const DrawBatch& b : queue.Batches()) {
        if (b.transparent != transparent) continue;
        const Material& m = *b.material;
        // The shadow pass takes casters only, while the view leaves out batches that exist just
        // for their shadow.
        if (shadowPass ? !b.CastsShadow() : b.shadowOnly) continue;
        GpuMesh* gm = MeshFor(*b.mesh);
        SubMesh part = b.mesh->GetSubMesh(b.subMesh);
        if (part.indexCount == 0) continue;
        if (!shadowPass) {
            unsigned tex = TextureFor(m);
            if (tex != lastTexture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, tex);
                lastTexture = tex;
            }
            // Materials without a texture get the variant that was compiled without one. The pair
            // to choose from was set by SetSurfaceUniforms, which therefore has to run before
            // this.
            const SurfaceProgram* program = &_surfaces[tex != _whiteTexture ? 1 : 0];
            if (program != p) {
                glUseProgram(program->id);
                p = program;
                lastState = -1;  // uniforms are the program's own
            }
            // Unlit is bit 0 and double-sided bit 1, so a batch with both has state 3. Starting
            // from -1 makes the first batch set everything.
            int state = (m.Unlit() ? 1 : 0) | (m.DoubleSided() ? 2 : 0);
            if (state != lastState) {
                glUniform1i(p->unlit, m.Unlit());
                if (m.DoubleSided())
                    glDisable(GL_CULL_FACE);
                else
                    glEnable(GL_CULL_FACE);
                lastState = state;
            }
        }
        // Merging stands in for instancing, so it is left out when objects are drawn one at a
        // time.
        if (instanced && MergedInstances::Suits(b)) {
            DrawMerged(queue, b);
            ++stats.drawCalls;
            if (shadowPass) ++stats.shadowDrawCalls;
            continue;
        }
        glBindVertexArray(gm->vao);
        // Indices are 32 bits wide, and GL wants the offset in bytes: a part starting at index 36
        // begins at byte 144.
        const void* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * 4);
        if (instanced) {
            BindInstances(queue, b.firstInstance, true, 0);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                                    offset, static_cast<GLsizei>(b.instanceCount));
            ++stats.drawCalls;
            if (shadowPass) ++stats.shadowDrawCalls;
        } else {
            // Without instancing each copy costs a draw call of its own, and the statistics count
            // it that way.
            for (std::uint32_t i = 0; i < b.instanceCount; ++i) {
                BindInstances(queue, 0, false, b.firstInstance + i);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT, offset);
                ++stats.drawCalls;
                if (shadowPass) ++stats.shadowDrawCalls;
            }
        }
    }
    glBindVertexArray(0);
}

// Redraws the shadow map, or only the rectangle given by the update. It changes the framebuffer,
// the viewport and the program, so DrawView runs it before binding the view's target.
void GlRenderer::DrawShadows(const RenderQueue& queue, const Mat4& lightViewProjection, bool instanced,
                             const ShadowUpdate& update, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    // Clearing depth obeys the depth mask; with writes off the old depths would remain.
    glDepthMask(GL_TRUE);
    // A caster moving over a still board touches a few texels of the map: only those are drawn again.
    const bool patch = update.kind == ShadowUpdate::Kind::Patch;
    if (patch) {
        glEnable(GL_SCISSOR_TEST);
        // The upper bounds are exclusive: x0 10 and x1 42 make a rectangle 32 texels wide.
        glScissor(update.x0, update.y0, update.x1 - update.x0, update.y1 - update.y0);
        ++stats.shadowMapsPatched;
    }
    // The clear obeys the scissor, so a patch wipes only its own rectangle and the depths around
    // it stay valid.
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(_programs->shadow);
    glUniformMatrix4fv(_programs->shadowLightViewProjection, 1, GL_FALSE, lightViewProjection.m);
    // Only the faces towards the light can cast; the offset keeps lit faces from shadowing themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // When drawing one object at a time a patch still submits every caster and leaves it to the
    // scissor to drop what falls outside. The result is right, but the vertex work is not reduced.
    if (patch && instanced)
        DrawPatchCasters(queue, lightViewProjection, update, stats);
    else
        DrawBatches(queue, false, instanced, stats, true);
    // Left on, this would shift the depths of the view drawn next, and the scissor would clip it
    // to the patch.
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (patch) glDisable(GL_SCISSOR_TEST);
}

// Drawing every caster into a patch would pay for every vertex of the board; only the copies whose
// footprint reaches it are drawn. A merged batch draws runs of its copies from its merged mesh, so their
// depths stay those of the whole map.
void GlRenderer::DrawPatchCasters(const RenderQueue& queue, const Mat4& lightViewProjection,
                                  const ShadowUpdate& patch, RenderStats& stats) {
    // Both lists are members, so clearing them keeps their memory for the next patch.
    _patchInstances.clear();
    _patchRuns.clear();
    const auto& instances = queue.Instances();
    for (const DrawBatch& b : queue.Batches()) {
        if (!b.CastsShadow() || b.mesh->GetSubMesh(b.subMesh).indexCount == 0) continue;
        const bool merged = MergedInstances::Suits(b);
        auto first = static_cast<std::uint32_t>(_patchInstances.size());
        for (std::uint32_t i = 0; i < b.instanceCount; ++i) {
            const InstanceData& copy = instances[b.firstInstance + i];
            if (!ShadowCasters::Touches(*b.mesh, copy.model, lightViewProjection, _shadowSize, patch))
                continue;
            // Copies drawn by instancing are gathered side by side, because one instanced draw
            // reads a continuous stretch of the buffer.
            if (!merged) {
                _patchInstances.push_back(copy);
                continue;
            }
            // Neighbouring copies of a merged batch join into one draw. If copies 2, 3, 4 and 7
            // touch the patch, the runs are 3 copies from 2 and 1 copy from 7.
            PatchRun* last = _patchRuns.empty() ? nullptr : &_patchRuns.back();
            if (last && last->batch == &b && last->first + last->count == i)
                ++last->count;
            else
                _patchRuns.push_back({&b, i, 1, true});
        }
        // In these runs first is a position in the gathered list, whereas in merged runs it is the
        // copy's number within its batch. The merged flag tells the two apart when drawing.
        auto count = static_cast<std::uint32_t>(_patchInstances.size()) - first;
        if (count) _patchRuns.push_back({&b, first, count, false});
    }
    // One upload serves all the runs, so the list has to be complete before the first of them is
    // drawn.
    glBindBuffer(GL_ARRAY_BUFFER, _patchBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_patchInstances.size() * sizeof(InstanceData)),
                 _patchInstances.data(), GL_STREAM_DRAW);
    for (const PatchRun& run : _patchRuns) {
        const DrawBatch& b = *run.batch;
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        SubMesh part = b.mesh->GetSubMesh(b.subMesh);
        if (run.merged) {
            DrawMerged(queue, b, run.first, run.count);
            continue;
        }
        glBindVertexArray(MeshFor(*b.mesh)->vao);
        // Reads the gathered copies instead of the queue's instance buffer, which stays as it is
        // for the view that follows.
        BindInstances(queue, run.first, true, 0, _patchBuffer);
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * 4),
            static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
}

// Also marks the frame as started, so EndFrame will keep the picture rather than blank it. Call it
// only when something is about to be drawn to the screen.
void GlRenderer::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _msFbo : _frameFbo);
    _frameStarted = true;
}

// Returns false when the pass has a target without an area, and the view is then not drawn. Views
// into a render texture do not mark the screen as started.
bool GlRenderer::BindTarget(const ViewPass& pass) {
    int width = _width, height = _height;
    if (pass.target) {
        GpuTarget* t = TargetFor(pass.target);
        if (!t) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        width = t->width;
        height = t->height;
    } else {
        BindScreen();
    }
    glViewport(0, 0, width, height);
    // The shadow fit needs the height of what is being drawn into, which differs from the screen's
    // for a render texture.
    _boundHeight = height;
    glDepthMask(GL_TRUE);
    if (pass.clear) {
        // The alpha of the clear colour is ignored: a cleared picture starts fully opaque.
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colour of earlier cameras stays, but their depths must go, or their nearer objects
        // would hide what this camera draws on top.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

void GlRenderer::SetSurfaceUniforms(const ViewPass& pass, const RenderSettings& settings, int shadowTaps,
                                    const Mat4& lightViewProjection) {
    // Without shadows the lookups are skipped, but a software rasteriser runs them anyway: the fewer the
    // better.
    _surfaces = _programs->surfaces[shadowTaps > 1 ? 1 : 0];
    // Batches with and without a texture can alternate within one view, and each variant keeps its
    // own uniforms, so both are filled in before drawing starts.
    for (int textured = 0; textured < 2; ++textured)
        SetSurfaceUniforms(_surfaces[textured], pass, settings, shadowTaps, lightViewProjection);
}

void GlRenderer::SetSurfaceUniforms(const SurfaceProgram& p, const ViewPass& pass,
                                    const RenderSettings& settings, int shadowTaps,
                                    const Mat4& lightViewProjection) {
    // glUniform writes to the program in use, so this has to come before every call below.
    glUseProgram(p.id);
    // Read from the right: a world point goes through the view first, then the projection.
    Mat4 viewProjection = pass.view.projection * pass.view.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
    glUniform3f(p.cameraPosition, pass.view.position.x, pass.view.position.y, pass.view.position.z);
    // The pass stores the way the light travels, while the shader is given the way back to it.
    Vec3 toward = -pass.lightDirection.Normalized();
    glUniform3f(p.lightToward, toward.x, toward.y, toward.z);
    // A view without a light uses the same shader with a black light, which adds nothing.
    SetColorRgb(p.lightColor, pass.hasLight ? pass.lightColor : Color::Black());
    SetColorRgb(p.ambientSky, settings.ambientSky);
    // Sky above, ground below, blended by the normal's upward part: a level and a slope in it.
    const Color sky = settings.ambientSky, ground = settings.ambientGround;
    // With sky 1, ground 0.5 and intensity 1 the level is 0.75 and the slope 0.25: a normal
    // pointing up gets 0.75 + 0.25 = 1, one pointing down gets 0.5, and a level one 0.75.
    const float half = settings.ambientIntensity * 0.5f;
    glUniform3f(p.ambientLevel, (sky.r + ground.r) * half, (sky.g + ground.g) * half,
                (sky.b + ground.b) * half);
    glUniform3f(p.ambientSlope, (sky.r - ground.r) * half, (sky.g - ground.g) * half,
                (sky.b - ground.b) * half);
    glUniform1f(p.specular, settings.specular);
    glUniform1f(p.rim, settings.rim);
    // Sampler uniforms hold the number of a texture unit, not the name of a texture: 0 for the
    // surface, 1 for the shadow map.
    glUniform1i(p.texture, 0);
    glUniform1i(p.shadowMap, 1);
    bool shadows = shadowTaps > 0;
    glUniform1i(p.shadows, shadows);
    glUniform1f(p.shadowStrength, pass.shadowStrength);
    // The step from one shadow texel to the next in texture coordinates: 1/2048 for a map of 2048.
    // It is zero without shadows, when the map may not have been made yet and its size could not
    // be divided by.
    float texel = shadows ? 1.0f / static_cast<float>(_shadowSize) : 0.0f;
    glUniform2f(p.shadowTexel, texel, texel);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? _shadowTexture : 0);
}

// Draws one camera's queue from start to end, shadows included. The counters in stats are added to
// and not reset, so they sum up over the views of a frame.
void GlRenderer::DrawView(const RenderQueue& queue, const ViewPass& pass, const RenderSettings& settings,
                          bool instanced, RenderStats& stats) {
    if (!_programs) return;
    // Raised before any drawing, so that MergedFor looks at each merged batch afresh for this
    // view.
    ++_views;
    ++stats.cameras;
    stats.batches += static_cast<int>(queue.Batches().size());
    stats.instances += static_cast<int>(queue.Instances().size());
    // The shadow pass and the view read the same instance buffer, so it is filled before either of
    // them.
    UploadInstances(queue);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    bool shadows = pass.hasLight && pass.shadows && settings.shadowMapSize > 0;
    ShadowFit fit;
    int taps = 0;
    if (shadows) {
        EnsureShadowMap(settings.shadowMapSize);
        fit = ShadowFit::Around(queue, pass.lightDirection, _shadowSize);
        // The comparison with the casters last drawn decides whether the map is kept, patched or
        // drawn anew. In a still scene the shadow pass then costs no draw calls.
        ShadowUpdate update = _shadowCasters.Compare(queue, fit.lightViewProjection, _shadowSize, instanced);
        if (update.kind == ShadowUpdate::Kind::Keep)
            ++stats.shadowMapsKept;
        else
            DrawShadows(queue, fit.lightViewProjection, instanced, update, stats);
    }

    // Bound only now because the shadow pass leaves its own framebuffer and viewport set.
    if (!BindTarget(pass)) return;
    // Has to follow BindTarget, which sets the height used here. Without shadows the count stays
    // 0, and that switches the lookup off in the shader.
    if (shadows) taps = fit.TapsFor(pass.view, queue, static_cast<float>(_boundHeight));
    SetSurfaceUniforms(pass, settings, taps, fit.lightViewProjection);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Opaque surfaces come first: they fill the depth buffer that transparent ones are tested
    // against, and the colours those blend over.
    DrawBatches(queue, false, instanced, stats, false);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque. Drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1; with the colour factors it would be 0.5 * 0.5 + 0.5 = 0.75, and a
    // render texture would turn see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones in front, but write no depth, so they
    // do not cut each other out.
    glDepthMask(GL_FALSE);
    DrawBatches(queue, true, instanced, stats, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Releases the shadow map, so it is not bound for sampling while a later view draws into it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Draws over whatever the cameras left on the screen. Before the first BeginFrame there is no
// frame to draw into, and nothing happens.
void GlRenderer::DrawUi(const UiDrawList& list, RenderStats& stats) {
    if (!_ui || !_frameFbo) return;
    // Read before BindScreen, which sets the flag. If no camera has drawn, the buffer still holds
    // an earlier frame and is cleared to black first.
    bool drawn = _frameStarted;
    BindScreen();
    if (!drawn) {
        glViewport(0, 0, _width, _height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    _ui->Draw(list, _width, _height, stats);
}

// Puts the finished picture into the frame's single-sample framebuffer, the one PresentTo and
// ReadFrame read from.
void GlRenderer::EndFrame() {
    if (!_frameStarted) {
        // No camera drew the screen this frame: show an empty frame rather than stale pixels.
        glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // With one sample the views were drawn into that framebuffer directly.
    if (_samples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frameFbo);
    // Averages the samples of each pixel. GL requires both rectangles to be the same for this, so
    // any scaling is left to PresentTo.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Stretches the frame into the given rectangle of the framebuffer and paints the rest as bars. For
// a rectangle 720 high at y 40 in a window 800 high, y runs from 40 to 760 and a bar of 40 remains
// above and below. Fractions of a pixel are cut off.
void GlRenderer::PresentTo(unsigned framebuffer, int width, int height, Rect frame) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    int x0 = static_cast<int>(frame.x), y0 = static_cast<int>(frame.y);
    int x1 = x0 + static_cast<int>(frame.width), y1 = y0 + static_cast<int>(frame.height);
    // When the rectangle covers the whole window the copy overwrites every pixel, so the clear is
    // skipped.
    if (x0 > 0 || y0 > 0 || x1 < width || y1 < height) {
        glViewport(0, 0, width, height);
        // The clear obeys the scissor, so one left on would leave parts of the bars unpainted.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.09f, 0.08f, 0.10f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, _width, _height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Waits until the GPU has carried out every command given so far, which makes it costly in a
// normal frame.
void GlRenderer::Finish() {
    glFinish();
}

// Reads the resolved picture, so with multisampling it shows the current frame only after
// EndFrame. GL delivers the bottom row first, which is the row order Bitmap uses. The bitmap is
// replaced even if the read then fails.
bool GlRenderer::ReadFrame(Bitmap& out) {
    if (!_frameFbo) return false;
    out = Bitmap(_width, _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An error left over from an earlier GL call also makes this false.
    return glGetError() == GL_NO_ERROR;
}

// Render textures are drawn without multisampling, so their pixels can be read as soon as the view
// is drawn, with no EndFrame in between. Returns false for a texture that is null or has no area,
// leaving the bitmap untouched.
bool GlRenderer::ReadRenderTexture(const std::shared_ptr<RenderTexture>& texture, Bitmap& out) {
    GpuTarget* t = TargetFor(texture);
    if (!t) return false;
    out = Bitmap(t->width, t->height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Loom
