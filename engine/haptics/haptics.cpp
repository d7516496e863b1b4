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
    if (_records.size() >= kMaxRecords)
        _records.erase(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    _records.push_back({kind, allowControllerRumble, _time.FrameCount()});
    if (_output && allowControllerRumble) _output->Pulse(kind, PatternOf(kind));
}

}  // namespace Loom
