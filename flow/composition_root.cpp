#include "flow/composition_root.h"

#include <vector>

#include "flow/scene_installer.h"
#include "platform/sound_haptics.h"
#include "scene/game_scene_builder.h"
#include "screens/reward_settings_builder.h"

namespace Pegloom {

namespace {

// Loading checked the catalogue's levels; its skins exist only now. Content naming a skin this build
// lacks fails `pegloom content check`; should it reach the game anyway, the game plays on without offers.
Screens::RewardSettings BuildRewards(const Levels::LevelContent& content, const PrefabsSettings& prefabs) {
    std::vector<Levels::ContentFault> faults;
    auto rewards = Screens::BuildRewardSettings(content, prefabs, faults);
    if (rewards) return std::move(*rewards);
    for (const Levels::ContentFault& fault : faults) LogLine("rewards: " + fault.ToString() + "; no reward is offered");
    return Screens::RewardSettings();
}

}  // namespace

CompositionRoot::CompositionRoot(World& world, Levels::LevelContent content)
    : _world(world), _content(std::move(content)) {}

CompositionRoot::~CompositionRoot() = default;

CompositionRoot& CompositionRoot::Install(World& world, Levels::LevelContent content, GamePlatform platform) {
    CompositionRoot& root =
        world.Adopt(std::unique_ptr<CompositionRoot>(new CompositionRoot(world, std::move(content))));
    root.Build(platform);
    return root;
}

void CompositionRoot::Build(GamePlatform platform) {
    GameSceneBuilder builder(_world, _content);
    PrefabsSettings prefabs = builder.BuildTemplates();
    SceneInstaller& sceneInstaller = builder.BuildScene();
    Screens::RewardSettings rewards = BuildRewards(_content, prefabs);
    _mainInstaller.emplace(std::move(prefabs), _content.MakeLevelsList(), std::move(rewards));

    BindPlatform(platform);
    _mainInstaller->InstallBindings(_container, _world.screen());
    sceneInstaller.InstallBindings(_container);
    QueueSceneInjections();
    _container.Start();
}

void CompositionRoot::BindPlatform(GamePlatform platform) {
    _container.BindInstance(_world.haptics());
    _container.BindInstance(platform.adSdk);
    _container.BindInstance(platform.publisherKit);
}

// Every component of the live scene with members to fill, inactive ones included, in scene order.
void CompositionRoot::QueueSceneInjections() {
    std::vector<GameObject*> roots;
    _world.scene().Roots(roots);
    std::vector<IInjectable*> receivers;
    for (GameObject* root : roots) root->GetComponentsInChildren(receivers, true);
    for (IInjectable* receiver : receivers) _container.QueueForInject(*receiver);
}

}  // namespace Pegloom
