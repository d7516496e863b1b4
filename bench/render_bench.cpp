// Frame time of a 64x64 pegboard with 4096 beads at 1080x1920 on the headless renderer, drawn with
// instancing and with one draw call per object, against the bare stack drawing the same beads, and the
// time from opening the device to the first frame.
// With PEGLOOM_RENDER_BENCH_SHOTS=DIR the board's frame and the bare stack's are saved there as PNGs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bare_stack/bare_context.h"
#include "bench/bare_stack/bead_field.h"
#include "bench/board_frames.h"

#include "engine/backends/game_host.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/deformable_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/scene/transform.h"

namespace {

constexpr int kSide = 64;

struct Board {
    Loom::World world;
    std::unique_ptr<Loom::GameHost> host;
    Loom::Transform* hopping = nullptr;  // a bead that moves when asked, so the shadow map is redrawn
    int frames = 0;
    int side;

    explicit Board(int cellsAcross = kSide) : side(cellsAcross) {
        host = PegloomBench::OpenPhoneFrame(world);
        if (!host) return;
        Build();
    }

    void Build() {
        using namespace Loom;
        Scene& scene = world.scene();
        PegloomBench::AddBoardViewAndSun(scene);
        auto board = MakeMaterial("Board", Color::Hex(0xe4dcff));
        scene.CreateObject("Board").AddComponent<MeshRenderer>(
            Primitives::RoundedBox({side + 1.0f, 0.4f, side + 1.0f}, 0.3f), board);
        // A cell is a hint disc under its bead, as on the game's board.
        auto cellMesh = Primitives::Disc(0.42f, 12);
        // A bead is about 15 pixels wide here: a coarse bead looks the same and costs a quarter.
        auto beadMesh = Primitives::MorphingTube(0.46f, 0.2f, 0.66f, 12, 2);
        auto cellMaterial = MakeMaterial("Cell", Color::Hex(0xf3efff));
        MaterialPtr palette[8];
        for (int i = 0; i < 8; ++i)
            palette[i] = MakeMaterial("Colour", Color(0.3f + i * 0.08f, 0.5f, 0.9f - i * 0.07f));
        for (int i = 0; i < side * side; ++i) {
            auto& cell = scene.CreateObject("Cell");
            cell.transform().SetPosition({i % side - (side - 1) * 0.5f, 0.3f, i / side - (side - 1) * 0.5f});
            auto& r = cell.AddComponent<MeshRenderer>(cellMesh, cellMaterial);
            r.GetMaterial()->SetColor(Color(0.9f, 0.85f + 0.1f * (i % 3) / 3.0f, 1.0f));
            auto& bead = scene.CreateObject("Bead", &cell.transform());
            if (i == side * side / 2 + side / 2) hopping = &bead.transform();
            bead.transform().SetLocalPosition({0, 0.4f, 0});
            bead.AddComponent<DeformableRenderer>(beadMesh, palette[i % 8]).SetWeight((i % 5) * 0.25f);
        }
    }

    double FrameMilliseconds(bool instanced, bool hop = false) {
        host->render().instancing = instanced;
        if (hop) hopping->SetLocalPosition({0, 0.4f + 0.2f * static_cast<float>(++frames % 2), 0});
        auto start = std::chrono::steady_clock::now();
        host->Frame(1.0f / 60.0f);
        host->gpu().Finish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// One board at a time, of the size asked for last.
Board& SharedBoard(int side = kSide) {
    static std::unique_ptr<Board> board;
    if (!board || board->side != side) {
        board.reset();
        board = std::make_unique<Board>(side);
    }
    return *board;
}

// The board's beads alone, as a hand-written renderer would draw them, in its own context.
struct Bare {
    std::unique_ptr<BareStack::BareContext> context;
    BareStack::BeadField field;
    std::string error;

    int beads;

    explicit Bare(int beadCount) : beads(beadCount) {
        context = BareStack::BareContext::OpenHeadless(&error);
        BareStack::BeadFieldOptions options;
        options.beads = beads;
        options.samples = Loom::RenderSettings{}.samples;  // as many as our frame has
        if (context && !field.Init(options, &error)) context.reset();
    }
    double FrameMilliseconds() {
        context->MakeCurrent();
        return field.DrawFrame();
    }
};

Bare& SharedBare(int beads) {
    static std::unique_ptr<Bare> bare;
    if (!bare || bare->beads != beads) {
        bare.reset();
        bare = std::make_unique<Bare>(beads);
    }
    return *bare;
}

void SaveShots(Board& board, Bare& bare) {
    const char* dir = std::getenv("PEGLOOM_RENDER_BENCH_SHOTS");
    if (!dir) return;
    std::string error;
    if (!board.host->Screenshot(std::string(dir) + "/board.png", &error))
        std::fprintf(stderr, "render bench: %s\n", error.c_str());
    BareStack::BeadFieldOptions size;
    Loom::Bitmap image(size.width, size.height);
    bare.context->MakeCurrent();
    if (!bare.field.ReadFrame(image.Pixels()) || !image.SavePng(std::string(dir) + "/bare.png", &error))
        std::fprintf(stderr, "render bench: cannot save the bare stack's frame %s\n", error.c_str());
}

void BM_BoardFrame(benchmark::State& state) {
    Board& board = SharedBoard();
    if (!board.host) return state.SkipWithError("no headless GL context");
    bool instanced = state.range(0) == 1;
    board.FrameMilliseconds(instanced);  // uploads and warm caches
    for (auto _ : state) state.SetIterationTime(board.FrameMilliseconds(instanced) / 1000.0);
    const auto& stats = board.host->render().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.SetLabel(instanced ? "instanced" : "one draw per object");
}
BENCHMARK(BM_BoardFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both ways in alternation, so machine noise hits both alike; the counters carry the ratio.
void BM_BoardInstancingSpeedup(benchmark::State& state) {
    Board& board = SharedBoard();
    if (!board.host) return state.SkipWithError("no headless GL context");
    PegloomBench::TimeInAlternation(
        state, "instanced", [&] { return board.FrameMilliseconds(true); }, "per_object",
        [&] { return board.FrameMilliseconds(false); });
}
BENCHMARK(BM_BoardInstancingSpeedup)->Unit(benchmark::kMillisecond)->Iterations(8);

// Our board frame against the bare stack's, in alternation in the same run, so load on the machine hits
// both alike; the ratio is the renderer's overhead over the least that draws those beads (which has no
// board, cells or shadows). The first argument is the board's side; with the second 1 a bead moves every
// frame, so our shadow map has to follow it.
void BM_BoardAgainstBareStack(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board& board = SharedBoard(side);
    if (!board.host) return state.SkipWithError("no headless GL context");
    Bare& bare = SharedBare(side * side);
    if (!bare.context) return state.SkipWithError(bare.error.c_str());
    bool hop = state.range(1) == 1;
    board.FrameMilliseconds(true, hop);
    bare.FrameMilliseconds();
    if (!hop && side == kSide) SaveShots(board, bare);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += board.FrameMilliseconds(true, hop);
        theirs += bare.FrameMilliseconds();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["bare_ms"] = theirs / n;
    state.counters["ratio"] = ours / theirs;
    state.counters["shadow_draws"] = board.host->render().Stats().shadowDrawCalls;
    state.counters["shadow_patched"] = board.host->render().Stats().shadowMapsPatched;
    state.SetLabel(hop ? "a bead moving" : "at rest");
}
BENCHMARK(BM_BoardAgainstBareStack)
    ->ArgsProduct({{16, 32, 64}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);

// Opening the headless device, compiling the shaders and finishing a first frame of a small scene.
void BM_OpenToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Loom::World world;
        Loom::DeviceOptions options;
        options.headless = true;
        std::string notice, error;
        auto host = Loom::GameHost::Open(world, options, &notice, &error);
        if (!host) return state.SkipWithError(error.c_str());
        auto& cam = world.scene().CreateObject("Camera");
        cam.AddComponent<Loom::Camera>();
        cam.transform().SetPosition({0, 0, -5});
        world.scene().CreateObject("Box").AddComponent<Loom::MeshRenderer>(
            Loom::Primitives::RoundedBox({1, 1, 1}, 0.2f));
        host->Frame(1.0f / 60.0f);
        host->gpu().Finish();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
