#pragma once
#include <memory>
#include <string>

#include "engine/loop/world.h"

namespace Loom {

class GlRenderer;

struct DeviceOptions {
    // Window size in screen units (the drawable may have more pixels on a high-DPI screen), or the
    // headless frame in pixels.
    int width = 540;
    int height = 960;
    std::string title = "Loom";
    bool headless = false;
    bool audio = true;
};

// What the engine needs of a platform: a GL ES 3.0 context, a place to show frames, events turned into
// input and screen facts, audio out and haptics. A device is a frame system: it feeds input before the
// world polls it.
class Device : public FrameSystem {
public:
    virtual const char* Kind() const = 0;
    virtual bool IsHeadless() const = 0;
    // Fills the world's screen facts and hooks up audio and haptics; Detach undoes it.
    virtual void Attach(World& world) = 0;
    virtual void Detach(World& world) = 0;
    virtual void DrawableSize(int& width, int& height) const = 0;
    // Makes the device's GL context current on this thread.
    virtual void MakeCurrent() = 0;
    // Shows the renderer's finished frame.
    virtual void Present(GlRenderer& renderer) = 0;
    // The user closed the window.
    virtual bool QuitRequested() const = 0;
};

// The desktop window unless `headless`; without a display (or when the window cannot be opened) falls
// back to headless and says why in `notice`. Null with `error` when no GL context can be had at all.
std::unique_ptr<Device> OpenDevice(const DeviceOptions& options, std::string* notice, std::string* error);

}  // namespace Loom
