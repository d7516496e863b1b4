#pragma once
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom {

// The warm room the collections stand in: a honey wooden floor and a papered wall with a panelled dado,
// one bay of them for each piece of furniture, with a lamp glowing on the wall between bays. The floor is
// at y = 0 and the wall's face at z = 0 of the parent, as the furniture expects; the room runs along x.
class RoomBuilder {
public:
    // Bay i is centred at x = firstX + spacing * i.
    struct Bays {
        float firstX = 0;
        float spacing = 24;
        int count = 1;
    };
    // The scene-wide light the room is made for: the render settings' ambient gradient, and the backdrop
    // the camera clears to where nothing is drawn.
    struct Ambience {
        Color sky;
        Color ground;
        float intensity;
        Color backdrop;
    };

    static constexpr float kWallHeight = 30;
    static constexpr float kDepth = 64;
    static constexpr Ambience kAmbience{Color::Hex(0xfff0de), Color::Hex(0xf2cfb4), 0.58f,
                                        Color::Hex(0xf8dcc8)};

    static GameObject& Build(Scene& scene, Transform* parent, const Bays& bays);
    // A soft, warm sun from the front left above, its shadows light; it turns the light's object. The
    // renderer uses the scene's first light only, so this is meant for that one.
    static void ApplyLight(Light& light);
};

}  // namespace Pegloom
