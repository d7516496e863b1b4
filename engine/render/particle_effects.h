#pragma once
// Ready-made particle effects, built as object trees so they can serve as templates.
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"

namespace Loom::ParticleEffects {

// A burst of tumbling paper confetti with two child effects: glittering sparks and a soft puff.
// Not playing until Play() (which plays the children too). Created as a template when `asTemplate`.
GameObject& ConfettiBurst(Scene& scene, Transform* parent = nullptr, bool asTemplate = false);
// Soft white puffs rising and spreading while it plays.
GameObject& Steam(Scene& scene, Transform* parent = nullptr, bool asTemplate = false);

}  // namespace Loom::ParticleEffects
