/*
 * Builds a fixed showcase scene in the given world and can start its celebration. The constructor
 * places camera and sun, then table, pegboard, colour boxes, effects and sounds, all laid out
 * around a board centred on the origin. The scene's objects belong to the world; DemoScene keeps
 * pointers to a few of them, so the world must outlive it. Celebrate relies on the effects and
 * sounds the constructor has made.
 */
#include "app/demo_scene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/loop/world.h"
#include "engine/render/camera.h"
#include "engine/render/deformable_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effects.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"

namespace Pegloom::App {

using namespace Loom;

namespace {

constexpr int kColumns = 15;
constexpr int kRows = 15;
constexpr float kBoardTop = 0.0f;

// Written top line first, as it looks.
constexpr std::array<const char*, 11> kHeart = {
    "..RRR...RRR..", ".RRRRR.RRRRR.", "RRWWRRRRRRRRR", "RWWRRRRRRRRRR", "RRRRRRRRRRRPR", ".RRRRRRRRRPR.",
    "..RRRRRRRRPR.", "...RRRRRPR...", "....RRRPR....", ".....RPR.....", "......R......"};

// Letters without a case fall through to mint. The 'M' used for the fourth palette entry and the
// fourth box gets its colour this way.
Color PaletteColor(char c) {
    switch (c) {
        case 'R':
            return Color::Hex(0xff5d7e);
        case 'P':
            return Color::Hex(0xffa8c0);
        case 'W':
            return Color::Hex(0xfff7f0);
        default:
            return Color::Hex(0x8fd6c4);
    }
}

MaterialPtr Glossy(const char* name, Color c, float smoothness) {
    auto m = MakeMaterial(name, c);
    m->SetSmoothness(smoothness);
    return m;
}

// Centres the grid on the origin: cell (7, 7) lies at x 0, z 0 and cell (0, 0) at x -7, z -7. Rows
// grow towards positive z, away from the camera, so row 0 is the nearest.
Vec3 CellPosition(int row, int column) {
    return {column - (kColumns - 1) * 0.5f, kBoardTop, row - (kRows - 1) * 0.5f};
}

}  // namespace

DemoScene::DemoScene(World& world) : _world(world) {
    Scene& scene = world.scene();
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    _camera = &cam.AddComponent<Camera>();
    _camera->fieldOfView = 40;
    _camera->clearColor = Color::Hex(0xfde2e4);
    // Far enough up that the whole board fits the narrow portrait view, tilted like a player's phone.
    Vec3 target{0, 0, -3.2f};
    // The camera stands 44 units from the target at 62 degrees above the horizontal, which puts it
    // at about y 38.8 and z -23.9. LookAt has to follow, since it depends on the position.
    cam.transform().SetPosition(target + Vec3{0, std::sin(62 * kDeg2Rad), -std::cos(62 * kDeg2Rad)} * 44);
    cam.transform().LookAt(target);

    GameObject& sun = scene.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.color = Color::Hex(0xfff4e6);
    light.intensity = 0.65f;
    light.shadowStrength = 0.38f;
    sun.transform().SetEulerAngles({58, -28, 0});

    BuildTable();
    BuildBoard();
    BuildBoxes();
    BuildEffects();
    BuildSounds();
}

void DemoScene::BuildTable() {
    // Warm paper with faint polka dots: quiet enough to sit behind any picture.
    auto paper = Texture::Generate(512, 512, [](float u, float v) {
        Color a = Color::Hex(0xfde2e4), b = Color::Hex(0xfff1e6);
        Color c = Lerp(a, b, v);
        // The texture is split into 12 by 12 cells, and du and dv measure the distance from a
        // cell's centre. Where the fraction of u * 6 is 0.5 or more, which is every second column,
        // v shifts by half a cell and staggers the dots.
        float du = std::fmod(u * 12, 1.0f) - 0.5f,
              dv = std::fmod(v * 12 + (std::fmod(u * 6, 1.0f) < 0.5f ? 0 : 0.5f), 1.0f) - 0.5f;
        // The radius is 0.12 of a cell. On the 70 unit table a cell is about 5.8 units wide, so a
        // dot's radius is about 0.7 units.
        float dot = std::sqrt(du * du + dv * dv) < 0.12f ? 1.0f : 0.0f;
        return Lerp(c, Color::Hex(0xffffff), dot * 0.45f);
    });
    GameObject& table = _world.scene().CreateObject("Table");
    auto& sprite = table.AddComponent<SpriteRenderer>(paper, Vec2{70, 70});
    MaterialPtr m = sprite.GetMaterial();
    // The sprite is made lit and opaque so that it behaves as a surface under the sun, like the
    // board above it.
    m->SetUnlit(false);
    m->SetTransparent(false);
    m->SetSmoothness(0.05f);
    sprite.castShadows = false;
    table.transform().SetPosition({0, -0.5f, 4});
    // A sprite stands upright by default; the quarter turn about x lays it flat as a table.
    table.transform().SetEulerAngles({90, 0, 0});
}

void DemoScene::BuildBoard() {
    Scene& scene = _world.scene();
    GameObject& board = scene.CreateObject("Pegboard");
    board.AddComponent<MeshRenderer>(Primitives::RoundedBox({kColumns + 0.8f, 0.4f, kRows + 0.8f}, 0.35f, 5),
                                     Glossy("Board", Color::Hex(0xe4dcff), 0.45f));
    // The box is 0.4 thick, so lowering its centre by 0.2 puts its top exactly at kBoardTop. Its
    // underside at -0.4 stays just above the table at -0.5.
    board.transform().SetPosition({0, kBoardTop - 0.2f, 0});

    // Meshes and base materials are made once and shared by all 225 cells; only the hints under
    // the heart get a colour of their own.
    auto pegMesh = Primitives::RoundedCylinder(0.13f, 0.36f, 0.06f, 16, 2);
    auto hintMesh = Primitives::Disc(0.42f, 24);
    auto beadMesh = Primitives::MorphingTube(0.46f, 0.2f, 0.66f, 28);
    auto pegMaterial = Glossy("Peg", Color::Hex(0xf3efff), 0.5f);
    auto hintMaterial = MakeMaterial("Hint", Color(1, 1, 1, 0.22f));
    hintMaterial->SetTransparent(true);
    hintMaterial->SetSmoothness(0.2f);
    std::array<MaterialPtr, 4> palette = {
        Glossy("Red", PaletteColor('R'), 0.8f), Glossy("Pink", PaletteColor('P'), 0.8f),
        Glossy("White", PaletteColor('W'), 0.8f), Glossy("Mint", PaletteColor('M'), 0.8f)};
    auto paletteOf = [&](char c) {
        return c == 'R' ? palette[0] : c == 'P' ? palette[1] : c == 'W' ? palette[2] : palette[3];
    };

    constexpr int kFirstRow = 2, kFirstColumn = 1;
    int placed = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            GameObject& cell = scene.CreateObject("Cell", &board.transform());
            // This sets the world position, unlike the local positions below, so the board's own
            // offset of -0.2 does not sink the cells.
            cell.transform().SetPosition(CellPosition(row, column));
            GameObject& hint = scene.CreateObject("Hint", &cell.transform());
            // The small lift keeps the disc from lying in the same plane as the board's top, where
            // the two would flicker.
            hint.transform().SetLocalPosition({0, 0.01f, 0});
            auto& hintRenderer = hint.AddComponent<MeshRenderer>(hintMesh, hintMaterial);
            hintRenderer.castShadows = false;
            GameObject& peg = scene.CreateObject("Peg", &cell.transform());
            peg.transform().SetLocalPosition({0, 0.18f, 0});
            peg.AddComponent<MeshRenderer>(pegMesh, pegMaterial);

            // Shifts board coordinates into the picture, which is 11 rows by 13 columns and covers
            // board rows 2 to 12 and columns 1 to 13. Cells outside it keep a plain hint and a
            // peg.
            int pr = row - kFirstRow, pc = column - kFirstColumn;
            if (pr < 0 || pr >= static_cast<int>(kHeart.size()) || pc < 0 || pc >= 13) continue;
            // The picture is written top line first while row 0 is nearest the camera, so the
            // index is flipped: board row 2 gives pr 0 and reads kHeart[10], the heart's tip.
            char c = kHeart[kHeart.size() - 1 - static_cast<std::size_t>(pr)][pc];
            if (c == '.') continue;
            // Tint the cell's own hint: twice the cell material's alpha, as the tweezers stage does.
            MaterialPtr own = hintRenderer.GetMaterial();
            Color pc2 = PaletteColor(c);
            // The base hint has alpha 0.22, so a tinted one gets 0.44.
            own->SetColor({pc2.r, pc2.g, pc2.b, hintMaterial->GetColor().a * 2});
            // The lower rows are filled with beads; the lowest ones are ironed flat.
            if (pr > 7 || (pr == 7 && pc > 6)) continue;
            // Beads reach this point for picture rows 0 to 6 and for the first seven columns of
            // row 7, which leaves that row visibly half done.
            GameObject& bead = scene.CreateObject("Bead", &cell.transform());
            bead.transform().SetLocalPosition({0, 0.33f, 0});
            auto& dr = bead.AddComponent<DeformableRenderer>(beadMesh, paletteOf(c));
            // The weight drives the bead mesh's morph: rows 0 to 2 are fully flat, row 3 is
            // halfway and the rows above keep their tube shape.
            dr.SetWeight(pr < 3 ? 1.0f : (pr == 3 ? 0.5f : 0.0f));
            ++placed;
        }
    }
    _beads = placed;
}

void DemoScene::BuildBoxes() {
    Scene& scene = _world.scene();
    // Slot 0 the white tray, slot 1 the colour of the beads it offers.
    auto boxMesh = std::make_shared<Mesh>("ColourBox");
    // The two parts are appended as separate submeshes, and their order fixes the material slots.
    // The inset's top is at 0.46 against the box's 0.4, so its colour shows from above.
    boxMesh->Append(*Primitives::RoundedBox({2.1f, 0.8f, 1.7f}, 0.3f, 4), Mat4::Identity(), true);
    boxMesh->Append(*Primitives::RoundedBox({1.7f, 0.2f, 1.3f}, 0.09f, 3), Mat4::Translation({0, 0.36f, 0}),
                    true);
    auto tray = Glossy("Tray", Color::Hex(0xffffff), 0.55f);
    const Color colours[] = {PaletteColor('R'), PaletteColor('P'), PaletteColor('W'), PaletteColor('M')};
    GameObject& row = scene.CreateObject("Box Container");
    // The row's centre is at z -9.8. The board ends at -7.9 and the boxes reach to -8.95, so about
    // one unit stays free between them.
    row.transform().SetPosition({0, 0.3f, -kRows * 0.5f - 2.3f});
    for (int i = 0; i < 4; ++i) {
        GameObject& box = scene.CreateObject("Box", &row.transform());
        // Subtracting 1.5 centres the four boxes at x -3.9, -1.3, 1.3 and 3.9, with 0.5 between
        // neighbours.
        box.transform().SetLocalPosition({(i - 1.5f) * 2.6f, 0, 0});
        auto& r = box.AddComponent<MeshRenderer>(boxMesh, tray);
        auto inset = Glossy("Inset", colours[i], 0.7f);
        r.SetMaterial(inset, 1);
        // The last box, the mint one, becomes the reference; its object and colour are stored
        // together so that the two accessors agree.
        if (i == 3) {
            _referenceBox = &box;
            _referenceColor = colours[i];
        }
    }
}

void DemoScene::BuildEffects() {
    Scene& scene = _world.scene();
    _confetti = &ParticleEffects::ConfettiBurst(scene);
    _confetti->transform().SetPosition({0, 1.0f, 1.0f});
    _steam = &ParticleEffects::Steam(scene);
    _steam->transform().SetPosition(CellPosition(4, 4) + Vec3{0, 0.6f, 0});
}

void DemoScene::BuildSounds() {
    GameObject& audio = _world.scene().CreateObject("Audio");
    // The order matters: Celebrate plays index 3, which is the confetti pop.
    for (auto clip : {ClipSynth::Click("bead"), ClipSynth::Chime("coin"), ClipSynth::HissWithThump("iron"),
                      ClipSynth::Pop("confetti")})
        _sounds.push_back(&audio.AddComponent<AudioSource>(clip));
}

void DemoScene::Celebrate() {
    std::vector<ParticleSystem*> effects;
    _confetti->GetComponentsInChildren(effects);
    _confetti->GetComponent<ParticleSystem>()->Play();
    _steam->GetComponent<ParticleSystem>()->Play();
    // Let the first moment of the burst pass so a first frame already shows it in the air.
    for (int i = 0; i < 24; ++i)
        for (ParticleSystem* p : effects) p->Simulate(1 / 60.0f);
    // The steam runs 50 steps, about 0.83 s, so that it has already risen when the first frame is
    // drawn.
    for (int i = 0; i < 50; ++i) _steam->GetComponent<ParticleSystem>()->Simulate(1 / 60.0f);
    _sounds[3]->Play();
    _world.haptics().Play(HapticKind::Success);
}

}  // namespace Pegloom::App
