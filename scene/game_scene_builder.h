#pragma once
#include "flow/prefabs_settings.h"
#include "flow/scene_installer.h"
#include "levels/level_content.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "scene/tool_templates.h"
#include "screens/decor_settings_builder.h"

namespace Pegloom {

struct CameraRig;
class TweezersScreen;
namespace Screens {
class AssemblyScreen;
}

// Builds the game's one scene from content, as an editor would have authored it: the templates the
// content names, the output camera with its brain, the backdrop, and the screens with their cameras,
// effects and HUDs, then the scene installer that points at them.
class GameSceneBuilder {
public:
    static constexpr float kBeadsCameraFieldOfView = 65;
    static constexpr float kBeadsCameraHeight = 6;
    // How far above the beads' tops the iron rests: less than its down height, so a pressed iron reaches
    // them.
    static constexpr float kIronClearance = ToolTemplates::kIronDownHeight * 0.6f;
    // Where finished pieces are assembled: apart from the pegboard and the collections.
    static constexpr Vec3 kAssemblyPoint{-20, 1, 0};
    // The flight to the assembly point crosses empty floor once the board has gone: kept short.
    static constexpr float kAssemblyBlendTime = 0.8f;

    GameSceneBuilder(World& world, const Levels::LevelContent& content) : _world(world), _content(content) {}

    // The board, bead and box templates of every bead settings in the content, every level's finished
    // model and decor item, and the tool skins and coin (the installer's asset).
    PrefabsSettings BuildTemplates();
    // The decor item templates by model name, once BuildTemplates has made them.
    const Screens::DecorModels& DecorModels() const { return _decorModels; }
    // Everything live; the installer comes last, so every component it names exists.
    SceneInstaller& BuildScene();

private:
    void BuildBackdrop();
    GameObject& BuildConfetti();
    Screens::AssemblyScreen& BuildAssemblyScreen();
    void ApplyTuning(const SceneInstaller::Authored& authored, CameraRig& rig,
                     TweezersScreen& tweezers) const;

    World& _world;
    const Levels::LevelContent& _content;
    Screens::DecorModels _decorModels;
};

}  // namespace Pegloom
