/*
 * Gives a world a GL context without any surface, plus a frame size that is only a pair of
 * numbers. Open gets the display, a config, the API binding and the context in that order and
 * leaves the context current on the calling thread. Attach passes the size to the world's screen
 * and registers the device as a system, through which the script feeds its input; Detach takes
 * back only the registration.
 */
#include "engine/backends/headless_device.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace Loom {

namespace {
// eglGetError returns the status of the thread's latest EGL call and resets it, so this must run
// straight after the call that failed. A code of 12291 prints as 0x3003.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}
}  // namespace

std::unique_ptr<HeadlessDevice> HeadlessDevice::Open(const DeviceOptions& options, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return nullptr;
    };
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(EglError("eglGetPlatformDisplay(surfaceless)"));
    if (!eglInitialize(display, nullptr, nullptr)) return fail(EglError("eglInitialize"));
    // From here on a failing step destroys the device on return, and with it the context once that
    // is stored. The error text is built before that, so the destructor's own EGL calls cannot
    // change the code it reports.
    auto device = std::unique_ptr<HeadlessDevice>(new HeadlessDevice());
    device->_display = display;
    device->_width = options.width;
    device->_height = options.height;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL also reports success when no config matches, so the count has to be checked too; the
    // message then carries 0x3000, EGL's code for success.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        return fail(EglError("eglChooseConfig(GLES 3 pbuffer)"));
    // eglCreateContext makes a context for the API bound to the thread, so the binding has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglError("eglBindAPI"));
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(EglError("eglCreateContext(GLES 3.0)"));
    device->_context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return fail(EglError("eglMakeCurrent(surfaceless)"));
    return device;
}

HeadlessDevice::~HeadlessDevice() {
    if (!_display) return;
    auto display = static_cast<EGLDisplay>(_display);
    // Destroying a context that is still current only marks it for deletion, so it is unbound
    // first.
    if (eglGetCurrentContext() == static_cast<EGLContext>(_context))
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context) eglDestroyContext(display, static_cast<EGLContext>(_context));
    // The surfaceless display is one per process and shared by every headless device, so it stays
    // initialised: terminating it would end the other devices' contexts (and Mesa leaks on it).
    eglReleaseThread();
}

void HeadlessDevice::Attach(World& world) {
    world.screen().SetSize(_width, _height);
    world.AddSystem(*this);
}

void HeadlessDevice::Detach(World& world) {
    world.RemoveSystem(*this);
}

void HeadlessDevice::DrawableSize(int& width, int& height) const {
    width = _width;
    height = _height;
}

// Asks EGL for the current context instead of keeping a flag, so a switch made by another device
// on this thread is noticed and repeated calls cost no rebinding.
void HeadlessDevice::MakeCurrent() {
    if (eglGetCurrentContext() != static_cast<EGLContext>(_context))
        eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(_context));
}

// The fields and the world's screen change together, because DrawableSize answers from the fields.
void HeadlessDevice::Resize(World& world, int width, int height) {
    _width = width;
    _height = height;
    world.screen().SetSize(width, height);
}

}  // namespace Loom
