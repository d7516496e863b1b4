#pragma once
#include <cstdint>
#include <vector>

namespace Loom {

class GameTime;

enum class HapticKind { Success, LightImpact, MediumImpact, HeavyImpact };

// How a pulse feels on a device that can only rumble: motor strengths 0..1 and a length.
struct RumblePattern {
    float low = 0;
    float high = 0;
    int milliseconds = 0;
    // A second beat after a short gap (the success pattern), 0 for none.
    int secondBeatDelayMs = 0;
};

struct HapticPulse {
    HapticKind kind;
    bool controllerRumble;
    std::uint64_t frame;
};

// Where pulses are felt; the desktop backend rumbles a game controller, headless has none.
class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    virtual void Pulse(HapticKind kind, const RumblePattern& pattern) = 0;
};

// Haptic pulses of a few kinds. Every pulse is recorded (tests read them back); it is felt only where the
// backend has an output and the request allows a controller to rumble.
class Haptics {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    explicit Haptics(const GameTime& time) : _time(time) {}

    void Play(HapticKind kind, bool allowControllerRumble = true);
    static RumblePattern PatternOf(HapticKind kind);

    void SetOutput(HapticOutput* output) { _output = output; }
    const std::vector<HapticPulse>& Records() const { return _records; }
    void ClearRecords() { _records.clear(); }

private:
    const GameTime& _time;
    HapticOutput* _output = nullptr;
    std::vector<HapticPulse> _records;
};

}  // namespace Loom
