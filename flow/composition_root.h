#pragma once
#include <optional>

#include "flow/main_installer.h"
#include "levels/level_content.h"
#include "platform/ad_sdk.h"
#include "platform/container.h"
#include "platform/frame_loop.h"
#include "platform/publisher_kit.h"

namespace Pegloom {

class SceneInstaller;

// What the platform hands the game besides its world: the ad SDK and the publisher's kit.
struct GamePlatform {
    IAdSdk& adSdk;
    IPublisherKit& publisherKit;
};

// Running: the flow controller conducts the screens from start-up (the game). ByHand: nothing is shown
// until somebody calls a screen, as a harness or a test of one screen does.
enum class ScreenFlow { Running, ByHand };

// The one way a game world is built, for the game, its commands, the tests and the benchmarks alike: the
// scene from content, then the two installers over one container, the injections and the after-binding
// initialisations. The world keeps it, so everything bound lives as long as the scene.
class CompositionRoot {
public:
    static CompositionRoot& Install(World& world, Levels::LevelContent content, GamePlatform platform,
                                    ScreenFlow flow = ScreenFlow::Running);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    World& world() const { return _world; }
    Container& container() { return _container; }
    template <class T>
    T& Get() {
        return _container.Resolve<T>();
    }
    const Levels::LevelContent& Content() const { return _content; }
    const MainInstaller& Main() const { return *_mainInstaller; }

private:
    CompositionRoot(World& world, Levels::LevelContent content);
    void Build(GamePlatform platform, ScreenFlow flow);
    void BindPlatform(GamePlatform platform);
    void QueueSceneInjections();

    World& _world;
    Levels::LevelContent _content;
    std::optional<MainInstaller> _mainInstaller;
    Container _container;  // goes first: its singles may still use the installer's assets while they die
};

}  // namespace Pegloom
