/*
 * Plugs itself into the haptics for its own lifetime and appends each pulse it hears to a bounded
 * list that can be counted by kind.
 */
#include "engine/haptics/haptic_recorder.h"

#include <algorithm>

namespace Loom {

HapticRecorder::HapticRecorder(Haptics& haptics) : _haptics(haptics) {
    _haptics.AddOutput(*this);
}

HapticRecorder::~HapticRecorder() {
    _haptics.RemoveOutput(*this);
}

void HapticRecorder::Pulse(const HapticPulse& pulse) {
    // At 4096 records the oldest 2048 go in one erase, which spreads the cost of shifting the
    // rest.
    if (_records.size() >= kMaxRecords)
        _records.erase(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    _records.push_back(pulse);
}

std::size_t HapticRecorder::Count(HapticKind kind) const {
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(),
                                                  [kind](const HapticPulse& p) { return p.kind == kind; }));
}

}  // namespace Loom
