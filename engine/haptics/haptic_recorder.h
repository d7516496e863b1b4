#pragma once
#include <cstddef>
#include <vector>

#include "engine/haptics/haptics.h"

namespace Loom {

// Keeps the most recent pulses sent to a world's haptics while it lives: plugged in from construction to
// destruction, so it must go before the haptics do.
class HapticRecorder : public HapticOutput {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    explicit HapticRecorder(Haptics& haptics);
    ~HapticRecorder() override;
    HapticRecorder(const HapticRecorder&) = delete;
    HapticRecorder& operator=(const HapticRecorder&) = delete;

    void Pulse(const HapticPulse& pulse) override;

    // Oldest first; past the cap the older half is dropped.
    const std::vector<HapticPulse>& Records() const { return _records; }
    std::size_t Count(HapticKind kind) const;
    void Clear() { _records.clear(); }

private:
    Haptics& _haptics;
    std::vector<HapticPulse> _records;
};

}  // namespace Loom
