#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace Loom::Shaders {

// Attribute locations shared by every program.
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kMorphPosition = 3,
    kMorphNormal = 4,
    kModel0 = 5,  // four columns: 5..8
    kColor = 9,
    kParams = 10,
    kEffect = 11,       // UI: grey, colour mode, colour factor
    kEffectColor = 12,  // UI
};

extern const char* const kSurfaceVertex;
// Built with SHADOW_TAPS defined as 1 or 4 (the lookups that filter a shadow edge) and TEXTURED as 0 or 1.
// A branch on a uniform would cost a software rasteriser both ways, so each is a program of its own.
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// UI quads: screen pixels in, premultiplied colour out.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace Loom::Shaders
