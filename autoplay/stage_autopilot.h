#pragma once
#include <cstdint>
#include <optional>
#include <random>

#include "crafting/beads_screen.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/screen.h"

namespace Pegloom {

// Plays the beads screen's stage with the pointer, as a player would: taps the box of the right colour,
// now and then a wrong one (and sometimes takes it back with the undo button), then presses the iron
// down and steers it over the beads that are still to melt. Feeds the world's input before each poll.
class StageAutopilot : public FrameSystem {
public:
    // Who calls OnFeedInput: the world every frame, or an owner that plays other screens as well and
    // hands over the pointer only while a stage is played.
    enum class Feeding { ByWorld, ByOwner };

    StageAutopilot(BeadsScreen& screen, Camera& outputCamera, double mistakes, std::uint64_t seed,
                   Feeding feeding = Feeding::ByWorld);
    ~StageAutopilot() override;
    StageAutopilot(const StageAutopilot&) = delete;
    StageAutopilot& operator=(const StageAutopilot&) = delete;

    // How the right box is found: from the stage's own bookkeeping, or as a player who cannot tell the
    // colours apart would, by the symbol shown on the next cell's hint and on the boxes.
    enum class Choosing { ByStage, BySymbols };
    void SetChoosing(Choosing choosing) { _choosing = choosing; }

    // Iron speed over the board, world units per second: slow enough for the beads under it to melt.
    static constexpr float kIronSpeed = 5;

    int Taps() const { return _taps; }
    int WrongTaps() const { return _wrongTaps; }
    int Undos() const { return _undos; }
    int Presses() const { return _presses; }
    // The right colour and the undo by the stage's keyboard shortcuts (space, backspace) instead of taps;
    // a wrong colour is still a tap, as no key places one.
    void UseKeys(bool keys) { _keys = keys; }

    void OnFeedInput(World& world) override;

private:
    void Place(Input& input);
    void Iron(Input& input, float delta);
    Vec2 ScreenPointOf(Vec3 world) const;
    int RightBox(const TweezersScreen& tweezers) const;
    int BoxShowingTheHintsSymbol(const TweezersScreen& tweezers) const;
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }

    BeadsScreen& _screen;
    Camera& _camera;
    Feeding _feeding;
    Choosing _choosing = Choosing::ByStage;
    double _mistakes;
    std::mt19937_64 _random;
    int _wait = 0;     // frames before the next action
    int _holding = 0;  // frames the pointer (or `_key`) stays down
    bool _keys = false;
    std::optional<Key> _key;
    bool _undoNext = false;
    Vec2 _pointer;
    bool _ironDown = false;
    float _sincePress = 0;
    int _taps = 0, _wrongTaps = 0, _undos = 0, _presses = 0;
};

}  // namespace Pegloom
