#pragma once
#include <memory>
#include <string>

#include "engine/backends/device.h"
#include "engine/input/scripted_input.h"

namespace Loom {

// No window and no X server: an EGL context on Mesa's surfaceless platform renders into the renderer's
// offscreen frame. Input comes from a script; sounds and haptic pulses go nowhere (a host that wants them
// attaches a SoundRecorder and a HapticRecorder).
class HeadlessDevice : public Device {
public:
    static std::unique_ptr<HeadlessDevice> Open(const DeviceOptions& options, std::string* error);
    ~HeadlessDevice() override;

    const char* Kind() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    void Attach(World& world) override;
    void Detach(World& world) override;
    void DrawableSize(int& width, int& height) const override;
    void MakeCurrent() override;
    void Present(GlRenderer&) override {}
    bool QuitRequested() const override { return false; }
    void OnFeedInput(World& world) override { _script.OnFeedInput(world); }

    ScriptedInput& Script() { return _script; }
    // A new frame size, as a rotated or resized phone would report.
    void Resize(World& world, int width, int height);

private:
    HeadlessDevice() = default;

    void* _display = nullptr;
    void* _context = nullptr;
    int _width = 0, _height = 0;
    ScriptedInput _script;
};

}  // namespace Loom
