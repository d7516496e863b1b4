#pragma once
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_callback.h"

namespace Loom {

enum class LoopType { Restart, Yoyo };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// A value animated over time. Created through the tween manager, it starts by itself on the next tween
// update unless paused. Configure it (ease, delay, loops) before putting it into a sequence.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops forever (counted as one loop inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Off: the tween stays after it completes, ready to be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetUnscaled(bool unscaled);
    Tween& OnComplete(TweenCallback callback);
    Tween& Pause();
    Tween& Play();

    // Jumps to the end values and runs the completion callbacks at once.
    void Complete();
    // Stops without completing; callbacks never run.
    void Kill();
    // Back to the start values and playing again, delay included.
    void Restart();

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool HasBegun() const { return _begun; }
    float Duration() const { return static_cast<float>(_duration); }
    float Delay() const { return static_cast<float>(_delay); }
    Ease GetEase() const { return _ease; }
    // All loops, without the delay.
    double FullDuration() const;
    double Position() const { return _position; }

protected:
    Tween(double duration, Ease defaultEase) : _duration(duration), _ease(defaultEase) {}

    // First start: capture start values.
    virtual void Begin() {}
    // Show the state at a time within one loop.
    virtual void Render(double loopTime, int loop) = 0;
    // A loop has ended and the next one begins.
    virtual void OnLoopWrap() {}
    // Show the start state again and forget progress of anything nested.
    virtual void RewindValues() {}
    virtual bool TargetAlive() const { return true; }

    // Ease applied, yoyo loops reversed; 1 for a zero-length tween.
    float EasedFraction(double loopTime, int loop) const;

    double _duration;
    double _delay = 0;
    int _loops = 1;

private:
    friend class TweenManager;
    friend class Sequence;

    // Returns true when the tween is done with and may leave the manager.
    bool Advance(float dt);
    void EnsureBegun();
    void GotoPosition(double position, bool forceComplete);
    void ResetToStart();

    Ease _ease;
    LoopType _loopType = LoopType::Restart;
    TweenCallback _onComplete;
    double _delayLeft = 0;
    double _position = 0;
    int _loop = 0;
    bool _autoKill = true;
    bool _unscaled = false;
    bool _playing = true;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
    bool _nested = false;
    bool _inGoto = false;
};

}  // namespace Loom
