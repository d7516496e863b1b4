/*
 * Turns level content into the scene's objects in two steps: BuildTemplates installs the
 * templates, and BuildScene makes the live cameras, light, backdrop and screens. BuildScene makes
 * parts before the screens that use them and hands each screen pointers to its parts. The screens
 * are then gathered in one Authored record, ApplyTuning writes the content's times through it, and
 * the installer receives it at the end. The objects belong to the scene, and what passes between
 * the steps is references and pointers to them.
 */
#include "scene/game_scene_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crafting/beads_screen.h"
#include "crafting/tweezers_screen.h"
#include "crafting/tweezers_screen_ui.h"
#include "flow/scene_installer.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "scene/audio_builder.h"
#include "scene/bead_templates.h"
#include "scene/camera_rig.h"
#include "scene/collections_builder.h"
#include "scene/decor_templates.h"
#include "scene/iron_prompt_builder.h"
#include "scene/level_model_builder.h"
#include "scene/level_selection_builder.h"
#include "scene/reward_screen_builder.h"
#include "scene/room_builder.h"
#include "scene/tool_templates.h"
#include "scene/top_menu_builder.h"
#include "scene/tweezers_hud_builder.h"
#include "scene/ui_setup.h"
#include "scene/win_screen_builder.h"
#include "screens/assembly_screen.h"
#include "screens/decor_screen.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/reward_screen_ui.h"
#include "services/top_menu.h"

namespace Pegloom {

namespace {

// Also the paper's colour at v = 0, so the cleared background matches that edge of it.
const Color kBackdrop = Color::Hex(0xfde2e4);

// Speed and gravity share a factor, so a particle rises and falls in the same time as before while
// its path shrinks: at 0.8 the height v*v / 2g becomes 0.64 / 0.8 = 0.8 of what it was. Sizes and
// the spawn radius follow the other factor.
void ScaleEffect(ParticleSystem& p, float size, float speed) {
    p.settings.sizeMin *= size;
    p.settings.sizeMax *= size;
    p.settings.speedMin *= speed;
    p.settings.speedMax *= speed;
    p.settings.gravity = p.settings.gravity * speed;
    p.settings.radius *= size;
}

}  // namespace

PrefabsSettings GameSceneBuilder::BuildTemplates() {
    Scene& scene = _world.scene();
    float smallest = 0;
    for (const auto& [name, settings] : _content.BeadsSettings()) {
        BeadTemplates::Install(scene, *settings);
        // Zero means no size yet, so the first one is taken as it is; 0.5 then 0.3 ends at 0.3.
        // With no bead settings it stays 0 and the grid's cell size is left alone.
        smallest = smallest > 0 ? std::min(smallest, settings->BeadSize()) : settings->BeadSize();
    }
    LevelModelBuilder::Install(scene, _content);
    _decorModels = DecorTemplates::Install(scene);
    // About a bead's spacing works best for the trigger grid; set while no trigger exists yet.
    if (smallest > 0) PhysicsWorld::Of(_world).SetCellSize(smallest);
    return ToolTemplates::BuildPrefabsSettings(scene);
}

SceneInstaller& GameSceneBuilder::BuildScene() {
    Scene& scene = _world.scene();
    PrepareUi(_world);
    CameraRig rig = BuildCameraRig(scene);
    rig.camera.clearColor = kBackdrop;
    BuildBackdrop();
    AudioController& audio = AudioBuilder::Build(scene);

    GameObject& screenObject = scene.CreateObject("Beads Screen");
    GameObject& cameraObject = scene.CreateObject("Beads Camera", &screenObject.transform());
    auto& targetGroup = cameraObject.AddComponent<CameraTargetGroup>();
    GameObject& boardArea = scene.CreateObject("Board Area", &screenObject.transform());
    targetGroup.targets = {{&boardArea.transform(), 1, 6}};
    // Switched off before the VirtualCamera is added, so the camera is not live while its framing
    // and position are still being set.
    cameraObject.SetActive(false);
    auto& camera = cameraObject.AddComponent<VirtualCamera>();
    camera.fieldOfView = kBeadsCameraFieldOfView;
    camera.framing = &targetGroup;
    // Straight down: the iron then faces the way it is dragged.
    cameraObject.transform().SetPosition({0, kBeadsCameraHeight, 0});
    cameraObject.transform().SetEulerAngles({90, 0, 0});

    TweezersScreenUI& hud = TweezersHudBuilder::Build(scene);
    auto& tweezers = scene.CreateObject("Tweezers Screen").AddComponent<TweezersScreen>(&hud);
    auto& ironing =
        scene.CreateObject("Iron Screen").AddComponent<IronScreen>(&IronPromptBuilder::Build(scene));
    GameObject& confetti = BuildConfetti();
    // Added last although its object came first: the object has to exist as parent of the camera
    // and board area, and the component needs pointers to the group, the camera, both tool screens
    // and the confetti.
    auto& beads = screenObject.AddComponent<BeadsScreen>(
        BeadsScreen::Authored{&targetGroup, &camera, &tweezers, &ironing, &confetti, kIronClearance});

    CollectionsList& collections = CollectionsBuilder::Build(scene, _content);
    Screens::AssemblyScreen& assembly = BuildAssemblyScreen();
    // The name is read from the screen's own camera, so the entry follows if that object is
    // renamed. ApplyTuning changes the default blend alone and leaves this time as it is.
    rig.brain.Blends().Set("", assembly.ScreenCamera()->gameObject().Name(),
                           {Ease::InOutSine, kAssemblyBlendTime});
    // No user interface: it moves the camera and places the item; shown once, it stays active.
    GameObject& decorObject = scene.CreateObject("Decor Screen");
    decorObject.SetActive(false);
    auto& decor = decorObject.AddComponent<Screens::DecorScreen>();

    auto& levelSelection = LevelSelectionBuilder::Build(scene);
    Screens::RewardScreen& reward = RewardScreenBuilder::Build(scene, rig.brain);

    // These five are matched by position, so their order has to follow the struct's; the rest are
    // set by name.
    SceneInstaller::Authored authored{&audio, &rig.controller, &beads, &collections, &assembly};
    authored.winScreen = &WinScreenBuilder::Build(scene, _content.WinScreen());
    authored.decorScreen = &decor;
    authored.levelSelectionScreen = &levelSelection;
    authored.rewardScreen = &reward;
    authored.topMenu = &TopMenuBuilder::Build(scene);
    // Needs the level selection, reward and menu pointers set above, since it writes through them.
    // The tweezers screen is passed separately because the record does not name it here.
    ApplyTuning(authored, rig, tweezers);
    return scene.CreateObject("Scene Context").AddComponent<SceneInstaller>(authored);
}

// The content's tuning onto the components it tunes, as an editor would have set their fields.
void GameSceneBuilder::ApplyTuning(const SceneInstaller::Authored& authored, CameraRig& rig,
                                   TweezersScreen& tweezers) const {
    const Levels::GameTuning& tuning = _content.Tuning();
    rig.brain.Blends().defaultBlend.seconds = tuning.cameraBlendTime;
    tweezers.SetPerfectBonus(tuning.perfectBonusTargetCount, tuning.perfectBonusDuration);
    float appear = tuning.screenAppearTime, disappear = tuning.screenDisappearTime;
    tweezers.UI()->SetTimes(appear, disappear);
    authored.levelSelectionScreen->SetTimes(appear, disappear);
    authored.rewardScreen->UI().SetTimes(appear, disappear);
    authored.topMenu->SetTimes(appear, disappear);
}

// A workbench apart from the pegboard where the finished piece is shown whole before it flies to its slot.
Screens::AssemblyScreen& GameSceneBuilder::BuildAssemblyScreen() {
    Scene& scene = _world.scene();
    GameObject& object = scene.CreateObject("Assembly Screen");
    object.transform().SetPosition(kAssemblyPoint);
    GameObject& placeholder = scene.CreateObject("Assembly Point", &object.transform());
    GameObject& cameraObject = scene.CreateObject("Assembly Camera", &object.transform());
    cameraObject.SetActive(false);
    cameraObject.transform().SetPosition(kAssemblyPoint + Vec3{0, 1.1f, -2.6f});
    // LookAt works from the current position, so it comes after SetPosition. From 1.1 above and
    // 2.6 in front, the camera looks down at about 23 degrees.
    cameraObject.transform().LookAt(kAssemblyPoint);
    auto& camera = cameraObject.AddComponent<VirtualCamera>();
    camera.fieldOfView = 40;
    GameObject& table = scene.CreateObject("Workbench", &object.transform());
    // The bench top ends up 0.65 below the assembly point: 0.75 down to its middle, less half its
    // 0.2 thickness.
    table.transform().SetLocalPosition({0, -0.75f, 0.3f});
    table.AddComponent<MeshRenderer>(Primitives::RoundedBox({3.2f, 0.2f, 2.2f}, 0.08f),
                                     MakeMaterial("Workbench", Color::Hex(0xf3d9c4)));
    return object.AddComponent<Screens::AssemblyScreen>(&camera, &placeholder.transform());
}

void GameSceneBuilder::BuildBackdrop() {
    Scene& scene = _world.scene();
    GameObject& sun = scene.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.color = Color::Hex(0xfff4e6);
    light.intensity = 0.7f;
    light.shadowStrength = 0.35f;
    sun.transform().SetEulerAngles({62, -30, 0});
    // The room's warm ambience everywhere, so the board and the collections feel like one place.
    light.overridesAmbient = true;
    light.ambientSky = RoomBuilder::kAmbience.sky;
    light.ambientGround = RoomBuilder::kAmbience.ground;
    light.ambientIntensity = RoomBuilder::kAmbience.intensity;

    // Warm paper with faint dots under the board, the assembly bench and the row of collections.
    auto paper = Texture::Generate(1536, 1024, [](float u, float v) {
        Color c = Lerp(kBackdrop, Color::Hex(0xfff1e6), v);
        float du = std::fmod(u * 120, 1.0f) - 0.5f, dv = std::fmod(v * 80, 1.0f) - 0.5f;
        return std::sqrt(du * du + dv * dv) < 0.1f ? Lerp(c, Color::White(), 0.3f) : c;
    });
    GameObject& table = scene.CreateObject("Table");
    auto& sprite = table.AddComponent<SpriteRenderer>(paper, Vec2{300, 200});
    MaterialPtr m = sprite.GetMaterial();
    m->SetUnlit(false);
    m->SetTransparent(false);
    m->SetSmoothness(0.05f);
    sprite.castShadows = false;
    // Centred at x 80, the sheet runs from -70 to 230, which covers the assembly point at -20 as
    // well as the board at 0.
    table.transform().SetPosition({80, -0.4f, 0});
    table.transform().SetEulerAngles({90, 0, 0});
}

// Sized for a board seen from a few units away.
GameObject& GameSceneBuilder::BuildConfetti() {
    GameObject& confetti = ParticleEffects::ConfettiBurst(_world.scene());
    std::vector<ParticleSystem*> effects;
    confetti.GetComponentsInChildren(effects);
    // The factors multiply the settings in place, so a second pass would give 0.64.
    for (ParticleSystem* p : effects) ScaleEffect(*p, 0.8f, 0.8f);
    return confetti;
}

}  // namespace Pegloom
