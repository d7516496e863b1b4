#pragma once
#include <functional>
#include <string>

#include "engine/backends/game_host.h"
#include "engine/core/result.h"

namespace Loom {

// How long a hosted run goes on and what it leaves behind.
struct LoopOptions {
    // Frames to run; 0: until the frame callback says done, the window closes or Escape is released.
    int frames = 0;
    // Write the last frame here as PNG when the run ends; with `frames` 0 the run is one frame long.
    std::string screenshot;
    // Headless frames step by this much; a window steps by the real time between frames.
    float fixedDelta = 1.0f / 60.0f;
    // A headless run that nothing else ends stops here (0: never), so a stuck run cannot hang.
    int headlessFrameCap = 0;
    // Headless runs draw only the frames somebody reads back (Screenshot); on: every frame.
    bool drawEveryFrame = false;
};

enum class LoopEnd { Running, Done, FramesRun, Quit, Capped };

// The one frame loop of a hosted world. Each Tick is one frame: a browser's main loop calls it, the
// desktop and headless runs call Run, which ticks until the end. The window steps by real time (clamped, so
// a stall never turns into a jump) and shows every frame; headless steps by a fixed delta and draws only
// what is looked at, so its logic runs at full speed.
class HostLoop {
public:
    // Runs after every frame; true once the command has what it wanted.
    using FrameCallback = std::function<bool(HostLoop& loop)>;

    HostLoop(GameHost& host, LoopOptions options, FrameCallback onFrame = {});

    // One frame; false once the run has ended (and nothing is stepped any more).
    bool Tick();
    // Ticks to the end, then writes the screenshot asked for.
    Status Run();

    LoopEnd End() const { return _end; }
    int FramesRun() const { return _frames; }
    bool Headless() const { return _headless; }
    GameHost& host() const { return _host; }
    World& world() const { return _host.world(); }

    // The world as it stands now as PNG, drawn for the purpose when the last frame was not.
    Status Screenshot(const std::string& path);

private:
    void Finish(LoopEnd end) { _end = end; }
    float NextDelta();

    GameHost& _host;
    LoopOptions _options;
    FrameCallback _onFrame;
    bool _headless;
    LoopEnd _end = LoopEnd::Running;
    int _frames = 0;
    bool _started = false;
    double _lastTime = 0;
    static constexpr float kMaxDelta = 0.1f;
};

}  // namespace Loom
