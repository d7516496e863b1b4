#include "scene/bead_templates.h"

#include <cmath>
#include <memory>

#include "crafting/bead.h"
#include "crafting/bead_box.h"
#include "crafting/board_cell.h"
#include "crafting/pegboard_base.h"
#include "crafting/symbol_mark.h"
#include "platform/physics.h"
#include "services/bead_symbol_art.h"

namespace Pegloom {

namespace {

MaterialPtr Glossy(const char* name, Color color, float smoothness) {
    MaterialPtr m = MakeMaterial(name, color);
    m->SetSmoothness(smoothness);
    return m;
}

MaterialPtr SeeThrough(const char* name, Color color, bool unlit) {
    MaterialPtr m = MakeMaterial(name, color);
    m->SetTransparent(true);
    m->SetSmoothness(0.2f);
    m->SetUnlit(unlit);
    return m;
}

// Shared by every template of one kind: built once, so all boards and beads batch together. The board is
// a mid-tone so that white and cream hints show as clearly as dark ones; an empty cell's hint is a faint
// darker socket that the tweezers stage turns into the colour at twice its opacity.
struct SharedLook {
    MaterialPtr tile = Glossy("Pegboard", Color::Hex(0x6d7396), 0.3f);
    MaterialPtr peg = Glossy("Peg", Color::Hex(0x9197b8), 0.5f);
    MaterialPtr hint = [] {
        // A little light of its own lifts the pale colours clear of the board in any light.
        MaterialPtr m = SeeThrough("Hint", Color::Hex(0x363a54, 0.42f), false);
        m->SetEmission(0.35f);
        return m;
    }();
    MaterialPtr symbol = SeeThrough("Symbol", Color::White(), true);
    MaterialPtr bead = Glossy("Bead", Color::Hex(0xdddddd), 0.85f);
    MaterialPtr tray = Glossy("Tray", Color::Hex(0xffffff), 0.55f);
    std::shared_ptr<const BeadSymbolTextures> symbols = BeadSymbolArt::AllTextures();
};

const SharedLook& Look() {
    static const SharedLook look;
    return look;
}

// A flat quad facing up, its texture upright as the camera sees the board and the boxes; hidden until a
// colour's symbol is shown on it.
SymbolMark& AddSymbolMark(Scene& scene, Transform& parent, float size, float height) {
    GameObject& object = scene.CreateObject("Symbol", &parent);
    object.transform().SetLocalPosition({0, height, 0});
    auto& renderer = object.AddComponent<MeshRenderer>(Primitives::Plane(size, size), Look().symbol);
    renderer.castShadows = false;
    auto& mark = object.AddComponent<SymbolMark>(Look().symbols);
    object.SetActive(false);
    return mark;
}

}  // namespace

void BeadTemplates::Install(Scene& scene, Levels::Config::LevelBeadsSettings& settings) {
    float pitch = settings.BeadSize();
    if (!settings.BoardPrefab()) settings.SetBoardPrefab(&BuildBoardCell(scene, pitch));
    if (!settings.BoardBasePrefab()) settings.SetBoardBasePrefab(&BuildBoardBase(scene));
    if (!settings.BeadPrefab()) {
        settings.SetBeadPrefab(&BuildBead(scene, pitch));
        settings.SetBeadHeight(BeadHeight(pitch));
    }
    if (!settings.BoxPrefab()) settings.SetBoxPrefab(&BuildBox(scene));
}

const BeadSymbolTextures& BeadTemplates::SymbolTextures() {
    return *Look().symbols;
}

GameObject& BeadTemplates::BuildBoardCell(Scene& scene, float pitch) {
    GameObject& cell = scene.CreateTemplate("Cell");
    auto disc = std::make_shared<Mesh>("Hint");
    disc->Append(*Primitives::Disc(pitch * 0.42f, 24), Mat4::Translation({0, pitch * 0.012f, 0}), true);
    auto& hint = cell.AddComponent<MeshRenderer>(disc, Look().hint);
    hint.castShadows = false;
    // Just over the peg's top, so the peg never hides the symbol's middle.
    float over = pitch * (kBoardShape.pegHeight + 0.01f);
    cell.AddComponent<BoardCell>().SetMark(&AddSymbolMark(scene, cell.transform(), pitch * 0.86f, over));
    return cell;
}

GameObject& BeadTemplates::BuildBoardBase(Scene& scene) {
    GameObject& board = scene.CreateTemplate("Pegboard");
    auto& renderer = board.AddComponent<MeshRenderer>(nullptr, Look().tile);
    renderer.SetMaterial(Look().peg, 1);
    renderer.castShadows = false;
    board.AddComponent<PegboardBase>(kBoardShape);
    return board;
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
    // A badge of the colour over the heap carries its symbol, facing the camera like the heap.
    constexpr float kBadge = 0.37f, kBadgeHeight = kHeight * 0.5f + 0.115f;
    GameObject& badge = scene.CreateObject("Badge", &box.transform());
    badge.transform().SetLocalPosition({0, kBadgeHeight, 0});
    auto& badgeRenderer = badge.AddComponent<MeshRenderer>(
        Primitives::RoundedCylinder(kBadge * (BeadSymbolArt::kRingRadius + 0.03f), 0.02f, 0.008f, 28, 2),
        Look().bead);
    badgeRenderer.castShadows = false;
    AddSymbolMark(scene, box.transform(), kBadge, kBadgeHeight + 0.011f);
    // On a child of its own, so the row can turn it to face the camera and widen it to the box's share.
    GameObject& hitArea = scene.CreateObject(BeadBox::kHitAreaName, &box.transform());
    hitArea.AddComponent<BoxCollider>(Vec3{kWidth, kHeight + 0.1f, kDepth});
    box.AddComponent<BeadBox>();
    return box;
}

}  // namespace Pegloom
