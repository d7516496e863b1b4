#pragma once
#include <optional>

#include "crafting/symbol_mark.h"
#include "levels/bead_symbol.h"
#include "platform/events.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/tweening.h"

namespace Pegloom {

// One colour box of the tweezers stage. While somebody listens it reports the pointer held on it, then
// plays a short punch during which it ignores the pointer: a held finger places a bead every 0.16 s.
class BeadBox : public ComponentOf<BeadBox> {
public:
    static constexpr float kPunchScale = 1.2f;
    static constexpr float kPunchHalfTime = 0.08f;
    // The tray's model, and the child whose collider takes the taps.
    static constexpr float kModelWidth = 0.66f;
    static constexpr float kModelHeight = 0.2f;
    static constexpr float kModelDepth = 0.5f;
    static constexpr const char* kHitAreaName = "Hit Area";

    Event<> OnBoxHit;

    BeadBox() = default;
    BeadBox(const BeadBox& o) : ComponentOf(o) {}

    // Once, right after the box was created and scaled: the punch, the camera, the colour slot, the collider,
    // and the colour's symbol on the badge over the heap when there is one.
    void Init(const MaterialPtr& material, std::optional<Common::BeadSymbol> symbol = std::nullopt);
    // The mark on the badge, whose symbol says which colour the box offers.
    SymbolMark* Mark() const;
    // The box ignores the pointer from now on.
    void Deactivate() { OnBoxHit.Clear(); }
    // Turns the hit area (in the box's own axes, its scale included) and sizes it, its near face through
    // the box's centre: the row makes it face the camera and fill the box's whole share of the row.
    void FitHitArea(Quat localRotation, Vec3 size);

    bool IsPunching() const { return _sequence && _sequence->IsPlaying(); }

    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Ref<Collider> _collider;
    Ref<Transform> _hitArea;
    float _restScale = 1;
    Ref<Camera> _mainCamera;
    SequencePtr _sequence;
};

}  // namespace Pegloom
