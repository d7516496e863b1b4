#include "scene/bead_templates.h"

#include <cmath>
#include <memory>

#include "crafting/bead.h"
#include "crafting/bead_box.h"
#include "platform/physics.h"

namespace Pegloom {

namespace {

MaterialPtr Glossy(const char* name, Color color, float smoothness) {
    MaterialPtr m = MakeMaterial(name, color);
    m->SetSmoothness(smoothness);
    return m;
}

// Shared by every template of one kind: built once, so all boards and beads batch together.
struct SharedLook {
    MaterialPtr tile = Glossy("Pegboard", Color::Hex(0xe6defa), 0.35f);
    MaterialPtr peg = Glossy("Peg", Color::Hex(0xf5f1ff), 0.5f);
    MaterialPtr hint = [] {
        MaterialPtr m = MakeMaterial("Hint", Color(1, 1, 1, 0.22f));
        m->SetTransparent(true);
        m->SetSmoothness(0.2f);
        return m;
    }();
    MaterialPtr bead = Glossy("Bead", Color::Hex(0xdddddd), 0.85f);
    MaterialPtr tray = Glossy("Tray", Color::Hex(0xffffff), 0.55f);
};

const SharedLook& Look() {
    static const SharedLook look;
    return look;
}

}  // namespace

void BeadTemplates::Install(Scene& scene, Levels::Config::LevelBeadsSettings& settings) {
    float pitch = settings.BeadSize();
    if (!settings.BoardPrefab()) settings.SetBoardPrefab(&BuildBoardCell(scene, pitch));
    if (!settings.BeadPrefab()) {
        settings.SetBeadPrefab(&BuildBead(scene, pitch));
        settings.SetBeadHeight(BeadHeight(pitch));
    }
    if (!settings.BoxPrefab()) settings.SetBoxPrefab(&BuildBox(scene));
}

GameObject& BeadTemplates::BuildBoardCell(Scene& scene, float pitch) {
    GameObject& cell = scene.CreateTemplate("Cell");
    GameObject& hint = scene.CreateObject("Hint", &cell.transform());
    hint.transform().SetLocalPosition({0, pitch * 0.012f, 0});
    auto& hintRenderer = hint.AddComponent<MeshRenderer>(Primitives::Disc(pitch * 0.4f, 20), Look().hint);
    hintRenderer.castShadows = false;

    // The tile's top is the board's surface at the cell's origin; tiles of neighbouring cells meet.
    auto mesh = std::make_shared<Mesh>("PegboardTile");
    float thickness = pitch * 0.3f;
    mesh->Append(*Primitives::Box({pitch, thickness, pitch}), Mat4::Translation({0, -thickness * 0.5f, 0}),
                 true);
    float pegHeight = pitch * 0.42f;
    mesh->Append(*Primitives::RoundedCylinder(pitch * 0.11f, pegHeight, pitch * 0.04f, 12, 2),
                 Mat4::Translation({0, pegHeight * 0.5f, 0}), true);
    GameObject& tile = scene.CreateObject("Tile", &cell.transform());
    auto& tileRenderer = tile.AddComponent<MeshRenderer>(mesh, Look().tile);
    tileRenderer.SetMaterial(Look().peg, 1);
    tileRenderer.castShadows = false;
    return cell;
}

ControllerPtr BeadTemplates::MeltController() {
    static const ControllerPtr controller = [] {
        auto clip = std::make_shared<AnimationClip>("Melt");
        clip->AddTrack<float>("Body", PropertyBindings::Method<float>(&DeformableRenderer::SetWeight))
            .Key(0, 0)
            .Key(1, 1, Ease::Linear);
        // The pad hides inside the bead until the bead is half soft, then spreads to the cell's edges.
        clip->AddTrack<Vec3>("Fused", PropertyBindings::LocalScale())
            .Key(0, Vec3{0.05f, 0.05f, 0.05f})
            .Key(0.45f, Vec3{0.05f, 0.05f, 0.05f}, Ease::OutQuad)
            .Key(1, Vec3::One());
        auto c = std::make_shared<AnimatorController>();
        int progress = c->AddFloat("Progress");
        int melt = c->AddState("Melt", clip);
        c->GetState(melt).timeParameter = progress;
        return ControllerPtr(c);
    }();
    return controller;
}

GameObject& BeadTemplates::BuildBead(Scene& scene, float pitch) {
    GameObject& bead = scene.CreateTemplate("Bead");
    float height = BeadHeight(pitch);
    auto& trigger = bead.AddComponent<BoxCollider>(Vec3{pitch * 0.9f, height, pitch * 0.9f});
    trigger.SetCenter({0, height * 0.5f, 0});
    trigger.SetTrigger(true);
    bead.AddComponent<Animator>(MeltController());
    bead.AddComponent<Bead>();

    GameObject& body = scene.CreateObject("Body", &bead.transform());
    body.transform().SetLocalPosition({0, height * 0.5f, 0});
    body.AddComponent<DeformableRenderer>(
        Primitives::MorphingTube(pitch * 0.46f, pitch * 0.21f, height, 20, 3), Look().bead);

    float padHeight = pitch * 0.26f;
    GameObject& fused = scene.CreateObject("Fused", &bead.transform());
    fused.transform().SetLocalPosition({0, padHeight * 0.5f, 0});
    fused.transform().SetLocalScale({0.05f, 0.05f, 0.05f});
    auto& pad = fused.AddComponent<MeshRenderer>(
        Primitives::RoundedBox({pitch * 0.98f, padHeight, pitch * 0.98f}, pitch * 0.22f, 3), Look().bead);
    pad.castShadows = false;
    return bead;
}

GameObject& BeadTemplates::BuildBox(Scene& scene) {
    constexpr float kWidth = BeadBox::kModelWidth, kHeight = BeadBox::kModelHeight,
                    kDepth = BeadBox::kModelDepth;
    GameObject& box = scene.CreateTemplate("Box");
    auto mesh = std::make_shared<Mesh>("ColourBox");
    mesh->Append(*Primitives::RoundedBox({kWidth, kHeight, kDepth}, 0.07f, 4), Mat4::Identity(), true);
    // The heap: beads lying every which way in the tray, one submesh for the colour slot.
    auto tube = Primitives::Tube(0.052f, 0.022f, 0.07f, 0.015f, 14, 2);
    auto heap = std::make_shared<Mesh>("Heap");
    for (int i = 0; i < 22; ++i) {
        float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even scatter without a grid
        float r = std::sqrt((static_cast<float>(i) + 0.5f) / 22.0f);
        Vec3 at{std::cos(a) * r * kWidth * 0.36f, kHeight * 0.5f + 0.01f + 0.012f * static_cast<float>(i % 3),
                std::sin(a) * r * kDepth * 0.34f};
        Quat turn = Quat::Euler(static_cast<float>((i * 53) % 90), static_cast<float>((i * 71) % 360), 0);
        heap->Append(*tube, Mat4::TRS(at, turn, Vec3::One()), false);
    }
    mesh->Append(*heap, Mat4::Identity(), true);
    auto& renderer = box.AddComponent<MeshRenderer>(mesh, Look().tray);
    renderer.SetMaterial(Look().bead, 1);
    // The row floats just under the view: a shadow of it on the board far below would be a stray patch.
    renderer.castShadows = false;
    // On a child of its own, so the row can turn it to face the camera and widen it to the box's share.
    GameObject& hitArea = scene.CreateObject(BeadBox::kHitAreaName, &box.transform());
    hitArea.AddComponent<BoxCollider>(Vec3{kWidth, kHeight + 0.1f, kDepth});
    box.AddComponent<BeadBox>();
    return box;
}

}  // namespace Pegloom
