/*
 * Feeds the world's input once per frame, either with random gestures and keys or by letting the
 * guide play. With a guide, a countdown cuts the run into spans, and each new span draws who holds
 * the input. On the monkey's own frames held keys are counted down first, then a gesture under way
 * goes on, then a pause is waited out, and only then does something new start. The monkey's
 * choices all come from one seeded generator, so an added, dropped or reordered draw changes
 * everything after it.
 */
#include "autoplay/monkey.h"

#include "autoplay/screen_points.h"
#include "platform/screen.h"

namespace Pegloom {

Monkey::Monkey(World& world, const Settings& settings, FrameSystem* guide)
    : _world(world), _settings(settings), _random(settings.seed), _guide(guide) {
    _world.AddSystem(*this);
}

Monkey::~Monkey() {
    _world.RemoveSystem(*this);
}

void Monkey::OnFeedInput(World& world) {
    Input& input = world.input();
    // The count starts at zero, so the first frame already draws a span. Without a guide `_guided`
    // stays false.
    if (_guide && --_spanLeft <= 0) NextSpan(input);
    if (_guided) {
        ++_counts.guidedFrames;
        _guide->OnFeedInput(world);
        return;
    }
    // Ahead of the gesture's return, so that a held key still runs out on time during a long drag.
    ReleaseKeys(input);
    if (_gesture != Gesture::None) {
        GoOnWithGesture(input);
        return;
    }
    if (_pause > 0) {
        --_pause;
        return;
    }
    StartSomething(input);
    // 0 to 11 frames, counted once a tap or drag has ended. A key is no gesture: its pause runs
    // while it is still down, so a second key or a tap can join it.
    _pause = Frames(kMaxPauseFrames) - 1;
}

void Monkey::NextSpan(Input& input) {
    _spanLeft = std::uniform_int_distribution<int>(kMinSpanFrames, kMaxSpanFrames)(_random);
    bool guided = Chance(_settings.guidedShare);
    // Two spans in a row for the same side run on as one, with gesture and keys untouched.
    if (guided == _guided) return;
    // Nothing held over into the other's span: the guide may have had the pointer down, the monkey a key.
    LetGo(input);
    _guided = guided;
}

void Monkey::LetGo(Input& input) {
    input.SetPointerDown(false);
    _gesture = Gesture::None;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        if (_keyLeft[k] > 0) input.SetKeyDown(kKeys[k], false);
        _keyLeft[k] = 0;
    }
}

void Monkey::StartSomething(Input& input) {
    double pick = std::uniform_real_distribution<double>(0, 1)(_random);
    if (pick < 0.45)
        StartTap(input);
    else if (pick < 0.7)
        StartDrag(input);
    else
        StartKey(input);
}

void Monkey::StartTap(Input& input) {
    ++_counts.taps;
    Vec2 point;
    if (Chance(_settings.aimedShare) && AimAtButton(point))
        ++_counts.aimedTaps;
    else
        point = AnyPoint();
    _pointer = point;
    input.SetPointerPosition(_pointer);
    input.SetPointerDown(true);
    _gesture = Gesture::Tap;
    _gestureLeft = Frames(kMaxTapFrames);
}

void Monkey::StartDrag(Input& input) {
    ++_counts.drags;
    _pointer = AnyPoint();
    Vec2 to = AnyPoint();
    _gestureLeft = Frames(kMaxDragFrames);
    float steps = static_cast<float>(_gestureLeft);
    // From x 100 to x 400 in 30 frames is 10 pixels a frame; the thirtieth step lands on the end
    // point just before the pointer lifts.
    _dragStep = {(to.x - _pointer.x) / steps, (to.y - _pointer.y) / steps};
    input.SetPointerPosition(_pointer);
    input.SetPointerDown(true);
    _gesture = Gesture::Drag;
}

void Monkey::StartKey(Input& input) {
    ++_counts.keys;
    std::size_t key = std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(_random);
    // A held key and the repeat it asks for (control with space or backspace) are part of the game.
    _keyLeft[key] = Frames(Chance(0.2) ? kMaxKeyFrames : 2);
    input.SetKeyDown(kKeys[key], true);
}

void Monkey::GoOnWithGesture(Input& input) {
    if (_gesture == Gesture::Drag) {
        _pointer = {_pointer.x + _dragStep.x, _pointer.y + _dragStep.y};
        input.SetPointerPosition(_pointer);
    }
    if (--_gestureLeft > 0) return;
    input.SetPointerDown(false);
    _gesture = Gesture::None;
}

void Monkey::ReleaseKeys(Input& input) {
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        if (_keyLeft[k] == 0) continue;
        if (--_keyLeft[k] == 0) input.SetKeyDown(kKeys[k], false);
    }
}

bool Monkey::AimAtButton(Vec2& point) {
    _roots.clear();
    _world.scene().Roots(_roots);
    _buttons.clear();
    for (GameObject* root : _roots) root->GetComponentsInChildren(_buttons);
    _tappable.clear();
    for (Button* button : _buttons)
        if (Tappable(button, _world.screen())) _tappable.push_back(button);
    if (_tappable.empty()) return false;
    Button* chosen = _tappable[std::uniform_int_distribution<std::size_t>(0, _tappable.size() - 1)(_random)];
    point = CentreOf(*RectOf(*chosen));
    return true;
}

Vec2 Monkey::AnyPoint() {
    // A little beyond the screen's edges too: a finger slides off it.
    auto across = [&](int size) {
        float s = static_cast<float>(size);
        return std::uniform_real_distribution<float>(-0.05f * s, 1.05f * s)(_random);
    };
    // Braces evaluate left to right, so x is always drawn before y and a seed repeats its points.
    return {across(_world.screen().Width()), across(_world.screen().Height())};
}

}  // namespace Pegloom
