#pragma once
#include <vector>

#include "engine/loop/world.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_draw_list.h"

namespace Loom {

class Camera;
class Light;
class Renderer;

// Draws the world at the render point of each frame: every enabled camera (render-texture cameras
// first, then the screen's by depth, a tie in the order they were enabled) gets the renderers of the live,
// active objects on its layers; the world's UI, when it has one, goes over the screen's picture. Without a
// GPU it still collects and batches, which is what the logic tests look at.
//
// Render textures are always filled, even in a run that does not draw the screen: whoever shows one reads
// it later (a picture of the live view taken for a screen that opens over it). A frame in which every
// camera that drew the screen last frame draws into a texture instead leaves the last picture on the
// screen rather than a black one; from the second such frame on the screen is black under the UI.
class RenderSystem : public FrameSystem {
public:
    explicit RenderSystem(GlRenderer* gpu = nullptr) : _gpu(gpu) {}

    RenderSettings settings;
    // Off: one draw call per object and material slot, for comparison.
    bool instancing = true;
    // Off: the frame's render point draws nothing (a headless run draws only the frames it reads back).
    bool drawing = true;

    void OnRender(World& world) override {
        if (drawing)
            Render(world);
        else
            RenderTextures(world);
    }
    void Render(World& world);
    // Only the cameras that draw into render textures; the screen and the UI are left as they are.
    void RenderTextures(World& world);

    const RenderStats& Stats() const { return _stats; }
    // The queue of the last camera drawn this frame.
    const RenderQueue& LastQueue() const { return _queue; }

private:
    void CollectCameras(World& world);  // in drawing order
    void CollectDrawn(World& world);    // the renderers and lights
    const Light* FirstLight() const { return _lights.empty() ? nullptr : _lights.front(); }
    void DrawCamera(Camera& camera, const Light* light);

    GlRenderer* _gpu;
    std::vector<GameObject*> _roots;
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    RenderQueue _queue;
    UiDrawList _ui;
    RenderStats _stats;
    bool _screenDrawn = false;  // by a camera, last time the screen was drawn
};

}  // namespace Loom
