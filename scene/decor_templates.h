#pragma once
#include <string>

#include "platform/animation.h"
#include "platform/result.h"
#include "platform/scene.h"
#include "screens/decor_settings_builder.h"

namespace Pegloom {

// The decor models as recipes: small pastel objects, two for each collection (magnets for the fridge, a
// bow and a sun hat for the mannequin, a plant pot and a keyring for the hook holder, a star and a trophy
// for the display, a lamp and a pencil cup for the desk, a teacup and a teapot for the tea table, a
// picture and a vase for the room). A catalogue entry picks one by its model name.
//
// A model fits the unit box round its origin: standing models rest on the box's floor (y = -0.5), hanging
// ones have their back on its far side (z = +0.5). A slot sets it on or against its furniture by the box
// it really fills (Measure). Everything moves under a "Pivot" child at the model's base, centre or hook,
// so it pops in from there.
//
// Its animator waits until asked: "Appear" pops the model in from nothing with a little overshoot in
// kAppearTime, ending with the event that completes it, and then idles; "Idle" loops a gentle sway, bob
// or swing.
class DecorTemplates {
public:
    static constexpr float kAppearTime = 0.5f;
    // The appear clip holds its last pose this long after its completion event before the idle takes over,
    // so the event is never skipped by the move on.
    static constexpr float kAppearHold = 0.1f;

    // The box a model fills at rest in its root's frame, and whether it stands on its base (or is pinned
    // or hung by its back).
    struct Extent {
        Vec3 min;
        Vec3 max;
        bool standing;
    };

    static Result<Extent> Measure(const std::string& model);
    // Every recipe as a template with a DecorPrefab on its root, by model name.
    static Screens::DecorModels Install(Scene& scene);
};

}  // namespace Pegloom
