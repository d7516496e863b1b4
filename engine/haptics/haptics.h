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
    // A game controller may rumble for it; a phone's motor goes whatever this says.
    bool controllerRumble;
    std::uint64_t frame;
};

// Where pulses go: the desktop backend rumbles a game controller, a recorder keeps them for tests and
// headless runs. Every output hears every pulse.
class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    virtual void Pulse(const HapticPulse& pulse) = 0;
};

// Haptic pulses of a few kinds, sent to each output plugged in (none by default).
class Haptics {
public:
    explicit Haptics(const GameTime& time) : _time(time) {}

    void Play(HapticKind kind, bool allowControllerRumble = true);
    static RumblePattern PatternOf(HapticKind kind);

    void AddOutput(HapticOutput& output);
    void RemoveOutput(HapticOutput& output);

private:
    const GameTime& _time;
    std::vector<HapticOutput*> _outputs;
};

}  // namespace Loom
