/*
 * Stamps each requested pulse with the current frame number and passes it at once to the outputs,
 * in the order they were added.
 */
#include "engine/haptics/haptics.h"

#include "engine/loop/game_time.h"

namespace Loom {

RumblePattern Haptics::PatternOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success:
            return {0.25f, 0.6f, 60, 110};
        case HapticKind::LightImpact:
            return {0.0f, 0.35f, 25, 0};
        case HapticKind::MediumImpact:
            return {0.3f, 0.55f, 35, 0};
        case HapticKind::HeavyImpact:
            return {0.8f, 0.7f, 60, 0};
    }
    return {};
}

void Haptics::Play(HapticKind kind, bool allowControllerRumble) {
    HapticPulse pulse{kind, allowControllerRumble, _time.FrameCount()};
    // An output must not add or remove outputs from inside Pulse, because changing the vector can
    // invalidate this loop's iterators.
    for (HapticOutput* o : _outputs) o->Pulse(pulse);
}

void Haptics::AddOutput(HapticOutput& output) {
    _outputs.push_back(&output);
}

void Haptics::RemoveOutput(HapticOutput& output) {
    std::erase(_outputs, &output);
}

}  // namespace Loom
