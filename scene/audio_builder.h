#pragma once
#include "platform/scene.h"
#include "services/audio_controller.h"

namespace Pegloom {

// The scene's sound effects: the audio controller with its four sources on child objects of their own,
// their clips made at start-up.
class AudioBuilder {
public:
    static AudioController& Build(Scene& scene);
};

}  // namespace Pegloom
