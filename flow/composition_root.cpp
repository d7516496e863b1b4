/*
 * Builds a game world in one fixed sequence: templates and scene, then the decor and reward
 * catalogues that refer to them, then the bindings, the queued injections and the container's
 * start. Install hands the root to the world and runs Build, after which callers resolve services
 * through the root. The order in Build matters, since later steps use what earlier ones made.
 */
#include "flow/composition_root.h"

#include <optional>
#include <string>
#include <vector>

#include "flow/scene_installer.h"
#include "platform/sound_haptics.h"
#include "scene/game_scene_builder.h"
#include "screens/decor_settings_builder.h"
#include "screens/reward_settings_builder.h"

namespace Pegloom {

namespace {

// Loading checked the catalogues' names; their skins and decor models exist only now. Content naming one
// this build lacks fails `pegloom content check`; should it reach the game anyway, the game plays on
// without that catalogue's offers.
template <class Settings>
Settings OrEmpty(std::optional<Settings> settings, const std::vector<Levels::ContentFault>& faults,
                 const std::string& catalogue, const std::string& item) {
    // With no settings, each fault gets its own log line and the caller receives
    // default-constructed settings, so two faults in one catalogue give two lines and one empty
    // catalogue.
    if (settings) return std::move(*settings);
    for (const Levels::ContentFault& fault : faults)
        LogLine(catalogue + ": " + fault.ToString() + "; no " + item + " is offered");
    return Settings();
}

Screens::RewardSettings BuildRewards(const Levels::LevelContent& content, const PrefabsSettings& prefabs) {
    std::vector<Levels::ContentFault> faults;
    auto rewards = Screens::BuildRewardSettings(content, prefabs, faults);
    return OrEmpty(std::move(rewards), faults, "rewards", "reward");
}

Screens::DecorSettings BuildDecor(const Levels::LevelContent& content, const Screens::DecorModels& models) {
    std::vector<Levels::ContentFault> faults;
    auto decor = Screens::BuildDecorSettings(content, models, faults);
    return OrEmpty(std::move(decor), faults, "decor", "decor");
}

}  // namespace

CompositionRoot::CompositionRoot(World& world, Levels::LevelContent content)
    : _world(world), _content(std::move(content)) {}

CompositionRoot::~CompositionRoot() = default;

CompositionRoot& CompositionRoot::Install(World& world, Levels::LevelContent content, GamePlatform platform,
                                          ScreenFlow flow) {
    // The world owns the root before Build runs, so everything built refers to an object already
    // at its final address. The constructor is private, which rules out std::make_unique.
    CompositionRoot& root =
        world.Adopt(std::unique_ptr<CompositionRoot>(new CompositionRoot(world, std::move(content))));
    root.Build(platform, flow);
    return root;
}

void CompositionRoot::Build(GamePlatform platform, ScreenFlow flow) {
    // The builder gets the member _content, as the constructor has moved the argument into it.
    GameSceneBuilder builder(_world, _content);
    PrefabsSettings prefabs = builder.BuildTemplates();
    SceneInstaller& sceneInstaller = builder.BuildScene();
    // Decor models are asked of the builder only after the templates and the scene have been
    // built.
    Screens::DecorSettings decor = BuildDecor(_content, builder.DecorModels());
    // Rewards read the prefabs, so this has to come before prefabs is moved into the main
    // installer on the next statement.
    Screens::RewardSettings rewards = BuildRewards(_content, prefabs);
    _mainInstaller.emplace(std::move(prefabs), _content.MakeLevelsList(), std::move(decor),
                           std::move(rewards));

    BindPlatform(platform);
    _mainInstaller->InstallBindings(_container, _world.screen(), flow == ScreenFlow::Running);
    sceneInstaller.InstallBindings(_container);
    // Receivers are queued once both installers have bound their services and before Start.
    QueueSceneInjections();
    _container.Start();
}

// GamePlatform holds references, so passing it by value copies neither service.
void CompositionRoot::BindPlatform(GamePlatform platform) {
    _container.BindInstance(_world.haptics());
    _container.BindInstance(platform.adSdk);
    _container.BindInstance(platform.publisherKit);
}

// Every component of the live scene with members to fill, inactive ones included, in scene order.
void CompositionRoot::QueueSceneInjections() {
    // Roots fills the list, and one receivers list is then handed to each root's search in turn,
    // which keeps the scene order.
    std::vector<GameObject*> roots;
    _world.scene().Roots(roots);
    std::vector<IInjectable*> receivers;
    for (GameObject* root : roots) root->GetComponentsInChildren(receivers, true);
    for (IInjectable* receiver : receivers) _container.QueueForInject(*receiver);
}

}  // namespace Pegloom
