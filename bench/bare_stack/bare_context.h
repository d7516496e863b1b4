#pragma once
#include <memory>
#include <string>

namespace BareStack {

// A GL ES 3.0 context straight from EGL (surfaceless, no display needed) or from an SDL2 window, with
// nothing of the engine in between.
class BareContext {
public:
    static std::unique_ptr<BareContext> OpenHeadless(std::string* error);
    static std::unique_ptr<BareContext> OpenWindow(int width, int height, std::string* error);
    ~BareContext();
    BareContext(const BareContext&) = delete;
    BareContext& operator=(const BareContext&) = delete;

    void MakeCurrent();
    bool IsWindow() const { return _window != nullptr; }
    // Shows the window's back buffer; nothing headless.
    void Swap();
    // The window was closed.
    bool QuitRequested();

private:
    BareContext() = default;

    void* _display = nullptr;
    void* _eglContext = nullptr;
    void* _window = nullptr;
    void* _glContext = nullptr;
};

}  // namespace BareStack
