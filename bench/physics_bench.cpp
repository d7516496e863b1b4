// One frame of trigger tests: an iron sliding over a 64 x 64 board of bead triggers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/loop/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace Loom;

// Measures a physics step with one moving box against 4096 sphere triggers, once per broad phase
// mode. Both benchmarks go through TriggerFrame with the same scene and path, so their times and
// pair test counts compare directly. The scene is built and simulated once before timing; each
// iteration then moves the iron, simulates and adds up the pair tests.
constexpr int kSide = 64;
constexpr float kSpacing = 0.2f;  // a bead's size on the board

class BeadListener : public ComponentOf<BeadListener> {
public:
    int contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerExit(Collider&) override { --contacts; }
};

void TriggerFrame(benchmark::State& state, BroadPhase mode) {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    physics.SetBroadPhase(mode);
    physics.SetCellSize(kSpacing * 2);
    auto& board = world.scene().CreateObject("Bead Container");
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            auto& bead = world.scene().CreateObject("bead", &board.transform());
            // Centres the grid on its parent: column 0 lands at 0.2 * -31.5 = -6.3 and column 63
            // at 6.3.
            bead.transform().SetLocalPosition(
                {kSpacing * (c - (kSide - 1) * 0.5f), 0, kSpacing * (r - (kSide - 1) * 0.5f)});
            // A radius of 0.09 makes each sphere 0.18 wide, so neighbours 0.2 apart do not touch.
            bead.AddComponent<SphereCollider>(kSpacing * 0.45f).SetTrigger(true);
            bead.AddComponent<BeadListener>();
        }
    auto& iron = world.scene().CreateObject("iron");
    iron.SetTag("Iron");
    iron.AddComponent<BoxCollider>(Vec3{0.6f, 0.1f, 0.35f});
    physics.Simulate();

    // A lap around the board, a few hundredths of a unit per frame, as a dragging finger moves it.
    float t = 0;
    std::size_t tests = 0, frames = 0;
    for (auto _ : state) {
        t += 0.01f;
        // x and z stay within 4 of the centre, inside the outermost beads at 6.3, so the iron
        // never leaves the board.
        iron.transform().SetPosition({4 * std::cos(t), 0.05f, 4 * std::sin(t * 1.3f)});
        iron.transform().SetEulerAngles({0, t * 57.3f, 0});
        physics.Simulate();
        tests += physics.LastPairTests();
        ++frames;
    }
    state.counters["pair_tests_per_frame"] = benchmark::Counter(double(tests) / double(frames ? frames : 1));
    state.counters["triggers"] = kSide * kSide;
}

void BM_IronOverBoard_Grid(benchmark::State& state) {
    TriggerFrame(state, BroadPhase::Grid);
}
void BM_IronOverBoard_BruteForce(benchmark::State& state) {
    TriggerFrame(state, BroadPhase::BruteForce);
}

}  // namespace

BENCHMARK(BM_IronOverBoard_Grid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IronOverBoard_BruteForce)->Unit(benchmark::kMicrosecond);
