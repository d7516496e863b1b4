/*
 * Turns elapsed time into a position and a position into Render calls. A tween of its own is
 * stepped through Advance, which uses up the delay, begins once and calls GotoPosition; a nested
 * one gets GotoPosition straight from its sequence. GotoPosition alone decides completion. Killing
 * just sets a flag, which the other methods check and the manager uses to drop the tween.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

namespace Loom {

namespace {
// Float frame deltas summed in double: 0.1f three times must still reach 0.3f.
constexpr double kEps = 1e-5;
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
    if (!_begun) _delayLeft = _delay;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!_begun) {
        // Zero counts as one loop; a loop count of 0 would make the full duration 0.
        _loops = loops == 0 ? 1 : loops;
        _loopType = type;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    _playing = false;
    return *this;
}

Tween& Tween::Play() {
    _playing = true;
    return *this;
}

double Tween::FullDuration() const {
    return _loops < 0 ? _duration : _duration * _loops;
}

float Tween::EasedFraction(double loopTime, int loop) const {
    float t = _duration > 0 ? static_cast<float>(loopTime / _duration) : 1.0f;
    if (t > 1) t = 1;
    if (t < 0) t = 0;
    // Flipped before easing, so the way back retraces the way out: InQuad a quarter into loop 1
    // gives 0.75 squared, 0.5625.
    if (_loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    return Evaluate(_ease, t);
}

void Tween::EnsureBegun() {
    if (_begun) return;
    _begun = true;
    Begin();
}

bool Tween::Advance(float dt) {
    if (_killed) return true;
    if (!TargetAlive()) {
        _killed = true;  // the target is gone: stop silently
        return true;
    }
    if (!_playing || _complete) return false;
    double step = dt;
    if (!_begun) {
        if (_delayLeft > 0) {
            _delayLeft -= step;
            if (_delayLeft > kEps) return false;
            // Time past the end of the delay is kept: 0.1 s left and a step of 0.25 s start the
            // tween at 0.15 s.
            step = -_delayLeft > 0 ? -_delayLeft : 0;
            _delayLeft = 0;
        }
        EnsureBegun();
    }
    GotoPosition(_position + step, false);
    // If the completion callback restarted the tween, _complete is false again here and the tween
    // lives on.
    if (_complete && _autoKill) {
        _killed = true;
        return true;
    }
    return _killed;
}

void Tween::GotoPosition(double position, bool forceComplete) {
    if (_inGoto) return;  // a callback asked to move the tween it is called from
    _inGoto = true;
    bool infinite = _loops < 0;
    double full = infinite ? std::numeric_limits<double>::infinity() : FullDuration();
    bool done = forceComplete || position >= full - kEps || _duration <= 0;
    int loop;
    double local;
    if (done) {
        // An endless tween has no last loop, so a forced finish ends the loop it is in.
        loop = infinite ? _loop : _loops - 1;
        local = _duration;
        position = infinite ? (_loop + 1) * _duration : full;
    } else {
        loop = static_cast<int>(std::floor(position / _duration));
        local = position - loop * _duration;
    }
    // Each loop passed over is shown at its end and wrapped, so a long frame doesn't swallow a
    // sequence's callbacks. With a duration of 1, going from 0 to 2.5 renders the ends of loops 0
    // and 1, then loop 2 at 0.5.
    while (_loop < loop && !_killed) {
        Render(_duration, _loop);
        OnLoopWrap();
        ++_loop;
    }
    _position = position;
    if (!_killed) Render(local, loop);
    // Cleared before the completion callback, which may therefore move this tween.
    _inGoto = false;
    if (done && !_complete && !_killed) {
        _complete = true;
        if (_onComplete) _onComplete();
    }
}

void Tween::ResetToStart() {
    if (_begun) RewindValues();
    _position = 0;
    _loop = 0;
    _complete = false;
}

void Tween::Complete() {
    if (_killed || _nested) return;
    EnsureBegun();
    _delayLeft = 0;
    GotoPosition(FullDuration(), true);
    if (_complete && _autoKill) _killed = true;
}

void Tween::Kill() {
    _killed = true;
}

void Tween::Restart() {
    if (_killed || _nested) return;
    ResetToStart();
    _delayLeft = _delay;
    _playing = true;
}

}  // namespace Loom
