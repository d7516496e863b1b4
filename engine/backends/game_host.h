#pragma once
#include <memory>
#include <string>

#include "engine/backends/device.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_system.h"

namespace Loom {

class PixelImage;

// A world's devices and renderer together: opens the device, plugs the device and the render system
// into the world's frame, and shows each finished frame. Destroy it before the world.
class GameHost {
public:
    // Null with `error` when neither a window nor a headless context can be had; `notice` tells of a
    // fallback to headless.
    static std::unique_ptr<GameHost> Open(World& world, const DeviceOptions& options, std::string* notice,
                                          std::string* error);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Device& device() { return *_device; }
    GlRenderer& gpu() { return *_gpu; }
    RenderSystem& render() { return *_render; }

    // Steps the world by `delta` seconds (which renders it) and shows the frame.
    void Frame(float delta);
    bool QuitRequested() const { return _device->QuitRequested(); }
    // The last finished frame.
    bool ReadFrame(PixelImage& out);
    bool Screenshot(const std::string& path, std::string* error);

private:
    GameHost(World& world, std::unique_ptr<Device> device) : _world(world), _device(std::move(device)) {}

    World& _world;
    std::unique_ptr<Device> _device;  // outlives the renderer: its context owns the GL objects
    std::unique_ptr<GlRenderer> _gpu;
    std::unique_ptr<RenderSystem> _render;
};

}  // namespace Loom
