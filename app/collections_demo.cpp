/*
 * Fills a room with one furniture group per collection and views each through its own virtual
 * camera. Run loads the content, opens a host, headless for pictures or as the game options ask,
 * and only then builds DemoWorld, which writes to the host's render settings. Collections are
 * built in enum order, so one index stands for the type, its overview camera and its picture. The
 * picture run places the output camera by hand with Show; the other run only switches cameras with
 * Activate and lets the brain follow.
 */
#include "app/collections_demo.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>

#include "app/device_setup.h"
#include "app/game_options.h"
#include "engine/backends/game_host.h"
#include "engine/backends/host_loop.h"
#include "engine/render/render_system.h"
#include "platform/rendering.h"
#include "platform/virtual_cameras.h"
#include "scene/collection_furniture.h"
#include "scene/collections_builder.h"
#include "scene/level_model_builder.h"
#include "scene/room_builder.h"

namespace Pegloom::App {

namespace {

using Common::CollectionType;

// Picked by (t + i) % 6, so neighbouring squares differ and each collection starts one colour
// further on: collection 2, slot 5 gives index 7 % 6 = 1, the light blue.
const Color kSquareColors[] = {Color::Hex(0xff8fa3), Color::Hex(0x8fd3ff), Color::Hex(0xffd36e),
                               Color::Hex(0x9be7a8), Color::Hex(0xc8a8ff), Color::Hex(0xffb38a)};

// Regular levels come before bonus ones, each list in its own order, and that order decides which
// slot a level gets. The pointers are borrowed from `content`, which must outlive the result.
std::vector<const Levels::Config::LevelConfig*> LevelsOf(const Levels::LevelContent& content,
                                                         CollectionType type) {
    std::vector<const Levels::Config::LevelConfig*> levels;
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            if (level->Collection() == type) levels.push_back(level.get());
    return levels;
}

class DemoWorld {
public:
    // The room gets its bays from the same constants that BuildCollection uses to place the
    // furniture, so walls and collections line up. The output camera and its brain are made before
    // the collections and their virtual cameras.
    DemoWorld(Loom::World& world, Loom::GameHost& host, const Levels::LevelContent& content, int slots)
        : _world(world), _models(world.scene()), _slots(slots) {
        Scene& scene = world.scene();
        const RoomBuilder::Bays bays{CollectionsBuilder::kFirstX, CollectionsBuilder::kSpacing,
                                     Common::kCollectionTypeCount};
        RoomBuilder::Build(scene, nullptr, bays);
        GameObject& sun = scene.CreateObject("Sun");
        RoomBuilder::ApplyLight(sun.AddComponent<Light>());
        Loom::RenderSettings& settings = host.render().settings;
        settings.ambientSky = RoomBuilder::kAmbience.sky;
        settings.ambientGround = RoomBuilder::kAmbience.ground;
        settings.ambientIntensity = RoomBuilder::kAmbience.intensity;

        GameObject& output = scene.CreateObject("Main Camera");
        output.SetTag("MainCamera");
        _camera = &output.AddComponent<Camera>();
        _camera->clearColor = RoomBuilder::kAmbience.backdrop;
        _brain = &output.AddComponent<CameraBrain>();
        for (int t = 0; t < Common::kCollectionTypeCount; ++t)
            BuildCollection(static_cast<CollectionType>(t), content, bays);
    }

    Camera& Output() const { return *_camera; }
    const std::vector<VirtualCamera*>& Overviews() const { return _overviews; }
    // The output camera where the collection's overview camera is, at once.
    void Show(int collection) {
        for (int t = 0; t < static_cast<int>(_overviews.size()); ++t)
            _overviews[t]->gameObject().SetActive(t == collection);
        // The pose and field of view are copied straight to the output camera, so the picture does
        // not depend on how far the brain has come in a blend. The index must be a valid one, as
        // _overviews is not range checked.
        Transform& from = _overviews[collection]->transform();
        _camera->transform().SetPositionAndRotation(from.Position(), from.Rotation());
        _camera->fieldOfView = _overviews[collection]->fieldOfView;
    }
    // Leaves the output camera alone: the brain takes it to the one overview that is active.
    // Calling it again with the same index changes nothing.
    void Activate(int collection) {
        for (int t = 0; t < static_cast<int>(_overviews.size()); ++t)
            _overviews[t]->gameObject().SetActive(t == collection);
    }

private:
    void BuildCollection(CollectionType type, const Levels::LevelContent& content,
                         const RoomBuilder::Bays& bays) {
        Scene& scene = _world.scene();
        const int t = static_cast<int>(type);
        GameObject& object = scene.CreateObject(std::string(Common::CollectionTypeName(type)));
        object.transform().SetPosition({bays.firstX + bays.spacing * static_cast<float>(t), 0, 0});
        const auto levels = LevelsOf(content, type);
        // With _slots at 0 a collection of 5 levels gets 5 + 2 = 7 slots, the last two for
        // squares. A positive _slots is taken as it is, so a number below the level count leaves
        // the later levels out.
        const int count =
            _slots > 0 ? _slots : static_cast<int>(levels.size()) + CollectionsDemo::kDecorSlots;
        CollectionFurniture::Build(scene, object.transform(), type, count);
        for (int i = 0; i < count; ++i) {
            // The pose is relative to the collection's object, which already stands in its bay;
            // hence the local setters below. It depends on `count` too, so furniture, slots and
            // overview must all be given the same count.
            FurniturePose pose = CollectionFurniture::Slot(type, i, count);
            GameObject& slot = scene.CreateObject("Placeholder", &object.transform());
            slot.transform().SetLocalPosition(pose.position);
            slot.transform().SetLocalRotation(pose.rotation);
            if (i < static_cast<int>(levels.size()))
                AddModel(slot.transform(), *levels[static_cast<std::size_t>(i)]);
            else
                AddSquare(slot.transform(), kSquareColors[(t + i) % std::size(kSquareColors)]);
        }
        OverviewPose view = CollectionFurniture::Overview(type, count);
        GameObject& camera = scene.CreateObject("Overview Camera", &object.transform());
        // Switched off before the VirtualCamera is added, so no overview competes for the output
        // until Show or Activate picks one.
        camera.SetActive(false);
        camera.transform().SetLocalPosition(view.position);
        camera.transform().SetLocalRotation(view.rotation);
        auto& virtualCamera = camera.AddComponent<VirtualCamera>();
        virtualCamera.fieldOfView = view.fieldOfView;
        // Position t in this list must be collection t, which holds because the constructor calls
        // this once per type in ascending order. The scene owns the camera; the list only points
        // to it.
        _overviews.push_back(&virtualCamera);
    }

    // Places a copy of the level's prefab in the slot. The local pose is reset so that the slot
    // alone decides where the piece stands, and the scale brings a model of kModelSize down or up
    // to kPieceSize, the size the squares have as well.
    void AddModel(Transform& slot, const Levels::Config::LevelConfig& level) {
        auto& prefab = _models.Build(level);
        GameObject& model = _world.scene().Instantiate(prefab.gameObject(), &slot);
        model.transform().SetLocalPosition(Vec3::Zero());
        model.transform().SetLocalRotation(Quat::Identity());
        const float scale = CollectionFurniture::kPieceSize / LevelModelBuilder::kModelSize;
        model.transform().SetLocalScale({scale, scale, scale});
    }

    void AddSquare(Transform& slot, Color color) {
        GameObject& square = _world.scene().CreateObject("Piece", &slot);
        MaterialPtr m = MakeMaterial("Piece", color);
        m->SetSmoothness(0.6f);
        const float size = CollectionFurniture::kPieceSize;
        square.AddComponent<MeshRenderer>(Primitives::RoundedBox({size, size, 0.2f}, 0.08f), m);
    }

    Loom::World& _world;
    LevelModelBuilder _models;
    Camera* _camera = nullptr;
    CameraBrain* _brain = nullptr;
    std::vector<VirtualCamera*> _overviews;
    int _slots;
};

// Numbers start at 1, so the file for index 0 begins with "1-" and the folder lists the pictures
// in collection order.
std::string ShotFile(const std::string& folder, int index, CollectionType type) {
    char name[64];
    std::snprintf(name, sizeof name, "%d-%s.png", index + 1,
                  std::string(Common::CollectionTypeName(type)).c_str());
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

Status CollectionsDemo::Run() {
    auto content = LoadShippedContent(_game);
    if (!content) return content.failure();
    const bool shooting = !_options.shots.empty();
    // The folder is made before any device is opened, so a bad path fails early with a message
    // that names the option.
    if (shooting) {
        std::error_code ec;
        std::filesystem::create_directories(_options.shots, ec);
        if (ec) return Failed("--shots: cannot create " + _options.shots + ": " + ec.message());
    }
    // Declared before the host and the demo, which both refer to it: locals are destroyed in
    // reverse order, so the world goes last.
    Loom::World world;
    std::unique_ptr<Loom::GameHost> host;
    if (shooting) {
        Loom::DeviceOptions device;
        device.headless = true;
        device.width = _options.width;
        device.height = _options.height;
        device.audio = false;
        std::string notice, error;
        host = Loom::GameHost::Open(world, device, &notice, &error);
        if (!host) return Failed(error);
    } else {
        auto opened = OpenHost(world, _game, "Pegloom: collections");
        if (!opened) return opened.failure();
        host = std::move(*opened);
    }
    DemoWorld demo(world, *host, content->content, _options.slots);
    const int collections = static_cast<int>(demo.Overviews().size());
    // Cleared so that a second Run does not list the pictures of the first.
    _written.clear();
    Status written;
    if (shooting) {
        Loom::LoopOptions loop;
        loop.frames = collections + 1;
        Loom::HostLoop run(*host, loop, [&](Loom::HostLoop& l) {
            // Frame 1 takes shot 0. With seven collections the loop runs 8 frames; frame 7 takes
            // shot 6, and frame 8 would be shot 7, which the range check skips.
            const int shot = l.FramesRun() - 1;
            if (shot < 0 || shot >= collections) return false;
            demo.Show(shot);
            std::string file = ShotFile(_options.shots, shot, static_cast<CollectionType>(shot));
            written = l.Screenshot(file);
            if (written) _written.push_back(file);
            return !written;
        });
        // A failure of the loop itself is reported ahead of a failed screenshot, which only ends
        // the loop early and is returned below.
        if (Status ran = run.Run(); !ran) return ran;
        return written;
    }
    const bool headless = host->device().IsHeadless();
    Loom::HostLoop run(*host, LoopOptionsFor(_game, headless, 60), [&](Loom::HostLoop& l) {
        (void)l;
        // The whole number of 3.5 s periods gone by picks the collection: at 8 s, 8 / 3.5 is 2.29,
        // so index 2. With seven collections it starts over at 24.5 s.
        demo.Activate(static_cast<int>(world.time().Time() / kSecondsPerCollection) % collections);
        return false;
    });
    return run.Run();
}

}  // namespace Pegloom::App
