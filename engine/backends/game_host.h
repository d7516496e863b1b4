#pragma once
#include <memory>
#include <string>

#include "engine/backends/device.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_system.h"

namespace Loom {

class Bitmap;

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

    World& world() const { return _world; }
    Device& device() { return *_device; }
    GlRenderer& gpu() { return *_gpu; }
    RenderSystem& render() { return *_render; }

    // Steps the world by `delta` seconds (which renders it, unless the render system is not drawing) and
    // shows the frame. HostLoop is the one caller in a run.
    void Frame(float delta);
    // Draws the world as it stands, without stepping it: a frame wanted from a run that does not draw.
    void DrawNow();
    bool QuitRequested() const { return _device->QuitRequested(); }
    // The last finished frame.
    bool ReadFrame(Bitmap& out);
    bool Screenshot(const std::string& path, std::string* error);

private:
    GameHost(World& world, std::unique_ptr<Device> device) : _world(world), _device(std::move(device)) {}

    World& _world;
    std::unique_ptr<Device> _device;  // outlives the renderer: its context owns the GL objects
    std::unique_ptr<GlRenderer> _gpu;
    std::unique_ptr<RenderSystem> _render;
};

}  // namespace Loom
