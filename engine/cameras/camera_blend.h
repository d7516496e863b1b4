#pragma once
#include "engine/cameras/camera_state.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/tween/ease.h"

namespace Loom {

// How a switch between two cameras looks. Zero (or less) seconds is a cut.
struct BlendDefinition {
    Ease ease = Ease::InOutSine;
    float seconds = 2;
    bool IsCut() const { return seconds <= 0; }
};

// A running move of the output camera from where it stood at the switch to the new live camera.
class CameraBlend {
public:
    CameraBlend(Ref<VirtualCamera> from, Ref<VirtualCamera> to, BlendDefinition definition, CameraState start)
        : _from(std::move(from)), _to(std::move(to)), _definition(definition), _start(start) {}

    // Empty once that camera has been destroyed.
    const Ref<VirtualCamera>& From() const { return _from; }
    const Ref<VirtualCamera>& To() const { return _to; }
    float Duration() const { return _definition.seconds; }
    Ease GetEase() const { return _definition.ease; }
    float Elapsed() const { return _elapsed; }
    bool IsComplete() const { return _elapsed >= _definition.seconds; }

    void Advance(float delta) { _elapsed += delta; }
    // The blended view; `target` is what the live camera asks for now.
    CameraState Evaluate(const CameraState& target) const;

private:
    Ref<VirtualCamera> _from;
    Ref<VirtualCamera> _to;
    BlendDefinition _definition;
    CameraState _start;
    float _elapsed = 0;
};

}  // namespace Loom
