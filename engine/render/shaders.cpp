/*
 * Holds the GLSL text for three vertex and fragment pairs: lit surfaces, the depth-only shadow map
 * and the UI. Surfaces and shadows build each object's matrix from four per-instance columns and
 * blend its shape by iParams.x, while iParams.y carries smoothness and iParams.z emission. The
 * shadow pass must come before the surface pass that samples its map, and both must be given the
 * same light matrix for the lookups to line up. Attribute locations are written here as plain
 * numbers, so a change to the Attribute enum has to be repeated in these strings.
 */
#include "engine/render/shaders.h"

namespace Loom::Shaders {

// Dividing the normal by the squared scales keeps it perpendicular under uneven scaling: with
// scale (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0) once the matrix is
// applied, and is normalised last. The floor of 1e-10 avoids a division by zero when an axis is
// scaled flat. Shininess grows with the square of smoothness, so 0.5 gives 6 + 174 * 0.25 = 49.5.
// The shadow coordinate goes from -1..1 to 0..1 with no divide by w, which holds only for an
// orthographic light.
const char* const kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aMorphPosition;
layout(location = 4) in vec3 aMorphNormal;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;  // orthographic: w stays 1
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform float uSpecular;
uniform float uRim;

// The way to the camera interpolates linearly as the position does: the difference is taken per corner.
out vec3 vToCamera;
out vec3 vNormal;
out vec2 vUv;
// What is the same at every corner of an object is flat, so nothing interpolates it per pixel: its colour,
// and the surface terms that depend only on its smoothness (shininess, highlight strength, emission, the
// sky's rim colour).
flat out vec4 vColor;
flat out vec4 vSurface;
flat out vec3 vRim;
out vec3 vShadowCoord;  // texel coordinates and depth in the shadow map

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 p = mix(aPosition, aMorphPosition, iParams.x);
    vec3 n = mix(aNormal, aMorphNormal, iParams.x);
    vec4 world = model * vec4(p, 1.0);
    // The inverse transpose of a rotation-and-scale matrix is the same matrix over the squared scales.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (n / max(s2, vec3(1e-10))));
    vToCamera = uCameraPosition - world.xyz;
    vUv = aUv;
    vColor = iColor;
    float smoothness = iParams.y;
    vSurface = vec4(mix(6.0, 180.0, smoothness * smoothness), smoothness * uSpecular, iParams.z, 0.0);
    vRim = uAmbientSky * (uRim * (0.3 + smoothness));
    vShadowCoord = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;

in vec3 vToCamera;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vSurface;  // shininess, highlight strength, emission
flat in vec3 vRim;
in vec3 vShadowCoord;

// The view's light and ambient, folded on the CPU into what each pixel needs.
uniform vec3 uLightToward;  // unit, towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientLevel;  // the ambient light on a surface facing sideways
uniform vec3 uAmbientSlope;  // added per unit of the normal's upward part
uniform bool uUnlit;
uniform sampler2D uTexture;
uniform bool uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

out vec4 fragColor;

float Lit() {
    if (!uShadows) return 1.0;
    vec3 s = vShadowCoord;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    // Where the map's texels are smaller than pixels, four taps would land within about a pixel of each
    // other: one tap of hardware 2x2 filtering shows the same.
    return texture(uShadowMap, vec3(s.xy, s.z - 0.0015));
#else
    // Four taps of hardware 2x2 filtering, a texel and a half apart: a soft edge at a small cost.
    float sum = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            sum += texture(uShadowMap, vec3(s.xy + (vec2(x, y) - 0.5) * uShadowTexel * 1.5, s.z - 0.0015));
    return sum * 0.25;
#endif
}

void main() {
    vec4 base = vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    if (uUnlit) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(vToCamera);
    vec3 l = uLightToward;

    // Wrapped diffuse keeps the terminator soft, as on a sunny, cloudy-bright day.
    const float wrap = 0.35;
    float diffuse = max(0.0, (dot(n, l) + wrap) * (1.0 / (1.0 + wrap)));
    float lit = Lit();
    float shade = (1.0 - uShadowStrength) + uShadowStrength * lit;
    vec3 ambient = uAmbientLevel + uAmbientSlope * n.y;

    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), vSurface.x) * vSurface.y * lit;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float fresnel = edge * edge * edge;

    vec3 color = base.rgb * (ambient + uLightColor * (diffuse * shade) + vSurface.z) + uLightColor * specular +
                 vRim * fresnel;
    fragColor = vec4(min(color, vec3(1.0)), base.a);
}
)";

// Morphs first and places second, as the surface shader does, so a shadow follows the blended
// shape. Using the same locations lets the same vertex and instance layout feed both passes;
// normals, UVs and colour are left out because only depth matters here.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aMorphPosition;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 10) in vec4 iParams;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProjection * model * vec4(mix(aPosition, aMorphPosition, iParams.x), 1.0);
}
)";

// The body is empty because the depth test writes the fragment's depth by itself, and the pass has
// no colour output.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. There
// is no vertical flip, so y = 0 is the bottom edge. The effect values are flat, taken from one
// vertex of each triangle, so all corners of a quad need the same ones.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 9) in vec4 aColor;
layout(location = 11) in vec3 aEffect;
layout(location = 12) in vec3 aEffectColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vEffect;
flat out vec3 vEffectColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEffect = aEffect;
    vEffectColor = aEffectColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The same steps as the UI's CPU effect, on straight colour: texel (stored premultiplied, so filtering
// never darkens an edge) times tint, then grey, then the colour mode; premultiplied again for blending.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec3 vEffect;
flat in vec3 vEffectColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (t.a <= 0.0) discard;
    vec3 c = min(t.rgb / t.a, vec3(1.0)) * vColor.rgb;
    float a = t.a * vColor.a;
    float grey = vEffect.x, mode = vEffect.y, f = vEffect.z;
    if (grey > 0.0) c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), grey);
    if (f > 0.0) {
        if (mode < 0.5)
            c = mix(c, c * vEffectColor, f);
        else if (mode < 1.5)
            c = mix(c, vEffectColor, f);
        else
            c = clamp(c + vEffectColor * f, 0.0, 1.0);
    }
    fragColor = vec4(c * a, a);
}
)";

}  // namespace Loom::Shaders
