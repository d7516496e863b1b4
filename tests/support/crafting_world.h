#pragma once
// A small crafting scene for tests: a camera straight down over a board of pitch 1, the real bead, box,
// tool and coin recipes, the tweezers HUD, the tweezers and ironing stages wired to a profile in memory,
// and levels written as pixel rows. Stepped at 50 frames a second, so the 0.08 s punches and jumps fall on
// whole frames.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/templates/audio_builder.h"
#include "app/templates/bead_templates.h"
#include "app/templates/tool_templates.h"
#include "app/templates/tweezers_hud_builder.h"
#include "crafting/iron_screen.h"
#include "crafting/tweezers_screen.h"
#include "engine/audio/sound_recorder.h"
#include "engine/haptics/haptic_recorder.h"
#include "levels/level_config.h"
#include "profile/player_profile.h"
#include "support/ui_test_world.h"

namespace LoomTest {

class CraftingWorldTest : public UiWorldTest {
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
    Pegloom::Profile::PlayerProfile profile;
    Pegloom::PrefabsSettings skins;
    Pegloom::HapticController haptics{world.haptics()};
    Pegloom::AudioController* audio = nullptr;
    Loom::Camera* camera = nullptr;
    Pegloom::TweezersScreenUI* hud = nullptr;
    Pegloom::TweezersScreen* tweezers = nullptr;
    Pegloom::IronScreen* ironing = nullptr;
    std::shared_ptr<Pegloom::Levels::Config::LevelBeadsSettings> settings;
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
        UiWorldTest::SetUp();
        Loom::Scene& s = world.scene();
        auto& cameraObject = s.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Loom::Camera>();
        camera->fieldOfView = 65;
        cameraObject.transform().SetPosition({0, 14, 0});
        cameraObject.transform().SetEulerAngles({90, 0, 0});

        skins = Pegloom::App::ToolTemplates::BuildPrefabsSettings(s);
        skins.Inject(profile);
        haptics.Inject(profile);
        audio = &Pegloom::App::AudioBuilder::Build(s);
        audio->Inject(profile);
        hud = &Pegloom::App::TweezersHudBuilder::Build(s);
        tweezers = &s.CreateObject("Tweezers Screen").AddComponent<Pegloom::TweezersScreen>(hud);
        tweezers->Inject(skins, haptics, *audio);
        tweezers->OnStageComplete.Subscribe(
            [this](Pegloom::BeadListPtr b, Pegloom::Profile::WrongStagesColors w, int c) {
                reports.push_back({std::move(b), std::move(w), c});
            });
        auto& ironObject = s.CreateObject("Iron Screen");
        ironObject.transform().SetPosition(
            {0,
             Pegloom::App::BeadTemplates::BeadHeight(1) + Pegloom::App::ToolTemplates::kIronDownHeight * 0.6f,
             0});
        ironing = &ironObject.AddComponent<Pegloom::IronScreen>();
        ironing->Inject(skins, haptics, *audio);
        ironing->OnStageComplete.Subscribe([this] { ++ironReports; });

        settings = std::make_shared<Pegloom::Levels::Config::LevelBeadsSettings>("classic", 1.0f);
        Pegloom::App::BeadTemplates::Install(s, *settings);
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

    // A board as the beads screen builds it: cells centred on the origin, row 0 at the smallest depth.
    void BuildBoard(int stageIndex = 0) {
        const auto& pixels = StageAt(stageIndex).Pixels();
        int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
        boardRoot = &world.scene().CreateObject("Bead Container");
        board = Pegloom::PlaceholdersMatrix(rows, columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                auto& cell =
                    world.scene().Instantiate(*settings->BoardPrefab().Get(), &boardRoot->transform());
                cell.transform().SetLocalPosition({c - (columns - 1) * 0.5f, 0, r - (rows - 1) * 0.5f});
                board(r, c) = &cell;
            }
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
