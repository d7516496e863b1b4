#include "scene/tool_templates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "crafting/iron.h"
#include "platform/physics.h"

namespace Pegloom {

namespace {

// The models are drawn at a tenth of a board cell's size and scaled up to a cell pitch of about 1.
constexpr float kTweezersScale = 3.8f;
constexpr float kIronScale = 3.5f;
constexpr float kCoinScale = 3.0f;

MaterialPtr Glossy(const char* name, Color color, float smoothness) {
    MaterialPtr m = MakeMaterial(name, color);
    m->SetSmoothness(smoothness);
    return m;
}

// A flat strip from a to b in the xy plane: thin along x (the pinch), wide along z.
void AddStrip(Mesh& mesh, Vec3 a, Vec3 b, float thickness, float width, bool newSubMesh) {
    Vec3 d = b - a;
    float length = d.Length();
    float angle = std::atan2(-d.x, d.y) * kRad2Deg;
    Mat4 place = Mat4::TRS((a + b) * 0.5f, Quat::Euler(0, 0, angle), Vec3::One());
    mesh.Append(*Primitives::RoundedBox({thickness, length, width}, thickness * 0.45f, 2), place, newSubMesh);
}

ControllerPtr PreviewController(ClipPtr clip) {
    auto c = std::make_shared<AnimatorController>();
    int preview = c->AddTrigger("Preview");
    int idle = c->AddState("Idle");
    int show = c->AddState("Preview", std::move(clip));
    c->AddTransition(idle, show).When(preview);
    c->AddTransition(show, idle).AfterExitTime(1);
    return c;
}

}  // namespace

ControllerPtr ToolTemplates::TweezersPreview() {
    static const ControllerPtr controller = [] {
        auto clip = std::make_shared<AnimationClip>("TweezersPreview");
        clip->AddTrack<Vec3>("Pivot", PropertyBindings::LocalEulerAngles())
            .Key(0, Vec3{0, 0, 0}, Ease::InOutSine)
            .Key(1.2f, Vec3{0, 360, 0});
        // Two quick pinches while it turns.
        clip->AddTrack<Vec3>("Pivot", PropertyBindings::LocalScale())
            .Key(0, Vec3::One(), Ease::OutQuad)
            .Key(0.25f, Vec3{0.55f, 1, 1}, Ease::OutBack)
            .Key(0.5f, Vec3::One(), Ease::OutQuad)
            .Key(0.75f, Vec3{0.55f, 1, 1}, Ease::OutBack)
            .Key(1.0f, Vec3::One());
        return PreviewController(clip);
    }();
    return controller;
}

ControllerPtr ToolTemplates::IronPreview() {
    static const ControllerPtr controller = [] {
        auto clip = std::make_shared<AnimationClip>("IronPreview");
        // Nose three-quarters to the viewer: a showcase looks from the front, and the iron, resting with its
        // heel raised, shows its shape best from a little to one side.
        clip->AddTrack<Vec3>("", PropertyBindings::LocalEulerAngles()).Key(0, Vec3{0, 145, 0});
        clip->AddTrack<Vec3>("Body/Model", PropertyBindings::LocalEulerAngles())
            .Key(0, Vec3{0, 0, 0}, Ease::InOutSine)
            .Key(0.3f, Vec3{0, 0, 10}, Ease::InOutSine)
            .Key(0.6f, Vec3{0, 0, -10}, Ease::InOutSine)
            .Key(0.9f, Vec3{0, 0, 0});
        clip->AddTrack<Vec3>("Body/Model", PropertyBindings::LocalPosition())
            .Key(0, Vec3{0, 0, -0.45f * kIronScale}, Ease::OutQuad)
            .Key(0.45f, Vec3{0, 0.12f * kIronScale, -0.45f * kIronScale}, Ease::InQuad)
            .Key(0.9f, Vec3{0, 0, -0.45f * kIronScale});
        return PreviewController(clip);
    }();
    return controller;
}

SkinPrefab& ToolTemplates::BuildTweezers(Scene& scene, const TweezersStyle& style) {
    GameObject& root = scene.CreateTemplate(style.title);
    GameObject& pivot = scene.CreateObject("Pivot", &root.transform());
    GameObject& model = scene.CreateObject("Model", &pivot.transform());
    // The shaft leans up and away towards the lower right of the screen, clear of the cells ahead.
    Vec3 axis = Vec3{0.45f, 0.85f, -0.35f}.Normalized();
    model.transform().SetLocalRotation(Quat::LookRotation(axis, Vec3::Up()) * Quat::Euler(90, 0, 0));
    model.transform().SetLocalScale(Vec3::One() * kTweezersScale);

    constexpr float kLength = 0.95f;
    auto mesh = std::make_shared<Mesh>("Tweezers");
    for (float side : {-1.0f, 1.0f}) {
        Vec3 tip{side * 0.008f, 0, 0}, taper{side * 0.02f, 0.18f, 0}, bend{side * 0.05f, 0.55f, 0},
            back{side * 0.024f, kLength, 0};
        AddStrip(*mesh, tip, taper, 0.014f, 0.03f, mesh->vertices.empty());
        AddStrip(*mesh, taper, bend, 0.016f, 0.05f, false);
        AddStrip(*mesh, bend, back, 0.016f, 0.055f, false);
    }
    mesh->Append(*Primitives::RoundedBox({0.075f, 0.06f, 0.058f}, 0.02f, 2),
                 Mat4::Translation({0, kLength, 0}), false);
    // Soft grips where the fingers press.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 a{side * 0.036f, 0.33f, 0}, b{side * 0.05f, 0.6f, 0};
        AddStrip(*mesh, a + Vec3{side * 0.008f, 0, 0}, b + Vec3{side * 0.008f, 0, 0}, 0.012f, 0.062f,
                 side < 0);
    }
    if (style.pearl)
        mesh->Append(*Primitives::Sphere(0.05f, 10, 16), Mat4::Translation({0, kLength + 0.05f, 0}), false);
    auto& renderer = model.AddComponent<MeshRenderer>(mesh, Glossy("Tweezers metal", style.metal, 0.92f));
    renderer.SetMaterial(Glossy("Tweezers grip", style.grip, 0.45f), 1);

    auto& animator = root.AddComponent<Animator>(TweezersPreview());
    animator.SetEnabled(false);
    // A showcase looks at the tweezers from the front, where the whole shaft shows: the second point sits
    // half-way up it, on the axis the preview spins about, so the framing holds still while they turn.
    GameObject& middle = scene.CreateObject("Middle", &root.transform());
    middle.transform().SetLocalPosition({0, axis.y * kLength * kTweezersScale * 0.5f, 0});
    return root.AddComponent<SkinPrefab>(
        style.skinName,
        std::vector<CameraTarget>{{&pivot.transform(), 1, 0.55f * kTweezersScale},
                                  {&middle.transform(), 1, 0.75f * kLength * kTweezersScale}});
}

SkinPrefab& ToolTemplates::BuildIron(Scene& scene, const IronStyle& style) {
    GameObject& root = scene.CreateTemplate(style.title);
    root.SetTag(Iron::kTag);
    // The soleplate when flat: from the heel (z -0.39) to the nose (z 0.46), half a unit wide.
    auto& collider =
        root.AddComponent<BoxCollider>(Vec3{0.5f * kIronScale, kIronColliderHeight, 0.85f * kIronScale});
    collider.SetCenter({0, kIronColliderHeight * 0.5f, 0.035f * kIronScale});

    // The body turns about its nose: at rest the heel is up, pressed it lies flat on the beads.
    GameObject& body = scene.CreateObject("Body", &root.transform());
    body.transform().SetLocalPosition({0, kSoleLift, 0.46f * kIronScale});
    body.transform().SetLocalEulerAngles({Iron::kPressTilt, 0, 0});
    GameObject& model = scene.CreateObject("Model", &body.transform());
    model.transform().SetLocalPosition({0, 0, -0.45f * kIronScale});
    model.transform().SetLocalScale(Vec3::One() * kIronScale);

    auto mesh = std::make_shared<Mesh>("Iron");
    Quat diamond = Quat::Euler(0, 45, 0);
    mesh->Append(*Primitives::RoundedBox({0.5f, 0.05f, 0.6f}, 0.02f, 2),
                 Mat4::Translation({0, 0.025f, -0.1f}), true);
    mesh->Append(*Primitives::RoundedBox({0.354f, 0.05f, 0.354f}, 0.02f, 2),
                 Mat4::TRS({0, 0.025f, 0.2f}, diamond, Vec3::One()), false);
    mesh->Append(*Primitives::RoundedBox({0.46f, 0.15f, 0.52f}, 0.07f, 4),
                 Mat4::Translation({0, 0.12f, -0.09f}), true);
    mesh->Append(*Primitives::RoundedBox({0.32f, 0.15f, 0.32f}, 0.07f, 4),
                 Mat4::TRS({0, 0.12f, 0.17f}, diamond, Vec3::One()), false);
    mesh->Append(*Primitives::RoundedBox({0.1f, 0.075f, 0.44f}, 0.035f, 3),
                 Mat4::Translation({0, 0.34f, -0.12f}), true);
    for (float z : {-0.3f, 0.06f})
        mesh->Append(*Primitives::RoundedBox({0.075f, 0.14f, 0.075f}, 0.03f, 2),
                     Mat4::Translation({0, 0.25f, z}), false);
    mesh->Append(*Primitives::RoundedCylinder(0.055f, 0.03f, 0.012f, 16, 2),
                 Mat4::Translation({0, 0.205f, 0.14f}), false);
    auto& renderer = model.AddComponent<MeshRenderer>(mesh, Glossy("Soleplate", style.sole, 0.95f));
    renderer.SetMaterial(Glossy("Iron shell", style.shell, 0.7f), 1);
    renderer.SetMaterial(Glossy("Iron handle", style.handle, 0.5f), 2);

    // Steam from all round the soleplate.
    GameObject& steam = ParticleEffects::Steam(scene, &root.transform(), true);
    steam.transform().SetLocalPosition({0, 0.05f, 0.05f * kIronScale});
    ParticleSystem& puffs = *steam.GetComponent<ParticleSystem>();
    puffs.settings.radius = 0.8f;
    puffs.settings.duration = 1.2f;
    puffs.settings.rate = 34;
    // A breath of blue, or it vanishes against a white board.
    puffs.settings.colors = {Color(0.86f, 0.92f, 1.0f, 0.7f), Color(0.95f, 0.97f, 1.0f, 0.6f)};

    root.AddComponent<Iron>(&puffs, &body.transform(), kIronDownHeight);
    auto& animator = root.AddComponent<Animator>(IronPreview());
    animator.SetEnabled(false);
    // Framed about the middle of its body, which the raised heel puts well above the soleplate.
    return root.AddComponent<SkinPrefab>(
        style.skinName, std::vector<CameraTarget>{{&model.transform(), 1, 0.6f * kIronScale},
                                                  {&root.transform(), 1, 0.4f * kIronScale}});
}

GameObject& ToolTemplates::BuildCoin(Scene& scene) {
    GameObject& coin = scene.CreateTemplate("Coin");
    GameObject& disc = scene.CreateObject("Disc", &coin.transform());
    // Tilted towards a camera above, so the spin shows as a wobble of its face.
    disc.transform().SetLocalEulerAngles({-55, 0, 0});
    disc.transform().SetLocalScale(Vec3::One() * kCoinScale);
    auto mesh = std::make_shared<Mesh>("Coin");
    mesh->Append(*Primitives::RoundedCylinder(0.11f, 0.03f, 0.012f, 28, 3), Mat4::Identity(), true);
    mesh->Append(*Primitives::RoundedCylinder(0.072f, 0.038f, 0.01f, 24, 2), Mat4::Identity(), true);
    MaterialPtr gold = Glossy("Coin", Color::Hex(0xffc53d), 0.9f);
    gold->SetEmission(0.18f);
    MaterialPtr face = Glossy("Coin face", Color::Hex(0xffe28a), 0.9f);
    face->SetEmission(0.22f);
    auto& renderer = disc.AddComponent<MeshRenderer>(mesh, gold);
    renderer.SetMaterial(face, 1);
    renderer.castShadows = false;
    return coin;
}

PrefabsSettings ToolTemplates::BuildPrefabsSettings(Scene& scene) {
    const TweezersStyle tweezers[] = {
        {kTweezersClassic, "Classic Tweezers", Color::Hex(0xc9d1dc), Color::Hex(0xff8fab), false},
        {kTweezersRoseGold, "Rose Gold Tweezers", Color::Hex(0xe8b09a), Color::Hex(0xfff1e6), true},
        {kTweezersCandy, "Candy Tweezers", Color::Hex(0xc3a6e0), Color::Hex(0x9be3c4), true},
    };
    const IronStyle irons[] = {
        {kIronClassic, "Classic Iron", Color::Hex(0x7fc8e8), Color::Hex(0xdfe4ea), Color::Hex(0xffffff)},
        {kIronMint, "Mint Iron", Color::Hex(0xa8e6cf), Color::Hex(0xdfe4ea), Color::Hex(0xfff1e6)},
        {kIronRetro, "Retro Iron", Color::Hex(0xe63946), Color::Hex(0xf1f3f6), Color::Hex(0xfff3d6)},
    };
    std::vector<Ref<SkinPrefab>> tweezersSkins, ironSkins;
    for (const TweezersStyle& style : tweezers) tweezersSkins.emplace_back(&BuildTweezers(scene, style));
    for (const IronStyle& style : irons) ironSkins.emplace_back(&BuildIron(scene, style));
    return PrefabsSettings(std::move(tweezersSkins), std::move(ironSkins), &BuildCoin(scene));
}

}  // namespace Pegloom
