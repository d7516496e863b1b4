/*
 * Opens a GL ES 3.0 context in one of two ways and hides the difference behind one class. A
 * non-null `_window` marks the SDL path, and the methods branch on it; otherwise the EGL display
 * and context are used. Both factories hand back a context already current on the calling thread,
 * or null with the reason in `*error` when the caller passed a string. Headless there is no
 * surface at all, so drawing has to go to framebuffer objects.
 */
#include "bench/bare_stack/bare_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <cstdio>

namespace BareStack {

namespace {
// eglGetError reports the latest call's result and resets it, so this has to run before any other
// EGL call.
std::string EglFailure(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}
}  // namespace

std::unique_ptr<BareContext> BareContext::OpenHeadless(std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return nullptr;
    };
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(EglFailure("eglGetPlatformDisplay(surfaceless)"));
    if (!eglInitialize(display, nullptr, nullptr)) return fail(EglFailure("eglInitialize"));
    // Pbuffers are asked for although none is made: left out, the surface type defaults to window
    // configs, which a surfaceless display need not have.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match still counts as success in EGL, hence the separate test of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        return fail(EglFailure("eglChooseConfig"));
    // The bound API is per-thread state that decides which kind of context eglCreateContext makes,
    // so it comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglFailure("eglBindAPI"));
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(EglFailure("eglCreateContext(GLES 3.0)"));
    auto bare = std::unique_ptr<BareContext>(new BareContext());
    bare->_display = display;
    bare->_eglContext = context;
    bare->MakeCurrent();
    return bare;
}

std::unique_ptr<BareContext> BareContext::OpenWindow(int width, int height, std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    auto bare = std::unique_ptr<BareContext>(new BareContext());
    bare->_window = SDL_CreateWindow("bare stack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_OPENGL);
    if (!bare->_window) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL also makes the new context current, so no MakeCurrent call follows. If it fails, the
    // destructor of `bare` still destroys the window.
    bare->_glContext = SDL_GL_CreateContext(static_cast<SDL_Window*>(bare->_window));
    if (!bare->_glContext) {
        if (error) *error = std::string("SDL GL context: ") + SDL_GetError();
        return nullptr;
    }
    // Timing the drawing, not the display's refresh.
    SDL_GL_SetSwapInterval(0);
    return bare;
}

BareContext::~BareContext() {
    if (_window) {
        if (_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // Neither path got as far as a window or a display, so there is nothing to release.
    if (!_display) return;
    auto display = static_cast<EGLDisplay>(_display);
    // EGL puts off destroying a context that is still current, so it is unbound first, but only if
    // it is this one: another context current on the thread stays bound.
    if (eglGetCurrentContext() == static_cast<EGLContext>(_eglContext))
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(_eglContext));
    // The surfaceless display is shared by every context of the process, so it stays initialised.
    eglReleaseThread();
}

void BareContext::MakeCurrent() {
    if (_window) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_glContext));
        return;
    }
    if (eglGetCurrentContext() != static_cast<EGLContext>(_eglContext))
        eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(_eglContext));
}

void BareContext::Swap() {
    if (_window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

// Empties the whole event queue, dropping everything but the quit request. Headless it returns
// before touching SDL, which that path does not initialise.
bool BareContext::QuitRequested() {
    if (!_window) return false;
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) quit = true;
    return quit;
}

}  // namespace BareStack
