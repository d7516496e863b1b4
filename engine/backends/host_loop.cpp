/*
 * Drives a GameHost one frame at a time and records why the run ended. Tick chooses the time step,
 * lets the host step and show the frame, runs the callback and then tests the end conditions; Run
 * repeats that and writes the screenshot. Once an end is recorded, Tick does nothing more.
 */
#include "engine/backends/host_loop.h"

#include <chrono>

#include "engine/input/input.h"

namespace Loom {

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

HostLoop::HostLoop(GameHost& host, LoopOptions options, FrameCallback onFrame)
    : _host(host),
      _options(std::move(options)),
      _onFrame(std::move(onFrame)),
      _headless(host.device().IsHeadless()) {
    if (!_options.screenshot.empty() && _options.frames <= 0) _options.frames = 1;
    _host.render().drawing = !_headless || _options.drawEveryFrame;
}

float HostLoop::NextDelta() {
    if (_headless) return _options.fixedDelta;
    double now = Now();
    // The first windowed frame has no earlier time to measure from, so it takes the fixed step.
    // Later a stall of 0.5 s still steps the world by only 0.1 s.
    float delta = _started ? static_cast<float>(now - _lastTime) : _options.fixedDelta;
    _started = true;
    _lastTime = now;
    return delta > kMaxDelta ? kMaxDelta : delta;
}

bool HostLoop::Tick() {
    if (_end != LoopEnd::Running) return false;
    _host.Frame(NextDelta());
    ++_frames;
    bool done = _onFrame && _onFrame(*this);
    // The order decides which reason is recorded when several hold: quitting beats the callback's
    // done, which beats the frame count. The callback has already run for this frame either way.
    if (_host.QuitRequested() || world().input().KeyReleasedThisFrame(Key::Escape))
        Finish(LoopEnd::Quit);
    else if (done)
        Finish(LoopEnd::Done);
    else if (_options.frames > 0 && _frames >= _options.frames)
        Finish(LoopEnd::FramesRun);
    else if (_headless && _options.frames <= 0 && _options.headlessFrameCap > 0 &&
             _frames >= _options.headlessFrameCap)
        Finish(LoopEnd::Capped);
    return _end == LoopEnd::Running;
}

Status HostLoop::Run() {
    while (Tick()) {
    }
    if (_options.screenshot.empty()) return {};
    return Screenshot(_options.screenshot);
}

Status HostLoop::Screenshot(const std::string& path) {
    if (!_host.render().drawing) _host.DrawNow();
    std::string error;
    if (!_host.Screenshot(path, &error)) return Failed(path + ": " + error);
    return {};
}

}  // namespace Loom
