#pragma once
#include "engine/core/math.h"

namespace Loom {

// Scene-wide look: the ambient light is a sky-to-ground gradient, so surfaces facing down stay soft
// rather than black.
struct RenderSettings {
    Color ambientSky = Color::Hex(0xd8e4ff);
    Color ambientGround = Color::Hex(0xb8a89a);
    float ambientIntensity = 0.5f;
    // How strongly glossy surfaces show the light's highlight and the rim of the sky.
    float specular = 0.5f;
    float rim = 0.12f;
    // Side of the square shadow map in texels; 0 turns shadows off.
    int shadowMapSize = 2048;
    // Multisampling of the frame: 1 for none.
    int samples = 4;
};

}  // namespace Loom
