// Frame time of an empty 64 x 64 pegboard at 1080x1920 on the headless renderer: the game's board base,
// one slab carrying every peg in a single mesh, against the same slab and pegs as one tile per cell, the
// way each cell used to carry its own. Both are drawn in alternation in one world, so machine noise hits
// them alike; the counters carry the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/board_frames.h"
#include "crafting/pegboard_base.h"
#include "engine/backends/game_host.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace {

constexpr int kSide = 64;

struct Boards {
    Loom::World world;
    std::unique_ptr<Loom::GameHost> host;
    Loom::GameObject* slab = nullptr;
    Loom::GameObject* tiles = nullptr;

    Boards() {
        host = PegloomBench::OpenPhoneFrame(world);
        if (!host) return;
        using namespace Loom;
        Scene& scene = world.scene();
        PegloomBench::AddBoardViewAndSun(scene);
        auto board = MakeMaterial("Pegboard", Color::Hex(0x6d7396));
        auto peg = MakeMaterial("Peg", Color::Hex(0x9197b8));
        const Pegloom::PegboardBase::Shape shape;

        slab = &scene.CreateObject("Slab");
        auto& one =
            slab->AddComponent<MeshRenderer>(Pegloom::PegboardBase::BuildMesh(kSide, kSide, 1, shape), board);
        one.SetMaterial(peg, 1);

        // A cell's own tile and peg as cells carried them: a 0.42 high peg of 12 sides.
        tiles = &scene.CreateObject("Tiles");
        auto tile = std::make_shared<Mesh>("Tile");
        tile->Append(*Primitives::Box({1, shape.thickness, 1}),
                     Mat4::Translation({0, -shape.thickness * 0.5f, 0}), true);
        tile->Append(*Primitives::RoundedCylinder(0.11f, 0.42f, 0.04f, 12, 2),
                     Mat4::Translation({0, 0.21f, 0}), true);
        for (int i = 0; i < kSide * kSide; ++i) {
            auto& cell = scene.CreateObject("Cell", &tiles->transform());
            cell.transform().SetLocalPosition(
                {i % kSide - (kSide - 1) * 0.5f, 0, i / kSide - (kSide - 1) * 0.5f});
            cell.AddComponent<MeshRenderer>(tile, board).SetMaterial(peg, 1);
        }
    }

    double FrameMilliseconds(bool oneSlab) {
        slab->SetActive(oneSlab);
        tiles->SetActive(!oneSlab);
        auto start = std::chrono::steady_clock::now();
        host->Frame(1.0f / 60.0f);
        host->gpu().Finish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_PegboardOneSlabAgainstTiles(benchmark::State& state) {
    Boards boards;
    if (!boards.host) return state.SkipWithError("no headless GL context");
    boards.FrameMilliseconds(true);  // uploads and warm caches
    boards.FrameMilliseconds(false);
    PegloomBench::TimeInAlternation(
        state, "slab", [&] { return boards.FrameMilliseconds(true); }, "tiles",
        [&] { return boards.FrameMilliseconds(false); });
}
BENCHMARK(BM_PegboardOneSlabAgainstTiles)->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace
