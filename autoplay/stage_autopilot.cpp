/*
 * Plays one stage of the beads screen through the pointer, and through keys when they are on. Each
 * frame the screen's phase picks the work: Place taps boxes or the undo, Iron drags the iron over
 * the beads, and in other phases the pointer is lifted and the settling wait set again. A press
 * spans several frames, so what is held, for how long and where the pointer stands is kept in
 * members between calls. `_holding` serves both phases: in Place it counts frames a press stays
 * down, in Iron frames the pointer stays up.
 */
#include "autoplay/stage_autopilot.h"

#include <limits>

#include "autoplay/screen_points.h"
#include "crafting/symbol_mark.h"

namespace Pegloom {

namespace {
constexpr int kTapFrames = 2;
constexpr int kSettleFrames = 36;   // the boxes slide in one after another
constexpr float kPressSpan = 2.5f;  // seconds between lifts of the iron
constexpr int kLiftFrames = 10;
}  // namespace

StageAutopilot::StageAutopilot(BeadsScreen& screen, Camera& outputCamera, double mistakes, std::uint64_t seed,
                               Feeding feeding)
    : _screen(screen), _camera(outputCamera), _feeding(feeding), _mistakes(mistakes), _random(seed) {
    // Taken over in the middle of a stage, the boxes may still be sliding in.
    _wait = kSettleFrames;
    // With another feeding the stage is not registered, and its owner has to call OnFeedInput each
    // frame.
    if (_feeding == Feeding::ByWorld) _screen.world().AddSystem(*this);
}

StageAutopilot::~StageAutopilot() {
    if (_feeding == Feeding::ByWorld) _screen.world().RemoveSystem(*this);
}

Vec2 StageAutopilot::ScreenPointOf(Vec3 world) const {
    Vec3 s = _camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

void StageAutopilot::OnFeedInput(World& world) {
    Input& input = world.input();
    switch (_screen.GetPhase()) {
        case BeadsScreen::Phase::Placing:
            Place(input);
            break;
        case BeadsScreen::Phase::Ironing:
            Iron(input, world.time().UnscaledDelta());
            break;
        default:
            input.SetPointerDown(false);
            _wait = kSettleFrames;
            break;
    }
}

void StageAutopilot::Place(Input& input) {
    // A press set to 2 is let go on the second frame after it. The wait drawn at the tap starts
    // counting only after that, so it measures the gap between release and next press.
    if (_holding > 0) {
        if (--_holding > 0) return;
        if (_key)
            input.SetKeyDown(*_key, false);
        else
            input.SetPointerDown(false);
        _key.reset();
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    TweezersScreen& tweezers = _screen.Tweezers();
    if (!tweezers.IsPlacing()) return;
    // Never inside the last punch of a box: a tap there would be lost.
    _wait = 9 + static_cast<int>(_random() % 6);
    if (_undoNext) {
        _undoNext = false;
        RectTransform* undo = tweezers.UI() ? tweezers.UI()->UndoRectTransform() : nullptr;
        if (undo) {
            _pointer = CentreOf(*undo);
            ++_undos;
            if (_keys) _key = Key::Backspace;
        }
    } else {
        const auto& boxes = tweezers.Boxes();
        int right = RightBox(tweezers);
        int n = static_cast<int>(boxes.size());
        int choice = right;
        // An unknown right box (-1) leads to a random one, as long as there is more than one to
        // pick from.
        if (n > 1 && (right < 0 || Chance(_mistakes))) {
            choice = static_cast<int>(_random() % static_cast<unsigned>(n - 1));
            // Skips over the right box: with 4 boxes and the right one at 1, the draw gives 0, 1
            // or 2, which become 0, 2 or 3.
            if (choice >= right && right >= 0) ++choice;
        }
        if (choice < 0 || choice >= n || !boxes[static_cast<std::size_t>(choice)]) return;
        _pointer = ScreenPointOf(boxes[static_cast<std::size_t>(choice)]->transform().Position());
        ++_taps;
        if (choice != right) {
            ++_wrongTaps;
            // Half of the wrong taps are taken back on the next turn; the others stay on the
            // field.
            _undoNext = Chance(0.5);
        } else if (_keys) {
            _key = Key::Space;
        }
    }
    _holding = kTapFrames;
    // A key replaces the pointer for this press. A wrong tap sets no key, so it goes through the
    // pointer even when keys are on.
    if (_key) return input.SetKeyDown(*_key, true);
    input.SetPointerPosition(_pointer);
    input.SetPointerDown(true);
}

int StageAutopilot::RightBox(const TweezersScreen& tweezers) const {
    return _choosing == Choosing::BySymbols ? BoxShowingTheHintsSymbol(tweezers) : tweezers.RightBoxIndex();
}

// What is drawn decides: the texture on the hint's mark against the texture on each box's mark.
int StageAutopilot::BoxShowingTheHintsSymbol(const TweezersScreen& tweezers) const {
    // Any missing link, be it the cell, its mark or the texture, gives -1, which Place treats as
    // not knowing the right box. Textures are compared by address, and the first matching box
    // wins.
    const PlaceholdersMatrix& cells = _screen.BeadFieldMatrix();
    int row = tweezers.CurrentRow(), column = tweezers.CurrentColumn();
    if (row < 0 || column < 0 || row >= cells.RowsCount() || column >= cells.ColumnsCount()) return -1;
    GameObject* cell = cells(row, column).Get();
    const SymbolMark* hint = cell ? cell->GetComponentInChildren<SymbolMark>(true) : nullptr;
    const Texture* shown = hint ? hint->ShownTexture() : nullptr;
    if (!shown) return -1;
    const auto& boxes = tweezers.Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SymbolMark* mark = boxes[i] ? boxes[i]->Mark() : nullptr;
        if (mark && mark->ShownTexture() == shown) return static_cast<int>(i);
    }
    return -1;
}

void StageAutopilot::Iron(Input& input, float delta) {
    Pegloom::Iron* iron = _screen.Ironing().GetIron();
    const BeadListPtr& beads = _screen.Ironing().PlacedBeads();
    if (!iron || !iron->IsActive() || !beads || beads->empty()) {
        input.SetPointerDown(false);
        return;
    }
    Camera& camera = _camera;
    if (!_ironDown) {
        // Lifted now and then, as a hand does: each press puffs steam again.
        if (_holding > 0) {
            --_holding;
            return;
        }
        // Each press starts afresh from where the iron is now, so the pointer lands on it whatever
        // offset built up during the last drag.
        _pointer = ScreenPointOf(iron->transform().Position());
        input.SetPointerPosition(_pointer);
        input.SetPointerDown(true);
        _ironDown = true;
        _sincePress = 0;
        ++_presses;
        return;
    }
    _sincePress += delta;
    if (_sincePress > kPressSpan) {
        input.SetPointerDown(false);
        _ironDown = false;
        _holding = kLiftFrames;
        return;
    }
    // Towards the nearest bead still to melt, at a hand's pace.
    Vec3 at = iron->transform().Position();
    Vec3 target = at;
    float best = std::numeric_limits<float>::max();
    for (const Ref<Bead>& bead : *beads) {
        if (!bead) continue;
        Vec3 p = bead->transform().Position();
        // Squared distance over the ground plane; height is left out, and the order of distances
        // stays the same without the root.
        float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
        if (d < best) {
            best = d;
            target = p;
        }
    }
    Vec3 move{target.x - at.x, 0, target.z - at.z};
    // A bead closer than one frame's reach is met exactly rather than overshot.
    move = ClampLength(move, kIronSpeed * delta);
    // The iron follows the pointer's point one unit in front of the camera, scaled up by its gain.
    Vec3 wanted = move / Pegloom::Iron::kDragGain;
    Vec3 here = camera.ScreenToWorldPoint({_pointer.x, _pointer.y, 1});
    Vec3 right = camera.ScreenToWorldPoint({_pointer.x + 1, _pointer.y, 1}) - here;
    Vec3 up = camera.ScreenToWorldPoint({_pointer.x, _pointer.y + 1, 1}) - here;
    float rr = Dot(right, right), uu = Dot(up, up);
    // `right` and `up` are what one pixel moves that point in the world, so dividing by their
    // squared lengths turns the wanted move into pixels. With a pixel worth 0.002 units and 0.01
    // wanted along it, 0.00002 / 0.000004 gives 5 pixels. A zero length would divide by zero, so
    // the pointer then stays put.
    if (rr > 0 && uu > 0) _pointer = _pointer + Vec2{Dot(wanted, right) / rr, Dot(wanted, up) / uu};
    input.SetPointerPosition(_pointer);
    input.SetPointerDown(true);
}

}  // namespace Pegloom
