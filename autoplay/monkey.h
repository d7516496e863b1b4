#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Pegloom {

// Presses, drags and keys at random, as a toddler with the phone would, fed to the world's input before
// each poll: taps anywhere (a share of them on a button that answers now), drags between two random
// points, and the game's keys (its shortcuts among them) pressed alone or with left control held. Never the
// quit key: the run goes on until its owner stops it. Deterministic for a seed on a fixed step.
//
// Random input alone seldom finishes a level. Given a guide (a player such as the game autopilot, which
// the monkey then feeds in the world's place), it hands the input over to it for spans of random length,
// letting go of everything first, and takes it back in the middle of whatever the guide was doing: so the
// random input meets every screen of the flow.
class Monkey : public FrameSystem {
public:
    struct Settings {
        std::uint64_t seed = 0;
        double aimedShare = 0.5;   // of the taps, on the centre of a button a player could press now
        double guidedShare = 0.5;  // of the spans, handed to the guide when there is one
    };

    struct Counts {
        int taps = 0, aimedTaps = 0, drags = 0, keys = 0;
        int guidedFrames = 0;
    };

    // Every key the monkey presses: all the game knows but the quit key.
    static constexpr std::array<Key, 8> kKeys = {Key::Space, Key::Backspace, Key::LeftControl, Key::Return,
                                                 Key::Left,  Key::Right,     Key::Up,          Key::Down};
    static constexpr int kMaxPauseFrames = 12;
    static constexpr int kMaxTapFrames = 4;
    static constexpr int kMaxDragFrames = 90;
    static constexpr int kMaxKeyFrames = 30;
    static constexpr int kMinSpanFrames = 60;
    static constexpr int kMaxSpanFrames = 1200;

    // `guide`, when given, must not be fed by the world itself (World::RemoveSystem) while the monkey lives.
    Monkey(World& world, const Settings& settings, FrameSystem* guide = nullptr);
    ~Monkey() override;
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    const Counts& Done() const { return _counts; }

    void OnFeedInput(World& world) override;

private:
    enum class Gesture { None, Tap, Drag };

    void NextSpan(Input& input);
    void LetGo(Input& input);
    void StartSomething(Input& input);
    void StartTap(Input& input);
    void StartDrag(Input& input);
    void StartKey(Input& input);
    void GoOnWithGesture(Input& input);
    void ReleaseKeys(Input& input);
    bool AimAtButton(Vec2& point);
    Vec2 AnyPoint();
    int Frames(int most) { return std::uniform_int_distribution<int>(1, most)(_random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }

    World& _world;
    Settings _settings;
    std::mt19937_64 _random;
    Counts _counts;
    FrameSystem* _guide;
    bool _guided = false;
    int _spanLeft = 0;

    Gesture _gesture = Gesture::None;
    int _gestureLeft = 0;
    int _pause = 0;
    Vec2 _pointer, _dragStep;
    std::array<int, kKeys.size()> _keyLeft{};  // frames each key stays down

    std::vector<GameObject*> _roots;  // kept between aims to reuse their memory
    std::vector<Button*> _buttons;
    std::vector<Button*> _tappable;
};

}  // namespace Pegloom
