/*
 * Models the decor items from primitive meshes and turns each into an animated template. A table
 * of recipes gives each model its name, its pivot, its idle motion and the function that places
 * its parts. That function serves two ends: with a scene, Parts creates an object per part under
 * the pivot; without one, it only grows a bounding box, so the measured size follows the built
 * shape. Install builds a template per recipe, whose animator rests until it is triggered, and
 * Measure runs a single recipe found by name.
 */
#include "scene/decor_templates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/rendering.h"
#include "platform/tweening.h"
#include "screens/decor_prefab.h"

namespace Pegloom {

namespace {

using Screens::DecorPrefab;

// Upright primitives turned to face the viewer (along -z).
constexpr Vec3 kFacing{90, 0, 0};

// How a model rests in its slot idle: standing ones turn a little about their base, pinned ones (magnets,
// pictures) rock and breathe, hung ones swing from their hook.
enum class Idle { Sway, Rock, Swing };

// A little light of their own keeps the colours soft on faces the sun does not reach.
MaterialPtr Pastel(const char* name, std::uint32_t hex, float smoothness = 0.35f) {
    MaterialPtr m = MakeMaterial(name, Color::Hex(hex));
    m->SetSmoothness(smoothness);
    // Only a starting value: the star and the lamp's bulb raise the emission on the material they
    // get back.
    m->SetEmission(0.12f);
    return m;
}

// The parts of one model, placed relative to its pivot: made in a scene, or only measured.
class Parts {
public:
    Parts(Scene& scene, Transform& pivot) : _scene(&scene), _pivot(&pivot) {}
    // Makes nothing; grows the box the parts fill, the pivot standing at `pivot` in it.
    explicit Parts(Vec3 pivot) : _at(pivot) {}

    void Add(const MeshPtr& mesh, const MaterialPtr& material, Vec3 at, Quat rotation,
             Vec3 scale = Vec3::One()) {
        // Without a scene the part is only measured and its material ignored, though the recipes
        // still make one.
        if (!_scene) return Grow(*mesh, at, rotation, scale);
        GameObject& part = _scene->CreateObject("Part", _pivot);
        part.transform().SetLocalPosition(at);
        part.transform().SetLocalRotation(rotation);
        part.transform().SetLocalScale(scale);
        part.AddComponent<MeshRenderer>(mesh, material);
    }
    void Add(const MeshPtr& mesh, const MaterialPtr& material, Vec3 at, Vec3 euler = Vec3::Zero(),
             Vec3 scale = Vec3::One()) {
        Add(mesh, material, at, Quat::Euler(euler), scale);
    }
    // A round rod from a to b: the upright cylinder turned onto the line between them.
    void Rod(Vec3 a, Vec3 b, float radius, const MaterialPtr& material) {
        Vec3 d = b - a;
        float length = d.Length();
        Vec3 axis = Cross(Vec3::Up(), d);
        float across = axis.Length();
        // Taking the angle by atan2 keeps it right past 90 degrees too. For the teapot's spout d
        // is (-0.2, 0.2, 0), so the axis is +z, across is 0.2 and the turn 45 degrees. A vertical
        // rod has no axis to divide by and stays unturned, even when b lies below a, since a
        // cylinder looks the same upside down.
        Quat turn = across < 1e-6f ? Quat::Identity()
                                   : Quat::AngleAxis(std::atan2(across, d.y) * kRad2Deg, axis * (1 / across));
        Add(Primitives::Cylinder(radius, length, 12), material, (a + b) * 0.5f, turn);
    }
    // A small flower facing the viewer: petals round a centre.
    void Flower(Vec3 at, float radius, const MaterialPtr& petals, const MaterialPtr& heart, int count = 5) {
        MeshPtr petal = Primitives::Sphere(radius * 0.55f, 10, 16);
        for (int i = 0; i < count; ++i) {
            float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
            // The petals' centres lie on the circle and each reaches 0.55 radii inwards, to 0.45,
            // which is just the radius of the heart. With five petals the centres are about 1.18
            // radii apart and the petals 1.1 wide, so neighbours nearly touch.
            Add(petal, petals, at + Vec3{std::cos(a), std::sin(a), 0} * radius, Vec3::Zero(), {1, 1, 0.5f});
        }
        Add(Primitives::Sphere(radius * 0.45f, 10, 16), heart, at + Vec3{0, 0, -radius * 0.2f});
    }

    // Needs at least one part added before it, or the box comes back inside out. The parts can't
    // tell whether the model stands, so that stays false until Measure sets it.
    DecorTemplates::Extent Measured() const { return {_min, _max, false}; }

private:
    void Grow(const Mesh& mesh, Vec3 at, Quat rotation, Vec3 scale) {
        // Places each vertex as the scene would: scale first, then rotation, then the part's
        // offset, then the pivot's. Going by vertices and not by the corners of the mesh's own box
        // keeps the extent tight round turned parts.
        for (const auto& v : mesh.vertices) {
            const Vec3 p = _at + at + rotation * Scale(v.position, scale);
            _min = {std::min(_min.x, p.x), std::min(_min.y, p.y), std::min(_min.z, p.z)};
            _max = {std::max(_max.x, p.x), std::max(_max.y, p.y), std::max(_max.z, p.z)};
        }
    }

    // Null means measuring, and then _at holds the pivot's place; when building, _at stays zero
    // and the pivot's transform does that work.
    Scene* _scene = nullptr;
    Transform* _pivot = nullptr;
    Vec3 _at{};
    // The box starts inside out, so the first vertex sets both corners.
    Vec3 _min = Vec3::One() * 1e9f;
    Vec3 _max = Vec3::One() * -1e9f;
};

// The magnets, the picture and the bow are built against the board: their back at z = 0 of the pivot.

void FlowerMagnet(Parts& p) {
    auto pink = Pastel("Petal", 0xf8a5c2), yellow = Pastel("Flower Heart", 0xffd966, 0.5f);
    // The disc is 0.04 thick and centred at -0.02, so its back lies exactly on the board's plane.
    p.Add(Primitives::Cylinder(0.2f, 0.04f, 32), Pastel("Magnet", 0xfdf6ec), {0, 0, -0.02f}, kFacing);
    MeshPtr petal = Primitives::Sphere(0.15f, 14, 24);
    for (int i = 0; i < 6; ++i) {
        // Petals stand 60 degrees apart, and 0.26 radians, about 15 degrees, turns the ring off
        // the axes.
        float a = 2 * 3.14159265f * static_cast<float>(i) / 6 + 0.26f;
        // Flattened to a half depth of 0.15 * 0.45 = 0.0675, the petals end at -0.0125 and so stay
        // clear of the board.
        p.Add(petal, pink, {0.2f * std::cos(a), 0.2f * std::sin(a), -0.08f}, Vec3::Zero(), {1, 1, 0.45f});
    }
    p.Add(Primitives::Sphere(0.13f, 14, 24), yellow, {0, 0, -0.13f}, Vec3::Zero(), {1, 1, 0.6f});
}

void CherryMagnet(Parts& p) {
    auto red = Pastel("Cherry", 0xff6b81, 0.75f), stem = Pastel("Stem", 0x6a994e),
         leaf = Pastel("Leaf", 0x95d5b2);
    auto shine = Pastel("Shine", 0xffffff, 0.9f);
    const Vec3 left{-0.15f, -0.16f, -0.15f}, right{0.15f, -0.22f, -0.15f}, joint{0.03f, 0.25f, -0.1f};
    // Stems start 0.12 above a cherry's centre, inside its half height of 0.16 * 0.95 = 0.152, so
    // no gap shows between them.
    p.Rod(left + Vec3{0, 0.12f, 0}, joint, 0.02f, stem);
    p.Rod(right + Vec3{0, 0.12f, 0}, joint, 0.02f, stem);
    MeshPtr cherry = Primitives::Sphere(0.16f, 16, 28);
    for (Vec3 at : {left, right}) {
        p.Add(cherry, red, at, Vec3::Zero(), {1, 0.95f, 0.8f});
        // The highlight's centre lies just under the cherry's skin, so only a small cap of it
        // shows.
        p.Add(Primitives::Sphere(0.035f, 8, 12), shine, at + Vec3{-0.06f, 0.06f, -0.1f});
    }
    p.Add(Primitives::Sphere(0.12f, 12, 20), leaf, joint + Vec3{0.13f, 0.02f, 0}, {0, 0, 25},
          {1.3f, 0.5f, 0.25f});
}

void RibbonBow(Parts& p) {
    auto ribbon = Pastel("Ribbon", 0xa0c4ff, 0.55f), knot = Pastel("Knot", 0x7fa7e8, 0.55f);
    MeshPtr loop = Primitives::Sphere(0.2f, 16, 28);
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying both the offset and the turn by the side makes the halves mirror images: the
        // loops' outer ends rise and the tails below spread apart.
        p.Add(loop, ribbon, {0.2f * side, 0.02f, -0.08f}, {0, 0, 15 * side}, {1.15f, 0.75f, 0.4f});
        p.Add(Primitives::RoundedBox({0.1f, 0.3f, 0.04f}, 0.02f, 3), ribbon, {0.09f * side, -0.22f, -0.06f},
              {0, 0, 22 * side});
    }
    p.Add(Primitives::Sphere(0.09f, 14, 20), knot, {0, 0.01f, -0.13f}, Vec3::Zero(), {1, 1.1f, 0.7f});
}

void PictureFrame(Parts& p) {
    p.Add(Primitives::Sphere(0.03f, 8, 12), Pastel("Nail", 0xb0b0b0, 0.8f), {0, 0.34f, -0.01f});
    p.Add(Primitives::RoundedBox({0.72f, 0.58f, 0.06f}, 0.025f, 3), Pastel("Frame", 0xcdb4db),
          {0, 0, -0.03f});
    // From the frame to the meadow, each layer's front stands nearer the viewer than the last, at
    // depths of 0.06, 0.075, 0.083 and 0.088, while its back sinks into the layer behind. Keep
    // that order when changing a thickness, or front faces will share a plane and flicker.
    p.Add(Primitives::Box({0.6f, 0.46f, 0.02f}), Pastel("Mat", 0xfffaf0, 0.1f), {0, 0, -0.065f});
    p.Add(Primitives::Box({0.5f, 0.36f, 0.01f}), Pastel("Sky", 0xbde0fe, 0.1f), {0, 0, -0.078f});
    // Half its height below its centre is -0.125 - 0.055 = -0.18, the sky's lower edge, so the
    // meadow fills the picture to the bottom.
    p.Add(Primitives::Box({0.5f, 0.11f, 0.012f}), Pastel("Meadow", 0xa7c957, 0.1f), {0, -0.125f, -0.082f});
    p.Add(Primitives::Cylinder(0.055f, 0.01f, 24), Pastel("Sun", 0xffd966, 0.1f), {0.14f, 0.07f, -0.085f},
          kFacing);
    auto cloud = Pastel("Cloud", 0xffffff, 0.1f);
    // The comparison with -0.11f is exact because x comes from the same literal; it lifts the
    // middle puff by 0.02.
    for (float x : {-0.16f, -0.11f, -0.06f})
        p.Add(Primitives::Sphere(0.04f, 10, 14), cloud, {x, 0.09f + (x == -0.11f ? 0.02f : 0.0f), -0.085f},
              Vec3::Zero(), {1, 0.8f, 0.2f});
    p.Flower({-0.12f, -0.12f, -0.09f}, 0.025f, Pastel("Meadow Flower", 0xffadad), Pastel("Heart", 0xfff3b0));
    p.Flower({0.08f, -0.14f, -0.09f}, 0.022f, Pastel("Meadow Flower", 0xffffff), Pastel("Heart", 0xffd966));
}

// The keyring hangs from a peg in the board at its pivot.
void HeartKeyring(Parts& p) {
    auto metal = Pastel("Ring", 0xd9d9e3, 0.85f), heart = Pastel("Heart", 0xff8fab, 0.7f);
    p.Add(Primitives::RoundedCylinder(0.05f, 0.12f, 0.02f, 16, 2), Pastel("Peg", 0xf1c0e8), {0, 0, 0.04f},
          kFacing);
    // The ring's centre hangs 0.07 below the pivot, which is its inner radius, so its inside
    // passes through the point the keyring swings about.
    p.Add(Primitives::Tube(0.09f, 0.07f, 0.025f, 0.01f, 24, 2), metal, {0, -0.07f, -0.02f}, kFacing);
    // The beads are 0.05 wide but 0.045 apart, so they overlap into a chain; the first one also
    // overlaps the ring's lower edge at -0.16.
    for (int i = 0; i < 3; ++i)
        p.Add(Primitives::Sphere(0.025f, 8, 12), metal, {0, -0.18f - 0.045f * static_cast<float>(i), -0.02f});
    // Two round lobes and two long drops leaning together to the point, all puffed alike.
    constexpr float kCentre = -0.48f;
    MeshPtr lobe = Primitives::Sphere(0.13f, 16, 28);
    for (float side : {-1.0f, 1.0f}) {
        p.Add(lobe, heart, {0.1f * side, kCentre + 0.06f, -0.02f}, Vec3::Zero(), {1, 1, 0.5f});
        // The turn of -40 * side leans the lower ends inwards, so the two drops meet at the
        // heart's point.
        p.Add(lobe, heart, {0.075f * side, kCentre - 0.1f, -0.02f}, {0, 0, -40 * side}, {0.72f, 1.4f, 0.5f});
    }
    p.Add(Primitives::Sphere(0.03f, 8, 12), Pastel("Shine", 0xffffff, 0.9f),
          {-0.12f, kCentre + 0.11f, -0.08f});
}

// Standing models are built up from their base at y = 0 of the pivot.

void SunHat(Parts& p) {
    auto straw = Pastel("Straw", 0xf6e3b4, 0.2f);
    p.Add(Primitives::RoundedCylinder(0.45f, 0.05f, 0.02f, 40, 2), straw, {0, 0.03f, 0});
    // The crown's bottom at 0.04 lies below the brim's top at 0.055, which closes the seam between
    // them.
    p.Add(Primitives::RoundedCylinder(0.22f, 0.28f, 0.1f, 32, 4), straw, {0, 0.18f, 0});
    // The band's radius of 0.228 just clears the crown's 0.22, and its inner wall is hidden inside
    // the crown.
    p.Add(Primitives::Tube(0.228f, 0.2f, 0.07f, 0.02f, 32, 2), Pastel("Band", 0xffafcc), {0, 0.1f, 0});
    p.Flower({-0.1f, 0.11f, -0.21f}, 0.035f, Pastel("Band Flower", 0xffffff), Pastel("Heart", 0xffd966));
}

void PlantPot(Parts& p) {
    auto pot = Pastel("Pot", 0xf6b98a, 0.25f);
    auto light = Pastel("Leaf", 0x95d5b2), dark = Pastel("Leaf Dark", 0x74c69d);
    p.Add(Primitives::RoundedCylinder(0.19f, 0.3f, 0.04f, 32, 3), pot, {0, 0.15f, 0});
    p.Add(Primitives::Tube(0.23f, 0.18f, 0.08f, 0.03f, 32, 3), pot, {0, 0.3f, 0});
    // The soil fills the rim's inner radius of 0.18 and lies between the body's top at 0.3 and the
    // rim's at 0.34, so it covers the one and stays sunk in the other.
    p.Add(Primitives::Disc(0.18f, 32), Pastel("Soil", 0x8d6e63, 0.1f), {0, 0.31f, 0});
    MeshPtr leaf = Primitives::Sphere(0.1f, 12, 20);
    const float tilts[] = {-48, -22, 0, 24, 50};
    for (int i = 0; i < 5; ++i) {
        float tilt = tilts[i], a = tilt * kDeg2Rad;
        // A leaf's centre shifts the way it leans and drops a little with the tilt: 50 degrees
        // gives x = -0.12 and y = 0.42. Odd and even leaves are 0.08 apart in z, more than their
        // thickness of 0.07, so neighbours don't cut into each other.
        Vec3 at{-std::sin(a) * 0.16f, 0.5f - std::abs(tilt) * 0.0016f, (i % 2 ? 0.04f : -0.04f)};
        p.Add(leaf, i % 2 ? dark : light, at, {0, 0, tilt}, {0.8f, 2.1f, 0.35f});
    }
}

void Teacup(Parts& p) {
    auto china = Pastel("China", 0xfff3e6, 0.7f), mint = Pastel("Cup", 0xb8e0d2, 0.7f);
    p.Add(Primitives::RoundedCylinder(0.32f, 0.04f, 0.015f, 40, 2), china, {0, 0.02f, 0});
    p.Add(Primitives::Tube(0.2f, 0.17f, 0.26f, 0.03f, 32, 3), mint, {0, 0.17f, 0});
    // A tube has no floor, so this disc closes the cup. It is wider than the hole, 0.18 against
    // 0.17, and so is the tea above it, which leaves no gap at the wall.
    p.Add(Primitives::Cylinder(0.18f, 0.04f, 32), mint, {0, 0.06f, 0});
    p.Add(Primitives::Disc(0.172f, 32), Pastel("Tea", 0xc08552, 0.6f), {0, 0.24f, 0});
    p.Add(Primitives::Tube(0.085f, 0.055f, 0.04f, 0.015f, 24, 2), mint, {0.22f, 0.17f, 0}, kFacing);
    p.Flower({0, 0.17f, -0.205f}, 0.03f, Pastel("Cup Flower", 0xffafcc), Pastel("Heart", 0xffd966));
}

void Teapot(Parts& p) {
    auto pink = Pastel("Teapot", 0xf7c6d0, 0.7f), white = Pastel("Dot", 0xffffff, 0.7f);
    p.Add(Primitives::RoundedCylinder(0.17f, 0.05f, 0.02f, 32, 2), pink, {0, 0.025f, 0});
    p.Add(Primitives::Sphere(0.26f, 20, 32), pink, {0, 0.25f, 0}, Vec3::Zero(), {1.1f, 0.85f, 1});
    p.Add(Primitives::RoundedCylinder(0.14f, 0.06f, 0.025f, 32, 2), white, {0, 0.45f, 0});
    p.Add(Primitives::Sphere(0.05f, 10, 16), pink, {0, 0.51f, 0});
    p.Rod({-0.2f, 0.18f, 0}, {-0.4f, 0.38f, 0}, 0.045f, pink);
    p.Add(Primitives::Tube(0.13f, 0.095f, 0.05f, 0.02f, 24, 2), pink, {0.28f, 0.26f, 0}, kFacing);
    // Dots on the front of the body, on its surface.
    for (Vec2 d : {Vec2{-0.12f, 0.3f}, Vec2{0.07f, 0.2f}, Vec2{0.13f, 0.36f}, Vec2{-0.05f, 0.14f}}) {
        // Solves the body's ellipsoid for z, with ex and ey as fractions of its half width 0.286
        // and half height 0.221. The dot at (-0.12, 0.3) has ex = -0.42 and ey = 0.23, so z is
        // about -0.229, negative for the front. These numbers repeat the body's radius, scale and
        // height and must change with them; the max keeps a dot outside the outline from taking
        // the root of a negative number.
        float ex = d.x / (0.26f * 1.1f), ey = (d.y - 0.25f) / (0.26f * 0.85f);
        float z = -0.26f * std::sqrt(std::max(0.0f, 1 - ex * ex - ey * ey));
        p.Add(Primitives::Sphere(0.03f, 8, 12), white, {d.x, d.y, z}, Vec3::Zero(), {1, 1, 0.4f});
    }
}

void StarStand(Parts& p) {
    auto stand = Pastel("Stand", 0xcdb4db), star = Pastel("Star", 0xffe08a, 0.6f);
    star->SetEmission(0.15f);
    p.Add(Primitives::RoundedCylinder(0.2f, 0.08f, 0.03f, 32, 3), stand, {0, 0.04f, 0});
    p.Add(Primitives::Cylinder(0.03f, 0.4f, 12), stand, {0, 0.26f, 0});
    // Puffy: a round middle with five plump points.
    const Vec3 centre{0, 0.56f, 0};
    p.Add(Primitives::Sphere(0.17f, 16, 28), star, centre, Vec3::Zero(), {1, 1, 0.5f});
    MeshPtr arm = Primitives::Sphere(0.1f, 14, 24);
    for (int i = 0; i < 5; ++i) {
        // The points stand at 90, 162, 234, 306 and 378 degrees, the first straight up. The arm's
        // long axis is y, which already points at 90 degrees, so that much is taken off its turn.
        float degrees = 90 + 72 * static_cast<float>(i), a = degrees * kDeg2Rad;
        p.Add(arm, star, centre + Vec3{std::cos(a), std::sin(a), 0} * 0.17f, {0, 0, degrees - 90},
              {1.05f, 1.75f, 0.45f});
    }
}

void TrophyCup(Parts& p) {
    auto gold = Pastel("Gold", 0xf9d77e, 0.8f);
    p.Add(Primitives::RoundedBox({0.36f, 0.1f, 0.36f}, 0.03f, 3), Pastel("Plinth", 0xc9a0dc), {0, 0.05f, 0});
    p.Add(Primitives::Cylinder(0.04f, 0.14f, 16), gold, {0, 0.17f, 0});
    p.Add(Primitives::Sphere(0.07f, 12, 20), gold, {0, 0.24f, 0});
    // The flattened sphere is widest at y = 0.4, where the tube of the same 0.2 radius begins, so
    // bowl and rim join without a step.
    p.Add(Primitives::Sphere(0.2f, 20, 32), gold, {0, 0.4f, 0}, Vec3::Zero(), {1, 0.55f, 1});
    p.Add(Primitives::Tube(0.2f, 0.175f, 0.2f, 0.03f, 32, 3), gold, {0, 0.5f, 0});
    for (float side : {-1.0f, 1.0f})
        p.Add(Primitives::Tube(0.09f, 0.065f, 0.04f, 0.015f, 24, 2), gold, {0.22f * side, 0.47f, 0}, kFacing);
    p.Add(Primitives::Sphere(0.045f, 12, 16), Pastel("Gem", 0xff8fab, 0.9f), {0, 0.45f, -0.19f}, Vec3::Zero(),
          {1, 1, 0.5f});
}

void TinyLamp(Parts& p) {
    auto mint = Pastel("Lamp Base", 0xb8e0d2, 0.6f);
    p.Add(Primitives::RoundedCylinder(0.17f, 0.06f, 0.025f, 32, 3), mint, {0, 0.03f, 0});
    p.Add(Primitives::Cylinder(0.025f, 0.42f, 12), Pastel("Stem", 0xfdf6ec, 0.6f), {0, 0.27f, 0});
    MaterialPtr bulb = Pastel("Bulb", 0xfff3b0, 0.3f);
    bulb->SetEmission(0.8f);
    p.Add(Primitives::Sphere(0.08f, 12, 20), bulb, {0, 0.5f, 0});
    MaterialPtr shade = Pastel("Shade", 0xffc8a2, 0.2f);
    shade->SetDoubleSided(true);
    p.Add(Primitives::Tube(0.24f, 0.225f, 0.26f, 0.01f, 40, 2), shade, {0, 0.58f, 0});
    // The chain starts level with the shade's lower edge, 0.58 - 0.13 = 0.45, and about 0.16 from
    // the middle, inside the shade's wall.
    p.Rod({0.13f, 0.45f, -0.1f}, {0.13f, 0.34f, -0.1f}, 0.006f, Pastel("Chain", 0xb0b0b0, 0.8f));
    p.Add(Primitives::Sphere(0.022f, 8, 12), mint, {0.13f, 0.33f, -0.1f});
}

void PencilCup(Parts& p) {
    auto cup = Pastel("Pencil Cup", 0xffd6a5, 0.5f), wood = Pastel("Wood", 0xf4d9b0, 0.2f);
    auto lead = Pastel("Lead", 0x5c5c6e, 0.4f);
    struct Pencil {
        Vec3 foot;
        float roll, pitch;
        std::uint32_t colour;
    };
    const Pencil pencils[] = {{{-0.06f, 0.06f, 0.02f}, 14, 0, 0xa0c4ff},
                              {{0.05f, 0.06f, 0.04f}, -12, 6, 0xffadad},
                              {{0, 0.06f, -0.05f}, 2, -10, 0xcaffbf}};
    for (const Pencil& pencil : pencils) {
        // The tip's offsets go through this turn, so wood and lead stay on the pencil's axis
        // however it leans. The wood reaches 0.074 past the top and the lead 0.081, so a bit of
        // lead shows.
        Quat turn = Quat::Euler(pencil.pitch, 0, pencil.roll);
        Vec3 top = pencil.foot + turn * Vec3{0, 0.44f, 0};
        p.Rod(pencil.foot, top, 0.03f, Pastel("Pencil", pencil.colour, 0.4f));
        p.Add(Primitives::Sphere(0.03f, 10, 14), wood, top + turn * Vec3{0, 0.02f, 0},
              {pencil.pitch, 0, pencil.roll}, {1, 1.8f, 1});
        p.Add(Primitives::Sphere(0.011f, 6, 10), lead, top + turn * Vec3{0, 0.07f, 0});
    }
    p.Add(Primitives::Tube(0.17f, 0.145f, 0.32f, 0.03f, 32, 3), cup, {0, 0.16f, 0});
    // Closes the open tube from below; the pencils' feet at 0.06 start above this floor, whose top
    // is at 0.03.
    p.Add(Primitives::Cylinder(0.15f, 0.03f, 32), cup, {0, 0.015f, 0});
    p.Add(Primitives::Tube(0.172f, 0.16f, 0.04f, 0.015f, 32, 2), Pastel("Cup Band", 0xffafcc), {0, 0.22f, 0});
}

void Vase(Parts& p) {
    auto blue = Pastel("Vase", 0xa2d2ff, 0.75f), stem = Pastel("Stem", 0x6a994e);
    p.Add(Primitives::Sphere(0.2f, 20, 32), blue, {0, 0.22f, 0}, Vec3::Zero(), {1, 1.1f, 1});
    p.Add(Primitives::Cylinder(0.08f, 0.16f, 24), blue, {0, 0.45f, 0});
    p.Add(Primitives::Tube(0.11f, 0.08f, 0.04f, 0.015f, 24, 2), blue, {0, 0.53f, 0});
    const Vec3 heads[] = {{-0.16f, 0.8f, -0.02f}, {0.02f, 0.88f, -0.04f}, {0.16f, 0.78f, -0.02f}};
    const std::uint32_t colours[] = {0xffadad, 0xfff3b0, 0xffc6ff};
    for (int i = 0; i < 3; ++i) {
        // The stems share one starting point inside the neck, which hides where they meet. The
        // flower sits 0.02 in front of its stem's end, so the petals cover it.
        p.Rod({0, 0.5f, 0}, heads[i], 0.014f, stem);
        p.Flower(heads[i] + Vec3{0, 0, -0.02f}, 0.05f, Pastel("Bloom", colours[i]),
                 Pastel("Heart", 0xffd166));
    }
}

// A model as data: a new one needs a build function and a row in the table, and both Measure and
// Install pick it up.
struct Recipe {
    const char* model;
    Vec3 pivot;  // where the model stands, hangs or is pinned, in the unit box
    Idle idle;
    void (*build)(Parts&);
};

// The unit box is centred on the origin, so this is the middle of its floor, where a base at y = 0
// comes to rest.
constexpr Vec3 kStanding{0, -0.5f, 0};
// At the box's back face, because models look along -z and pinned ones reach forward from the
// board.
constexpr Vec3 kPinned{0, 0.05f, 0.5f};

// Measure stops at the first row with a matching name, so names must be unique. The idle is more
// than motion: Sway also marks a model as standing, which changes how a collection rests it.
const Recipe kRecipes[] = {
    {"flower_magnet", kPinned, Idle::Rock, FlowerMagnet},
    {"cherry_magnet", kPinned, Idle::Rock, CherryMagnet},
    {"ribbon_bow", kPinned, Idle::Rock, RibbonBow},
    {"sun_hat", kStanding, Idle::Sway, SunHat},
    {"plant_pot", kStanding, Idle::Sway, PlantPot},
    {"heart_keyring", {0, 0.42f, 0.42f}, Idle::Swing, HeartKeyring},
    {"star_stand", kStanding, Idle::Sway, StarStand},
    {"trophy_cup", kStanding, Idle::Sway, TrophyCup},
    {"tiny_lamp", kStanding, Idle::Sway, TinyLamp},
    {"pencil_cup", kStanding, Idle::Sway, PencilCup},
    {"teacup", kStanding, Idle::Sway, Teacup},
    {"teapot", kStanding, Idle::Sway, Teapot},
    {"picture_frame", kPinned, Idle::Rock, PictureFrame},
    {"vase", kStanding, Idle::Sway, Vase},
};

// Scales up from nothing past its size and settles, with a little turn; then holds still a moment.
ClipPtr AppearClip(Idle idle) {
    auto clip = std::make_shared<AnimationClip>("Appear");
    constexpr float t = DecorTemplates::kAppearTime;
    // The size overshoots to 1.15 at 60 percent of the time, dips to 0.95 at 82 percent and ends
    // at exactly one, the size at which the idle starts.
    clip->AddTrack<Vec3>("Pivot", PropertyBindings::LocalScale())
        .Key(0, Vec3::Zero(), Ease::OutQuad)
        .Key(t * 0.6f, Vec3::One() * 1.15f, Ease::InOutSine)
        .Key(t * 0.82f, Vec3::One() * 0.95f, Ease::InOutSine)
        .Key(t, Vec3::One());
    // Standing models turn about their upright axis and the rest in the plane of the board, the
    // same axes their idles use.
    Vec3 turned = idle == Idle::Sway ? Vec3{0, -30, 0} : Vec3{0, 0, -20};
    clip->AddTrack<Vec3>("Pivot", PropertyBindings::LocalEulerAngles())
        .Key(0, turned, Ease::OutBack)
        .Key(t * 0.8f, Vec3::Zero());
    // Fires when the motion ends, before the hold, so listeners needn't wait for the still moment.
    clip->AddEvent(t, "CompleteAppearAnimation", AnimationEvent::Call(&DecorPrefab::CompleteAppearAnimation));
    // Stretches the clip past its last key. The controller leaves this state at the clip's end, so
    // without the extra length the idle would begin with no pause.
    clip->SetLength(t + DecorTemplates::kAppearHold);
    return clip;
}

// Starts and ends at rest, so it follows the appear without a jump.
ClipPtr IdleClip(Idle idle) {
    auto clip = std::make_shared<AnimationClip>("Idle", true);
    float period = idle == Idle::Sway ? 5.0f : idle == Idle::Rock ? 4.0f : 3.0f;
    Vec3 tilt = idle == Idle::Sway ? Vec3{0, 9, 0} : idle == Idle::Rock ? Vec3{0, 0, 3} : Vec3{0, 0, 7};
    // The tilt runs in quarters of the period: rest, one side, rest, the other side, rest. Sway
    // takes 5 seconds, so it reaches 9 degrees at 1.25 and -9 at 3.75, and the equal first and
    // last keys let the loop close unseen.
    float q = period / 4;
    clip->AddTrack<Vec3>("Pivot", PropertyBindings::LocalEulerAngles())
        .Key(0, Vec3::Zero(), Ease::InOutSine)
        .Key(q, tilt, Ease::InOutSine)
        .Key(2 * q, Vec3::Zero(), Ease::InOutSine)
        .Key(3 * q, -tilt, Ease::InOutSine)
        .Key(period, Vec3::Zero());
    // Rocking models swell by 3 percent at both ends of the tilt, so twice a period. The others
    // keep a track of ones, which sets full size even when the idle cuts an appear short.
    float breathe = idle == Idle::Rock ? 1.03f : 1.0f;
    clip->AddTrack<Vec3>("Pivot", PropertyBindings::LocalScale())
        .Key(0, Vec3::One(), Ease::InOutSine)
        .Key(q, Vec3::One() * breathe, Ease::InOutSine)
        .Key(2 * q, Vec3::One(), Ease::InOutSine)
        .Key(3 * q, Vec3::One() * breathe, Ease::InOutSine)
        .Key(period, Vec3::One());
    return clip;
}

// Waits at rest until a trigger; the appear runs on into the idle once it has held its last pose.
ControllerPtr DecorController(Idle idle) {
    auto c = std::make_shared<AnimatorController>();
    int appearTrigger = c->AddTrigger("Appear");
    int idleTrigger = c->AddTrigger("Idle");
    // Has no clip, so the pivot keeps its built pose until the first trigger.
    int rest = c->AddState("Rest");
    int appear = c->AddState("Appear", AppearClip(idle));
    int looping = c->AddState("Idle", IdleClip(idle));
    c->AddTransition(AnimatorController::kAnyState, appear).When(appearTrigger);
    c->AddTransition(AnimatorController::kAnyState, looping).When(idleTrigger);
    // Lets an Appear trigger that comes during the appear start it over.
    c->AddTransition(appear, appear).When(appearTrigger);
    // Exit time 1 is the end of the whole clip, hold included, so the idle follows without a
    // trigger of its own.
    c->AddTransition(appear, looping).AfterExitTime(1);
    c->SetDefaultState(rest);
    return c;
}

GameObject& Build(Scene& scene, const Recipe& recipe) {
    GameObject& root = scene.CreateTemplate(std::string("Decor ") + recipe.model);
    // The clips' tracks find their target by the name "Pivot", so the two must match. Parts hang
    // below it and not below the root, which leaves the root's own transform free for whoever
    // places the model.
    GameObject& pivot = scene.CreateObject("Pivot", &root.transform());
    pivot.transform().SetLocalPosition(recipe.pivot);
    Parts parts(scene, pivot.transform());
    recipe.build(parts);
    auto& animator = root.AddComponent<Animator>(DecorController(recipe.idle));
    root.AddComponent<DecorPrefab>(&animator);
    return root;
}

}  // namespace

Result<DecorTemplates::Extent> DecorTemplates::Measure(const std::string& model) {
    for (const Recipe& recipe : kRecipes)
        if (model == recipe.model) {
            // Starting from the recipe's pivot gives the box in the template root's frame, where
            // Build puts the pivot at the same place.
            Parts parts(recipe.pivot);
            recipe.build(parts);
            Extent extent = parts.Measured();
            // Pinned and hung models report false here, and a caller rests them flat against the
            // surface.
            extent.standing = recipe.idle == Idle::Sway;
            return extent;
        }
    // An unknown name is a failure and not an empty box, so callers must test the result before
    // reading the extent.
    return Failed("no decor model \"" + model + "\"");
}

Screens::DecorModels DecorTemplates::Install(Scene& scene) {
    Screens::DecorModels models;
    // Each call builds the whole set anew, and the map points at the templates themselves.
    for (const Recipe& recipe : kRecipes) models.emplace(recipe.model, &Build(scene, recipe));
    return models;
}

}  // namespace Pegloom
