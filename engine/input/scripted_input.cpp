/*
 * Plays queued steps into the raw side of Input, one frame per OnFeedInput call. The builder
 * methods append steps and ignore frame counts of zero or less; a step index and a frame counter
 * keep the place.
 */
#include "engine/input/scripted_input.h"

namespace Loom {

ScriptedInput& ScriptedInput::Hold(Vec2 pixels, int frames) {
    return Drag(pixels, pixels, frames);
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames) {
    if (frames > 0) _steps.push_back({true, from, to, 0, frames});
    return *this;
}

ScriptedInput& ScriptedInput::Keys(std::initializer_list<Key> keys, int frames) {
    std::uint32_t mask = 0;
    // Each key's bit is its enum value: Space (0) and Escape (3) together give 1 + 8 = 9.
    for (Key k : keys) mask |= 1u << static_cast<unsigned>(k);
    if (frames > 0) _steps.push_back({false, _lastPointer, _lastPointer, mask, frames});
    return *this;
}

ScriptedInput& ScriptedInput::Idle(int frames) {
    if (frames > 0) _steps.push_back({false, {}, {}, 0, frames});
    return *this;
}

void ScriptedInput::Clear() {
    _steps.clear();
    _step = 0;
    _frameInStep = 0;
}

void ScriptedInput::Apply(Input& input, bool pointer, Vec2 position, std::uint32_t keys) {
    if (pointer) {
        input.SetPointerPosition(position);
        _lastPointer = position;
    }
    input.SetPointerDown(pointer);
    for (unsigned k = 0; k < static_cast<unsigned>(Key::Count); ++k)
        input.SetKeyDown(static_cast<Key>(k), (keys >> k) & 1u);
}

void ScriptedInput::OnFeedInput(World& world) {
    Input& input = world.input();
    if (Done()) {
        // A finished script keeps letting everything go each frame, while an empty one leaves the
        // input alone.
        if (!_steps.empty()) Apply(input, false, _lastPointer, 0);
        return;
    }
    const Step& s = _steps[_step];
    // Five frames give 0, 0.25, 0.5, 0.75 and 1; a single frame goes straight to the end point.
    float t = s.frames > 1 ? static_cast<float>(_frameInStep) / static_cast<float>(s.frames - 1) : 1.0f;
    Apply(input, s.pointer, s.from + (s.to - s.from) * t, s.keys);
    if (++_frameInStep >= s.frames) {
        ++_step;
        _frameInStep = 0;
    }
}

}  // namespace Loom
