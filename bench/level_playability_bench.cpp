// The playability checks the content loader makes on every level at start-up: every shipped level, and
// the most a level may ask of them (eight stages of seven boxes each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level_content_loader.h"
#include "levels/level_playability.h"
#include "platform/content.h"

namespace {

using namespace Pegloom;

void BM_PlayabilityOfTheShippedLevels(benchmark::State& state) {
    std::vector<Levels::ContentFault> faults;
    // Loading happens once, outside the timed loop, so the figure covers the checks alone and not
    // the reading of files.
    auto content = Levels::LevelContentLoader(ContentFolder(PEGLOOM_SOURCE_DIR "/content")).Load(faults);
    if (!content) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    for (auto _ : state)
        for (const auto* list : {&content->RegularLevels(), &content->BonusLevels()})
            for (const auto& level : *list)
                benchmark::DoNotOptimize(Levels::LevelPlayability::Check(*level, "levels/x.json", faults));
}
// One iteration checks all the shipped levels, not one; with no unit set, the time is given in
// nanoseconds.
BENCHMARK(BM_PlayabilityOfTheShippedLevels);

void BM_PlayabilityOfTheLargestLevel(benchmark::State& state) {
    std::vector<MaterialPtr> palette;
    std::vector<Levels::Config::LevelStage> stages;
    for (int s = 0; s < 8; ++s) {
        std::vector<int> boxes;
        for (int b = 0; b < 7; ++b) {
            // The index is taken before the material is added, so every box gets a palette entry
            // of its own: stage s uses 7s to 7s + 6, stage 2 for example 14 to 20, and the palette
            // ends with 56 entries. The seven colour values repeat from stage to stage, but the
            // entries do not.
            boxes.push_back(static_cast<int>(palette.size()));
            palette.push_back(MakeMaterial("c", Color::Hex(0x1f3f5fu * static_cast<unsigned>(b + 1))));
        }
        Common::ColorsMatrix pixels(1, 7);
        // One row with one bead for each box, so every box offered is needed and the board stays
        // as small as it can be.
        for (int c = 0; c < 7; ++c) pixels(0, c) = boxes[static_cast<std::size_t>(c)];
        stages.emplace_back(boxes, pixels, Levels::Config::LevelStage::Flags{});
    }
    Levels::Config::LevelConfig level("Largest", Common::CollectionType::Room, palette, stages,
                                      std::make_shared<Levels::Config::LevelBeadsSettings>("classic", 1.0f));
    std::vector<Levels::ContentFault> faults;
    for (auto _ : state) {
        // Emptied each round so that faults cannot add up over the iterations; the vector keeps
        // its capacity.
        faults.clear();
        benchmark::DoNotOptimize(Levels::LevelPlayability::Check(level, "levels/x.json", faults));
    }
}
BENCHMARK(BM_PlayabilityOfTheLargestLevel);

}  // namespace
