#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Loom {

// A directional light shining along its object's forward axis; the renderer uses the first enabled one.
class Light : public ComponentOf<Light> {
public:
    Color color = Color::White();
    float intensity = 1;
    bool castShadows = true;
    // 0 no shadow .. 1 black shadow.
    float shadowStrength = 0.45f;
    // A scene lit for a mood brings its own ambient gradient; otherwise the render settings' is used.
    bool overridesAmbient = false;
    Color ambientSky = Color::White();
    Color ambientGround = Color::White();
    float ambientIntensity = 0.5f;
};

}  // namespace Loom
