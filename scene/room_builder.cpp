/*
 * Builds the room as a row of equal bays along x, with the wall at z = 0 and the floor reaching
 * out towards -z. The textures are computed from formulas in world units and sized to one bay, so
 * planks, stripes and boards keep their measure when the spacing changes. Build makes each bay's
 * materials and meshes once and uses them again for every bay. ApplyLight is separate and adjusts
 * a light that the caller owns.
 */
#include "scene/room_builder.h"

#include <cmath>

#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

namespace {

constexpr float kPlank = 1.3f;
// Where the wall changes from boards to wallpaper; the chair rail is centred on this height and
// covers the joint.
constexpr float kDadoHeight = 4.2f;

// Stays within 0 to 1 for negative input too, since floor rounds down: -0.25 gives 0.75.
float Fraction(float x) {
    return x - std::floor(x);
}

// A cheap hash for the wood's grain and the planks' tones.
float Noise(float x, float y) {
    // The same input gives the same value, so all pixels of one board agree on its tone, length
    // and offset without anything being stored.
    return Fraction(std::sin(x * 12.9898f + y * 78.233f) * 43758.547f);
}

// Honey planks along x, their joints staggered, the grain faint.
TexturePtr FloorTexture(float width, float depth) {
    return Texture::Generate(1024, 2048, [=](float u, float v) {
        const float across = v * depth / kPlank, along = u * width;
        const float plank = std::floor(across);
        // Each row of planks has its own board length, from 7 to 10 units, and its own shift of up
        // to one length, which staggers the joints.
        const float length = 7 + 3 * Noise(plank, 1);
        const float offset = Noise(plank, 2) * length;
        const float piece = std::floor((along + offset) / length);
        Color c = Lerp(Color::Hex(0xe3b27e), Color::Hex(0xd19a63), Noise(plank, piece));
        const float grain = 0.5f + 0.5f * std::sin((along + offset) * 3.1f + std::sin(across * 9) * 2);
        c = Lerp(c, Color::Hex(0xc98f5a), grain * 0.12f);
        const float seam = std::min(Fraction(across), 1 - Fraction(across)) * kPlank;
        // This is 1 at a board's ends and 0 at its middle. The test below works out to within 0.02
        // units of an end whatever the board's length, while the seams along the planks darken
        // 0.03 units on each side.
        const float joint = std::fabs(Fraction((along + offset) / length) - 0.5f) * 2;
        if (seam < 0.03f || joint > 1 - 0.02f / length * 2) c = Lerp(c, Color::Hex(0x9c6a42), 0.55f);
        return c;
    });
}

// Warm cream paper with soft stripes, and little dots between them staggered row by row.
TexturePtr WallpaperTexture(float width, float height) {
    return Texture::Generate(512, 1024, [=](float u, float v) {
        // One unit of x is a stripe period of 2.4 world units, one unit of y a row of dots 1.6
        // high.
        const float x = u * width / 2.4f, y = v * height / 1.6f;
        Color c = Color::Hex(0xfbe6d2);
        const float stripe = Fraction(x);
        if (stripe > 0.44f && stripe < 0.56f) c = Lerp(c, Color::Hex(0xf6d3bd), 0.85f);
        // Even rows centre their dots on whole x, odd rows half a period further on.
        const float dx = Fraction(x) - (Fraction(std::floor(y) * 0.5f) < 0.25f ? 0.0f : 0.5f);
        // Taking the shorter way round completes a dot that straddles a period's edge: a dx of
        // 0.98 counts as 0.02. Scaling back to world units keeps the dots round, with a radius of
        // 0.13.
        const float ax = std::min(std::fabs(dx), 1 - std::fabs(dx)) * 2.4f, ay = (Fraction(y) - 0.5f) * 1.6f;
        if (std::hypot(ax, ay) < 0.13f) c = Lerp(c, Color::Hex(0xf0b4a0), 0.75f);
        return c;
    });
}

// Dusty rose boards below the chair rail.
TexturePtr DadoTexture(float width) {
    return Texture::Generate(1024, 128, [=](float u, float v) {
        const float x = u * width;
        Color c = Color::Hex(0xe9b3a4);
        // Boards 1.6 units wide, each with a groove of 0.064 at its start.
        const float board = Fraction(x / 1.6f);
        if (board < 0.04f) c = Lerp(c, Color::Hex(0xc98d80), 0.6f);
        if (v < 0.03f || v > 0.97f) c = Lerp(c, Color::Hex(0xd39a8c), 0.5f);
        return c;
    });
}

// A brass wall lamp with a warm, glowing shade.
void BuildSconce(FurnitureKit& kit, Vec3 at, const MaterialPtr& brass, const MaterialPtr& glow) {
    // The parts are placed relative to this group, with -z pointing out from the wall.
    Transform* lamp = &kit.Group("Wall Lamp", at).transform();
    kit.Part("Plate", Primitives::RoundedBox({0.7f, 1.2f, 0.2f}, 0.1f), brass, {0, 0, -0.1f},
             Quat::Identity(), lamp);
    // Turned to lie along z, the arm runs from -0.05 to -1.05 and ends on the shade's axis.
    kit.Part("Arm", Primitives::Cylinder(0.08f, 1.0f, 12), brass, {0, 0.2f, -0.55f}, Quat::Euler(90, 0, 0),
             lamp);
    auto shade = Primitives::Lathe({{0.45f, 0}, {0.75f, 1.1f}, {0.75f, 1.1f}, {0, 1.1f}}, 28);
    kit.Part("Shade", shade, glow, {0, 0.1f, -1.05f}, Quat::Identity(), lamp).castShadows = false;
}

}  // namespace

GameObject& RoomBuilder::Build(Scene& scene, Transform* parent, const Bays& bays) {
    GameObject& room = scene.CreateObject("Room", parent);
    FurnitureKit kit(scene, room.transform());
    const float width = bays.spacing;
    MaterialPtr floor = FurnitureKit::Textured("Floor", FloorTexture(width, kDepth), 0.25f);
    MaterialPtr paper =
        FurnitureKit::Textured("Wallpaper", WallpaperTexture(width, kWallHeight - kDadoHeight), 0.05f);
    MaterialPtr dado = FurnitureKit::Textured("Dado", DadoTexture(width), 0.2f);
    MaterialPtr trim = FurnitureKit::Paint("Trim", Color::Hex(0xfff8ef), 0.35f);
    MaterialPtr brass = FurnitureKit::Paint("Brass", Color::Hex(0xe0b25c), 0.8f);
    MaterialPtr glow = FurnitureKit::Paint("Lamp Glow", Color::Hex(0xffe3b0), 0.1f);
    // The lamps bring no light source; their glow is this emission alone.
    glow->SetEmission(0.75f);
    auto floorMesh = Primitives::Plane(width, kDepth);
    // A quad faces -z, the way the room is seen.
    auto paperMesh = Primitives::Quad(width, kWallHeight - kDadoHeight);
    auto dadoMesh = Primitives::Quad(width, kDadoHeight);
    auto skirting = Primitives::RoundedBox({width, 0.7f, 0.3f}, 0.08f);
    auto rail = Primitives::RoundedBox({width, 0.3f, 0.25f}, 0.1f);
    for (int i = 0; i < bays.count; ++i) {
        // The middle of the bay: each piece is one spacing wide and centred here, so neighbours
        // meet edge to edge.
        const float x = bays.firstX + bays.spacing * static_cast<float>(i);
        kit.Part("Floor", floorMesh, floor, {x, 0, -kDepth * 0.5f}).castShadows = false;
        kit.Part("Wallpaper", paperMesh, paper, {x, kDadoHeight + (kWallHeight - kDadoHeight) * 0.5f, 0});
        kit.Part("Dado", dadoMesh, dado, {x, kDadoHeight * 0.5f, 0});
        // Half its height above the floor and half its depth out from the wall, so it rests
        // against both.
        kit.Part("Skirting", skirting, trim, {x, 0.35f, -0.15f});
        kit.Part("Chair Rail", rail, trim, {x, kDadoHeight, -0.12f});
        // Lamps hang on the boundaries between bays, so there is one fewer than there are bays:
        // three bays get two.
        if (i > 0) BuildSconce(kit, {x - bays.spacing * 0.5f, 11, 0}, brass, glow);
    }
    return room;
}

// Overwrites the colour, intensity, shadow strength and rotation of an existing light and leaves
// its other settings as they were.
void RoomBuilder::ApplyLight(Light& light) {
    light.color = Color::Hex(0xffe6c8);
    light.intensity = 0.72f;
    light.shadowStrength = 0.3f;
    light.transform().SetEulerAngles({38, 24, 0});
}

}  // namespace Pegloom
