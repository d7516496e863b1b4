#pragma once
// A crafting scene for tests: the game's world as installed by the composition root, its output camera
// held straight down over a board of pitch 1, and levels written as pixel rows. The tweezers and ironing
// stages are driven directly, as the beads screen drives them. Stepped at 50 frames a second, so the
// 0.08 s punches and jumps fall on whole frames.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crafting/beads_screen.h"
#include "crafting/iron_screen.h"
#include "crafting/tweezers_screen.h"
#include "engine/audio/sound_recorder.h"
#include "engine/haptics/haptic_recorder.h"
#include "levels/level_config.h"
#include "profile/i_profile_provider.h"
#include "scene/game_scene_builder.h"
#include "services/camera_controller.h"
#include "support/game_world_test.h"

namespace LoomTest {

class CraftingWorldTest : public GameWorldTest {
public:
    struct StageSpec {
        std::vector<int> subPalette;
        std::vector<std::string> rows;  // top line first; R B W G for palette 0..3, '.' empty
        Pegloom::Levels::Config::LevelStage::Flags flags{};
    };

protected:
    static constexpr float kFrame = 0.02f;
    static constexpr int kTapGapFrames = 10;  // longer than a box's 0.16 s punch

    Loom::HeadlessDriver frames{world, kFrame};
    Loom::SoundRecorder soundRecorder{world.audio()};
    Loom::HapticRecorder hapticRecorder{world.haptics()};
    Pegloom::Profile::IProfileProvider& profile = Get<Pegloom::Profile::IProfileProvider>();
    Pegloom::PrefabsSettings& skins = Get<Pegloom::PrefabsSettings>();
    Pegloom::HapticController& haptics = Get<Pegloom::HapticController>();
    Pegloom::AudioController* audio = &Get<Pegloom::AudioController>();
    Pegloom::BeadsScreen* beadsScreen = &Get<Pegloom::BeadsScreen>();
    Loom::Camera* camera = Get<Pegloom::CameraController>().OutputCamera();
    Pegloom::TweezersScreen* tweezers = &beadsScreen->Tweezers();
    Pegloom::TweezersScreenUI* hud = tweezers->UI();
    Pegloom::IronScreen* ironing = &beadsScreen->Ironing();
    std::shared_ptr<Pegloom::Levels::Config::LevelBeadsSettings> settings =
        root.Content().BeadsSettings().at("classic");
    std::unique_ptr<Pegloom::Levels::Config::LevelConfig> level;
    Pegloom::PlaceholdersMatrix board;
    Loom::GameObject* boardRoot = nullptr;

    // Every OnStageComplete of the tweezers stage.
    struct Report {
        Pegloom::BeadListPtr beads;
        Pegloom::Profile::WrongStagesColors wrong;
        int coins;
    };
    std::vector<Report> reports;
    int ironReports = 0;

    void SetUp() override {
        GameWorldTest::SetUp();
        ASSERT_FLOAT_EQ(settings->BeadSize(), 1);
        // No virtual camera is live, so the output camera stays where it is put.
        camera->fieldOfView = 65;
        camera->transform().SetPosition({0, 14, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
        tweezers->OnStageComplete.Subscribe(
            [this](Pegloom::BeadListPtr b, Pegloom::Profile::WrongStagesColors w, int c) {
                reports.push_back({std::move(b), std::move(w), c});
            });
        ironing->transform().SetPosition(
            {0, settings->BeadHeight() + Pegloom::GameSceneBuilder::kIronClearance, 0});
        ironing->OnStageComplete.Subscribe([this] { ++ironReports; });
    }

    void Step(int n = 1) { frames.Step(n); }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    static Pegloom::Common::ColorsMatrix Pixels(const std::vector<std::string>& rows) {
        static const std::map<char, int> legend{{'R', 0}, {'B', 1}, {'W', 2}, {'G', 3}};
        int r = static_cast<int>(rows.size()), c = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        Pegloom::Common::ColorsMatrix m(r, c);
        for (int row = 0; row < r; ++row)
            for (int column = 0; column < c; ++column) {
                char ch = rows[static_cast<std::size_t>(r - 1 - row)][static_cast<std::size_t>(column)];
                m(row, column) = ch == '.' ? Pegloom::Common::ColorsMatrix::Empty : legend.at(ch);
            }
        return m;
    }

    void MakeLevel(std::initializer_list<StageSpec> stages) {
        std::vector<Loom::MaterialPtr> palette = {Loom::MakeMaterial("Red", Loom::Color::Hex(0xe53935)),
                                                  Loom::MakeMaterial("Blue", Loom::Color::Hex(0x1e88e5)),
                                                  Loom::MakeMaterial("White", Loom::Color::Hex(0xffffff)),
                                                  Loom::MakeMaterial("Green", Loom::Color::Hex(0x43a047))};
        std::vector<Pegloom::Levels::Config::LevelStage> list;
        for (const StageSpec& s : stages) list.emplace_back(s.subPalette, Pixels(s.rows), s.flags);
        level = std::make_unique<Pegloom::Levels::Config::LevelConfig>(
            "TestPicture", Pegloom::Common::CollectionType::Fridge, palette, std::move(list), settings);
    }
    const Pegloom::Levels::Config::LevelStage& StageAt(int i) const {
        return level->LevelStages()[static_cast<std::size_t>(i)];
    }

    // The board the beads screen builds for a stage of the level.
    void BuildBoard(int stageIndex = 0) {
        beadsScreen->CreateNewField(*level, StageAt(stageIndex));
        boardRoot = beadsScreen->BeadContainer();
        board = beadsScreen->BeadFieldMatrix();
    }

    // StartStage and ShowBoxes as the beads screen calls them, then the boxes' slide-in.
    void StartStage(int stageIndex = 0, bool wait = true) {
        tweezers->StartStage(*level, StageAt(stageIndex), board, 0);
        tweezers->ShowBoxes(camera->transform());
        if (wait) StepSeconds(1.0f);
    }
    void Play(std::initializer_list<StageSpec> stages) {
        MakeLevel(stages);
        BuildBoard();
        StartStage();
    }

    Loom::Vec2 ScreenPoint(Loom::Vec3 worldPoint) const {
        Loom::Vec3 s = camera->WorldToScreenPoint(worldPoint);
        return {s.x, s.y};
    }
    // A press and release on box i, and time for its punch to end.
    void TapBox(int i, int heldFrames = 1) {
        Loom::Vec2 at =
            ScreenPoint(tweezers->Boxes().at(static_cast<std::size_t>(i))->transform().Position());
        world.input().SetPointerPosition(at);
        world.input().SetPointerDown(true);
        Step(heldFrames);
        world.input().SetPointerDown(false);
        Step(kTapGapFrames);
    }
    void TapRight() { TapBox(tweezers->RightBoxIndex()); }
    // Press and release a key: released in the next frame.
    void PressKey(Loom::Key key) {
        world.input().SetKeyDown(key, true);
        Step();
        world.input().SetKeyDown(key, false);
        Step();
    }
    Loom::Vec3 CellPosition(int row, int column) const { return board(row, column)->transform().Position(); }
    int BeadsOn(int row, int column) const {
        std::vector<Pegloom::Bead*> beads;
        board(row, column)->GetComponentsInChildren(beads);
        return static_cast<int>(beads.size());
    }
    Loom::Color BeadColor(int row, int column) const {
        auto* bead = board(row, column)->GetComponentInChildren<Pegloom::Bead>();
        if (!bead) return Loom::Color::Clear();
        return bead->gameObject()
            .GetComponentInChildren<Loom::DeformableRenderer>()
            ->SharedMaterial()
            ->GetColor();
    }
    std::size_t Pulses(Loom::HapticKind kind) { return hapticRecorder.Count(kind); }
    std::size_t Sounds(const std::string& clip) { return soundRecorder.Count(clip); }
};

}  // namespace LoomTest
