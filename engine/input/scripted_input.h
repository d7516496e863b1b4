#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/input/input.h"
#include "engine/loop/world.h"

namespace Loom {

// Pointer and keys played from a script, one step after another, for headless runs and tests. Each step
// holds its state for a number of frames; the edges between steps are the presses and releases the game
// sees. When the script runs out, everything is let go.
class ScriptedInput : public FrameSystem {
public:
    // The pointer held at one place.
    ScriptedInput& Hold(Vec2 pixels, int frames);
    // The pointer held and moved in a straight line, reaching `to` on the last frame.
    ScriptedInput& Drag(Vec2 from, Vec2 to, int frames);
    // Keys held together (nothing else).
    ScriptedInput& Keys(std::initializer_list<Key> keys, int frames);
    // Nothing held.
    ScriptedInput& Idle(int frames);

    bool Done() const { return _step >= _steps.size(); }
    void Clear();

    void OnFeedInput(World& world) override;

private:
    struct Step {
        bool pointer = false;
        Vec2 from, to;
        std::uint32_t keys = 0;  // bit per Key
        int frames = 0;
    };
    void Apply(Input& input, bool pointer, Vec2 position, std::uint32_t keys);

    std::vector<Step> _steps;
    std::size_t _step = 0;
    int _frameInStep = 0;
    Vec2 _lastPointer;
};

}  // namespace Loom
