// Save and load of a large profile: 200 level results of 3 stages with 10 wrong beads each.
#include <benchmark/benchmark.h>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "tests/support/nrbf_profile_fixture.h"

namespace {

using namespace Loom::Nrbf;

// Times turning a large profile's graph into bytes and turning those bytes back into a graph, both
// in memory. Each benchmark prepares its input before the timed loop, so building the profile is
// not measured. The write loop keeps one writer and one output vector throughout, while the read
// loop makes a new reader and result per iteration, so destroying the result is timed too.
void NrbfWriteProfile(benchmark::State& state) {
    Graph g = LoomTest::ProfileGraphBuilder().Build(LoomTest::LargeProfile());
    Writer writer;
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        if (!writer.Write(g, out)) state.SkipWithError(writer.Error().c_str());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(out.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(NrbfWriteProfile)->Unit(benchmark::kMicrosecond);

void NrbfReadProfile(benchmark::State& state) {
    Graph g = LoomTest::ProfileGraphBuilder().Build(LoomTest::LargeProfile());
    std::vector<std::uint8_t> bytes;
    Writer().Write(g, bytes);
    for (auto _ : state) {
        ReadResult r = Reader().Read(bytes);
        if (!r.Ok()) state.SkipWithError(r.error.Describe().c_str());
        benchmark::DoNotOptimize(r.graph->Root());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    // The total over the whole run, not per iteration; the library divides it by the elapsed time
    // to report throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(NrbfReadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
