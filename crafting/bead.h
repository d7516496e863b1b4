#pragma once
#include <memory>
#include <vector>

#include "platform/animation.h"
#include "platform/events.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/tweening.h"

namespace Pegloom {

// One placed bead: flies from its box into its cell and back on undo, takes its palette colour, and melts
// under the iron. Melting runs only while somebody listens to OnIronCollision, so beads touched outside
// the ironing stage stay as they are; contact time adds up over separate passes and is never reset.
class Bead : public ComponentOf<Bead> {
public:
    static constexpr int Progress = Animator::StringToHash("Progress");
    // Progress per second of contact: a bead melts after a quarter of a second under the iron.
    static constexpr float kMeltRate = 4;
    static constexpr float kJumpPower = 0.3f;
    static constexpr float kJumpTime = 0.08f;
    static constexpr float kRollbackTime = 0.3f;
    // A wrong bead's jiggle: how far its look swings to each side (world units), for how long, how often.
    static constexpr float kWobbleReach = 0.1f;
    static constexpr float kWobbleTime = 0.25f;
    static constexpr int kWobbleSwings = 6;

    // Raised with the bead once it has fully melted.
    Event<Bead&> OnIronCollision;

    Bead() = default;
    Bead(const Bead& o) : ComponentOf(o) {}

    // On the first deformable renderer among the active children and on the first plain renderer among
    // all children, inactive ones included.
    void SetMaterial(const MaterialPtr& material);
    // A jump to the world point for the caller to sequence; remembers where the bead started.
    TweenPtr Jump(Vec3 transformPoint);
    // Back to where the last jump started, then gone: into `pool` when the bead came from there, else
    // destroyed.
    void Rollback(ObjectPool* pool = nullptr);
    // Jiggles the bead's look side to side, a sign of a wrong colour that needs no colour to be seen; the
    // bead itself stays put.
    void Wobble();
    bool IsWobbling() const { return _wobble && _wobble->IsPlaying(); }
    // What shows the bead: its first deformable renderer's object.
    Transform* Look() const;

    float IronProgress() const { return _ironProgress; }
    bool IsMelting() const { return _triggerEntered; }
    Vec3 InitialPosition() const { return _initialPosition; }

    // Handed out again by a pool: unmelted and unheard, as the template.
    void ResetFrom(const Component& original) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StopWobble();

    Ref<Animator> _animator;
    TweenPtr _wobble;
    Vec3 _lookRest;
    Vec3 _initialPosition;
    float _ironProgress = 0;
    bool _triggerEntered = false;
};

// Beads as handed from the tweezers stage to the ironing stage: one list object both sides share.
using BeadList = std::vector<Ref<Bead>>;
using BeadListPtr = std::shared_ptr<BeadList>;

}  // namespace Pegloom
