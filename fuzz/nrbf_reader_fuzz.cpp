// libFuzzer target for the MS-NRBF reader. Any input must be read or refused with a reason, never crash;
// and whatever is read must write back and read again as the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_graph_comparison.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Loom::Nrbf;
    ReadResult read = Reader().Read({data, size});
    if (!read.Ok()) {
        if (read.error.reason.empty() || read.error.offset > size) std::abort();
        return 0;
    }
    if (read.consumed > size) std::abort();
    std::vector<std::uint8_t> out;
    Writer writer;
    if (!writer.Write(*read.graph, out)) std::abort();
    // The rewrite drops trailing bytes and unreachable objects, so it may be smaller than the input that
    // set the first read's memory budget.
    ReadOptions roomy;
    roomy.memoryAllowance = std::size_t{256} << 20;
    ReadResult again = Reader(roomy).Read(out);
    if (!again.Ok() || again.consumed != out.size()) std::abort();
    if (!LoomTest::GraphComparison().Same(*read.graph, *again.graph)) std::abort();
    return 0;
}
