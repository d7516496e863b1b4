#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_view.h"
#include "engine/render/shadow_casters.h"
#include "engine/screen/screen.h"

namespace Loom {

class GlUiPass;
class Bitmap;
class Mesh;
class RenderQueue;
class RenderTexture;
class Texture;
class Material;
struct DrawBatch;
struct InstanceData;
struct UiDrawList;

struct RenderStats {
    int cameras = 0;
    int batches = 0;
    int drawCalls = 0;  // scene and shadow passes together
    int shadowDrawCalls = 0;
    int shadowMapsKept = 0;     // views whose casters were as the shadow map shows them
    int shadowMapsPatched = 0;  // views whose map was drawn again only round the casters that moved
    int instances = 0;
    int uiQuads = 0;
    int uiDrawCalls = 0;
};

// One camera's pass.
struct ViewPass {
    RenderView view;
    Color clearColor;
    bool clear = true;
    std::shared_ptr<RenderTexture> target;  // null: the screen
    bool hasLight = false;
    Vec3 lightDirection{0, -1, 0};
    Color lightColor = Color::White();  // intensity folded in
    bool shadows = false;
    float shadowStrength = 0.5f;
};

// Draws render queues with OpenGL ES 3.0. The frame goes into an offscreen (multisampled) target, so a
// window and a headless run render alike and screenshots read the same pixels; PresentTo copies it to a
// window's framebuffer. Every call needs the device's GL context current.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init(std::string* error);
    std::string Describe() const;

    void BeginFrame(int width, int height, int samples);
    void DrawView(const RenderQueue& queue, const ViewPass& pass, const RenderSettings& settings,
                  bool instanced, RenderStats& stats);
    // The UI over this frame's screen picture (over black when no camera drew the screen).
    void DrawUi(const UiDrawList& list, RenderStats& stats);
    // Resolves the multisampled frame into the readable one.
    void EndFrame();
    // Copies the frame into `frame` of a width x height framebuffer; the rest is cleared to a quiet dark.
    void PresentTo(unsigned framebuffer, int width, int height, Rect frame);

    // The last finished frame, row 0 at the bottom.
    bool ReadFrame(Bitmap& out);
    // Waits until the GPU has finished every command so far (benchmarks).
    void Finish();
    bool ReadRenderTexture(const std::shared_ptr<RenderTexture>& texture, Bitmap& out);

private:
    struct GpuMesh;
    struct GpuTexture;
    struct GpuTarget;
    struct Programs;
    struct SurfaceProgram;
    struct GpuMerged;

    GpuMesh* MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Material& material);
    GpuTarget* TargetFor(const std::shared_ptr<RenderTexture>& texture);
    unsigned RenderedColor(const RenderTexture& texture) const;
    void BindScreen();
    void EnsureScreenTargets(int width, int height, int samples);
    void EnsureShadowMap(int size);
    bool BindTarget(const ViewPass& pass);
    // `shadowTaps` 0 draws without shadows.
    void SetSurfaceUniforms(const ViewPass& pass, const RenderSettings& settings, int shadowTaps,
                            const Mat4& lightViewProjection);
    void SetSurfaceUniforms(const SurfaceProgram& program, const ViewPass& pass,
                            const RenderSettings& settings, int shadowTaps, const Mat4& lightViewProjection);
    // A patch clears and draws only its texels; anything else draws the whole map.
    void DrawShadows(const RenderQueue& queue, const Mat4& lightViewProjection, bool instanced,
                     const ShadowUpdate& update, RenderStats& stats);
    void DrawBatches(const RenderQueue& queue, bool transparent, bool instanced, RenderStats& stats,
                     bool shadowPass);
    // Instanced: from `buffer` (0: this view's instance buffer) at copy `first`.
    void BindInstances(const RenderQueue& queue, std::uint32_t first, bool instanced, std::uint32_t index,
                       unsigned buffer = 0);
    // The casters that may reach a patch of the shadow map: only those copies of instanced batches.
    void DrawPatchCasters(const RenderQueue& queue, const Mat4& lightViewProjection,
                          const ShadowUpdate& patch, RenderStats& stats);
    void UploadInstances(const RenderQueue& queue);
    GpuMerged* MergedFor(const RenderQueue& queue, const DrawBatch& batch);
    // Copies [first, first + count) of the batch; all of them by default.
    void DrawMerged(const RenderQueue& queue, const DrawBatch& batch, std::uint32_t first = 0,
                    std::uint32_t count = ~0u);
    void Collect();

    std::unique_ptr<Programs> _programs;
    const SurfaceProgram* _surfaces = nullptr;  // this view's two: untextured, textured
    std::unique_ptr<GlUiPass> _ui;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> _textures;
    std::unordered_map<const RenderTexture*, std::unique_ptr<GpuTarget>> _targets;
    std::vector<std::unique_ptr<GpuMerged>> _merged;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    // A shadow patch's casters: their copies, and per batch where its copies start and how many. A merged
    // batch's runs are of its own copies, drawn from its merged mesh.
    struct PatchRun {
        const DrawBatch* batch;
        std::uint32_t first, count;
        bool merged;
    };
    std::vector<InstanceData> _patchInstances;
    std::vector<PatchRun> _patchRuns;
    unsigned _patchBuffer = 0;
    unsigned _whiteTexture = 0;
    // Screen: multisampled colour and depth, resolved into a plain colour texture.
    unsigned _msFbo = 0, _msColor = 0, _msDepth = 0;
    unsigned _frameFbo = 0, _frameColor = 0, _frameDepth = 0;
    int _width = 0, _height = 0, _samples = 0;
    int _boundHeight = 0;  // of the view's target
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    int _shadowSize = 0;
    ShadowCasters _shadowCasters;
    std::uint64_t _frame = 0;
    std::uint64_t _views = 0;  // drawn so far
    bool _frameStarted = false;
};

}  // namespace Loom
