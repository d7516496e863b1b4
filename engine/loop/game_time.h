#pragma once
#include <cstdint>

namespace Loom {

// Frame time. Scaled time drives tweens, routines and blends; with the scale at 0 they all stand still.
class GameTime {
public:
    float Delta() const { return _delta; }
    float UnscaledDelta() const { return _unscaledDelta; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // Full-screen overlays (adverts) hold scaled time at zero. The scale found by the first hold comes back
    // when the last one is released, so overlays that overlap never restore each other's zero.
    void HoldAtZero() {
        if (_holds++ == 0) _heldScale = _timeScale;
        _timeScale = 0;
    }
    void ReleaseHold() {
        if (_holds == 0) return;
        if (--_holds == 0) _timeScale = _heldScale;
    }
    int Holds() const { return _holds; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    std::uint64_t FrameCount() const { return _frame; }

    // The scale is read once per frame: a change made during a frame applies from the next one.
    void BeginFrame(float unscaledDelta) {
        _unscaledDelta = unscaledDelta;
        _delta = unscaledDelta * _timeScale;
        _time += _delta;
        _unscaledTime += unscaledDelta;
        ++_frame;
    }

private:
    float _delta = 0;
    float _unscaledDelta = 0;
    float _timeScale = 1;
    float _heldScale = 1;
    int _holds = 0;
    double _time = 0;
    double _unscaledTime = 0;
    std::uint64_t _frame = 0;
};

}  // namespace Loom
