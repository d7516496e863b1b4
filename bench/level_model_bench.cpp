// The levels' finished models, which the game builds at start-up: every shipped level (regular and
// bonus), and 28 levels of 32 x 32 cells with two stages each (an outline, then a fill added to it and
// ironed), the most content we plan to ship; each iteration builds them all in a fresh world (the world's
// making and unmaking are left out). Then the copy a collection slot makes of one 32 x 32 model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/world.h"
#include "levels/level_content.h"
#include "levels/level_prefab.h"
#include "scene/level_model_builder.h"
#include "support/game_world.h"

namespace {

using namespace Pegloom;

constexpr int kLargeSide = 32;
constexpr int kLargeLevels = 28;

// Builds the synthetic content: each level's two stages split one 32 x 32 board between them, 124
// edge cells in the first and the 900 inside cells in the second, so a finished model has 1024
// beads.
Levels::LevelContent LargeContent() {
    auto settings = std::make_shared<Levels::Config::LevelBeadsSettings>("classic", 1.0f);
    std::vector<MaterialPtr> palette;
    for (int i = 0; i < 8; ++i)
        palette.push_back(MakeMaterial("Colour " + std::to_string(i), Color::Hex(0x402010u * (i + 1))));
    std::vector<std::shared_ptr<Levels::Config::LevelConfig>> levels;
    for (int l = 0; l < kLargeLevels; ++l) {
        Common::ColorsMatrix outline(kLargeSide, kLargeSide), fill(kLargeSide, kLargeSide);
        for (int r = 0; r < kLargeSide; ++r)
            for (int c = 0; c < kLargeSide; ++c) {
                bool edge = r == 0 || c == 0 || r == kLargeSide - 1 || c == kLargeSide - 1;
                // Each cell is filled by exactly one of the two stages and left Empty in the
                // other, so the added stage never puts a bead where the outline already has one.
                outline(r, c) = edge ? 0 : Common::ColorsMatrix::Empty;
                // The inside uses colours 1 to 7 in 4 x 4 patches, and colour 0 stays with the
                // outline. Adding l shifts the pattern from level to level: r = 5, c = 9, l = 6
                // gives 1 + (1 + 2 + 6) % 7 = 3.
                fill(r, c) = edge ? Common::ColorsMatrix::Empty : 1 + (r / 4 + c / 4 + l) % 7;
            }
        Levels::Config::LevelStage::Flags adds;
        adds.addToPreviousStage = true;
        adds.needsIroning = true;
        // The numbers in each box list are the same ones that stage's pixels use.
        std::vector<Levels::Config::LevelStage> stages{{{0}, outline, {}},
                                                       {{1, 2, 3, 4, 5, 6, 7}, fill, adds}};
        levels.push_back(std::make_shared<Levels::Config::LevelConfig>(
            "Large" + std::to_string(l), Common::CollectionType::Room, palette, std::move(stages), settings));
    }
    return Levels::LevelContent(std::move(levels), {}, {{"classic", settings}});
}

// Counts the filled cells of every stage not marked as skipped, over regular and bonus levels; the
// large content gives 28 * 1024 = 28672.
int BeadsOf(const Levels::LevelContent& content) {
    int beads = 0;
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            for (const auto& stage : level->LevelStages())
                if (!stage.SkipStage()) beads += stage.Pixels().GetNonEmptyCellsCount();
    return beads;
}

// Only Install is timed. A new world each iteration keeps the models of earlier rounds from piling
// up, while the content is shared by all of them.
void BuildAll(benchmark::State& state, const Levels::LevelContent& content) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Loom::World>();
        state.ResumeTiming();
        LevelModelBuilder::Install(world->scene(), content);
        state.PauseTiming();
        world.reset();
        // The timer has to be running again when the iteration ends, because both the next
        // PauseTiming and the end of the loop stop a running timer.
        state.ResumeTiming();
    }
    state.counters["beads"] = BeadsOf(content);
}

void BM_BuildShippedModels(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the content is then made only once.
    static const Levels::LevelContent content = LoomTest::ShippedContent();
    BuildAll(state, content);
}
BENCHMARK(BM_BuildShippedModels)->Unit(benchmark::kMillisecond);

void BM_BuildTwentyEightLargeModels(benchmark::State& state) {
    static const Levels::LevelContent content = LargeContent();
    BuildAll(state, content);
}
BENCHMARK(BM_BuildTwentyEightLargeModels)->Unit(benchmark::kMillisecond);

void BM_CopyALargeModel(benchmark::State& state) {
    static const Levels::LevelContent content = LargeContent();
    Loom::World world;
    LevelModelBuilder::Install(world.scene(), content);
    // Read only after Install has run, since the model is reached through the level's prefab.
    const GameObject& model = *content.RegularLevels().front()->Prefab();
    for (auto _ : state) {
        GameObject& copy = world.scene().Instantiate(model);
        // The component lookup is timed along with the copy, and its result is kept so that the
        // compiler cannot drop it.
        benchmark::DoNotOptimize(copy.GetComponent<Levels::Config::LevelPrefab>());
        state.PauseTiming();
        // Each copy is removed untimed before the next is made, so the scene does not grow with
        // the iterations; the zero step lets no game time pass.
        world.scene().Destroy(copy);
        world.Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyALargeModel)->Unit(benchmark::kMillisecond);

}  // namespace
