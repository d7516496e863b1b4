/*
 * Draws the world through each enabled camera. Cameras, renderers and lights are gathered afresh,
 * then every camera in turn refills the one shared queue, builds it and hands it to the GPU
 * backend. Render covers a whole frame, with the UI after the cameras; RenderTextures draws only
 * the cameras that have a target. With no backend, Render still collects and batches, but only
 * counts the results.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/camera_registry.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"

namespace Loom {

void RenderSystem::CollectCameras(World& world) {
    _cameras.clear();
    if (auto* registry = world.FindSubsystem<CameraRegistry>())
        _cameras.assign(registry->Enabled().begin(), registry->Enabled().end());
    // Render textures first, so the screen's cameras may show them; then by depth, cameras of one depth in
    // the order they were enabled. An insertion sort: stable like std::stable_sort, but without its
    // scratch buffer every frame, and there are few cameras.
    auto before = [](const Camera* a, const Camera* b) {
        // The target outranks depth: a texture camera at depth 5 goes before a screen camera at
        // depth -1.
        if ((a->target != nullptr) != (b->target != nullptr)) return a->target != nullptr;
        return a->depth < b->depth;
    };
    // Swapping stops at equal cameras, which keeps their order. Depths 2, 0, 1 become 0, 2, 1 and
    // then 0, 1, 2.
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && before(_cameras[j], _cameras[j - 1]); --j)
            std::swap(_cameras[j], _cameras[j - 1]);
}

void RenderSystem::CollectDrawn(World& world) {
    _roots.clear();
    world.scene().Roots(_roots);
    _renderers.clear();
    _lights.clear();
    for (GameObject* root : _roots) {
        root->GetComponentsInChildren(_renderers);
        root->GetComponentsInChildren(_lights);
    }
    std::erase_if(_renderers, [](Renderer* r) { return !r->IsActiveAndEnabled(); });
    std::erase_if(_lights, [](Light* l) { return !l->IsActiveAndEnabled(); });
}

void RenderSystem::Render(World& world) {
    _stats = {};
    CollectCameras(world);
    CollectDrawn(world);
    const Screen& screen = world.screen();
    if (_gpu) _gpu->BeginFrame(screen.Width(), screen.Height(), settings.samples);
    const Light* light = FirstLight();
    for (Camera* camera : _cameras) DrawCamera(*camera, light);
    if (!_gpu) return;
    bool screenDrawn =
        std::any_of(_cameras.begin(), _cameras.end(), [](const Camera* c) { return !c->target; });
    // Reads the flag before it is overwritten, so this holds only for the first frame without a
    // screen camera: screen cameras present, absent, absent give false, true, false. When it
    // holds, both the UI and EndFrame are skipped.
    bool keepLastPicture = _screenDrawn && !screenDrawn;
    _screenDrawn = screenDrawn;
    if (keepLastPicture) return;
    if (UiSystem* ui = world.FindSubsystem<UiSystem>()) {
        ui->BuildDrawList(_ui);
        _gpu->DrawUi(_ui, _stats);
    }
    _gpu->EndFrame();
}

void RenderSystem::RenderTextures(World& world) {
    if (!_gpu) return;
    // Most frames have no texture camera: look for one before gathering what it would draw.
    CollectCameras(world);
    if (std::none_of(_cameras.begin(), _cameras.end(), [](const Camera* c) { return c->target != nullptr; }))
        return;
    // Reset only after the early returns, so a call with nothing to draw leaves the previous
    // numbers standing.
    _stats = {};
    CollectDrawn(world);
    const Light* light = FirstLight();
    for (Camera* camera : _cameras)
        if (camera->target) DrawCamera(*camera, light);
}

void RenderSystem::DrawCamera(Camera& camera, const Light* light) {
    RenderView view;
    view.position = camera.transform().Position();
    view.rotation = camera.transform().Rotation();
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.cullingMask = camera.cullingMask;
    view.volume = ViewVolume(view.view, view.projection, camera.PixelSize().y);
    _queue.Clear();
    // The mask with 31 keeps the shift within the 32 bits, so layer 33 tests the same bit as layer
    // 1.
    for (Renderer* r : _renderers)
        if (view.cullingMask & (1u << (static_cast<unsigned>(r->gameObject().Layer()) & 31u)))
            r->Submit(_queue, view);
    _queue.Build(instancing);
    // The counts are added up here because DrawView, which is handed the stats otherwise, isn't
    // reached.
    if (!_gpu) {
        ++_stats.cameras;
        _stats.batches += static_cast<int>(_queue.Batches().size());
        _stats.instances += static_cast<int>(_queue.Instances().size());
        return;
    }
    ViewPass pass;
    pass.view = view;
    pass.clearColor = camera.clearColor;
    pass.clear = camera.clearFlags != CameraClear::DepthOnly;
    pass.target = camera.target;
    if (light) {
        pass.hasLight = true;
        pass.lightDirection = light->transform().Forward();
        Color c = light->color;
        // Intensity is folded into the colour: 0.5 at intensity 2 is passed as 1.0. Without a
        // light, the pass keeps its default light fields.
        pass.lightColor = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1};
        pass.shadows = light->castShadows;
        pass.shadowStrength = light->shadowStrength;
    }
    if (light && light->overridesAmbient) {
        // Works on a copy, so the light's ambient values replace the scene's for this view while
        // the shared settings stay as they were.
        RenderSettings lit = settings;
        lit.ambientSky = light->ambientSky;
        lit.ambientGround = light->ambientGround;
        lit.ambientIntensity = light->ambientIntensity;
        _gpu->DrawView(_queue, pass, lit, instancing, _stats);
        return;
    }
    _gpu->DrawView(_queue, pass, settings, instancing, _stats);
}

}  // namespace Loom
