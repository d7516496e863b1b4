/*
 * Chooses the device for a host: a desktop window if one is wanted and can be opened, otherwise a
 * headless one. A failed window only leaves its reason in the notice; null comes back only when
 * the headless device fails too.
 */
#include <cstdlib>

#include "engine/backends/desktop_device.h"
#include "engine/backends/device.h"
#include "engine/backends/headless_device.h"

namespace Loom {

namespace {
// A variable that is set but empty counts as missing, so an empty DISPLAY alone does not lead to a
// window attempt.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

std::unique_ptr<Device> OpenDevice(const DeviceOptions& options, std::string* notice, std::string* error) {
    if (!options.headless) {
        if (!HasDisplay()) {
            if (notice)
                *notice = "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless.";
        } else {
            std::string why;
            if (auto desktop = DesktopDevice::Open(options, &why)) return desktop;
            if (notice) *notice = "Cannot open a window (" + why + "); running headless.";
        }
    }
    std::string why;
    if (auto headless = HeadlessDevice::Open(options, &why)) return headless;
    if (error) *error = "no OpenGL ES 3.0 context for headless rendering: " + why;
    return nullptr;
}

}  // namespace Loom
