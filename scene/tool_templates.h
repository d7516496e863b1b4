#pragma once
#include "flow/prefabs_settings.h"
#include "platform/animation.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom {

// The tools and the coin as recipes: three tweezers skins and three iron skins (entry 0 of each the
// default, the others won as rewards under their skin names), and the flying coin.
class ToolTemplates {
public:
    static constexpr const char* kTweezersClassic = "TweezersClassic";
    static constexpr const char* kTweezersRoseGold = "TweezersRoseGold";
    static constexpr const char* kTweezersCandy = "TweezersCandy";
    static constexpr const char* kIronClassic = "IronClassic";
    static constexpr const char* kIronMint = "IronMint";
    static constexpr const char* kIronRetro = "IronRetro";
    // How far a pressed iron goes down; the ironing stage's object stands this much plus a little above
    // the beads.
    static constexpr float kIronDownHeight = 0.3f;
    // The height of the iron's solid collider above its origin.
    static constexpr float kIronColliderHeight = 0.5f;
    // The soleplate's underside above the iron's origin (the collider's floor): a pressed iron sits on
    // the beads rather than in them.
    static constexpr float kSoleLift = 0.06f;

    // `title` names the template, which is what the player reads when the skin is offered.
    struct TweezersStyle {
        const char* skinName;
        const char* title;
        Color metal;
        Color grip;
        bool pearl;  // a bead of the grip's colour at the joint
    };
    struct IronStyle {
        const char* skinName;
        const char* title;
        Color shell;
        Color sole;
        Color handle;
    };

    // Everything at once: the skins and the coin as templates, in a settings object.
    static PrefabsSettings BuildPrefabsSettings(Scene& scene);

    // Its tips at the origin, the tweezers rise towards the lower right of a view from above.
    static SkinPrefab& BuildTweezers(Scene& scene, const TweezersStyle& style);
    // Its soleplate's underside at the origin, nose along +z; the body rests tilted on its nose and lies
    // flat when pressed. Carries the Iron and its tagged collider.
    static SkinPrefab& BuildIron(Scene& scene, const IronStyle& style);
    static GameObject& BuildCoin(Scene& scene);

private:
    static ControllerPtr TweezersPreview();
    static ControllerPtr IronPreview();
};

}  // namespace Pegloom
