/*
 * Opening goes device first, then the renderer, then the render system on top of it, and only then
 * are the device and render system hooked into the world; the destructor unhooks them in reverse.
 * Stepping, drawing and reading back each make the device's context current first, because GL
 * calls act on whichever context the thread has current.
 */
#include "engine/backends/game_host.h"

#include "engine/render/bitmap.h"

namespace Loom {

std::unique_ptr<GameHost> GameHost::Open(World& world, const DeviceOptions& options, std::string* notice,
                                         std::string* error) {
    auto device = OpenDevice(options, notice, error);
    if (!device) return nullptr;
    auto host = std::unique_ptr<GameHost>(new GameHost(world, std::move(device)));
    host->_gpu = std::make_unique<GlRenderer>();
    if (!host->_gpu->Init(error)) return nullptr;
    host->_render = std::make_unique<RenderSystem>(host->_gpu.get());
    host->_device->Attach(world);
    world.AddSystem(*host->_render);
    return host;
}

GameHost::~GameHost() {
    if (_render) _world.RemoveSystem(*_render);
    if (_device) {
        _device->Detach(_world);
        // GL objects can only be deleted while their context is current, so the context is bound
        // again and the renderer freed here, ahead of the device.
        _device->MakeCurrent();
    }
    _gpu.reset();
}

void GameHost::Frame(float delta) {
    _device->MakeCurrent();
    _world.Step(delta);
    _device->Present(*_gpu);
}

void GameHost::DrawNow() {
    _device->MakeCurrent();
    _render->Render(_world);
}

bool GameHost::ReadFrame(Bitmap& out) {
    _device->MakeCurrent();
    return _gpu->ReadFrame(out);
}

bool GameHost::Screenshot(const std::string& path, std::string* error) {
    Bitmap image;
    if (!ReadFrame(image)) {
        if (error) *error = "cannot read the frame back";
        return false;
    }
    return image.SavePng(path, error);
}

}  // namespace Loom
