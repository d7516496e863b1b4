#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace Loom {

namespace {
// Cell coordinates are kept to 21 bits each so that three fit one key; far-away boxes share edge cells.
constexpr int kLimit = (1 << 20) - 1;
}  // namespace

std::uint64_t UniformGrid::Key(int x, int y, int z) {
    auto part = [](int v) { return std::uint64_t(std::uint32_t(v + kLimit + 1) & 0x1fffff); };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

int UniformGrid::Cell(float v) const {
    float c = std::floor(v / _cellSize);
    if (!(c > -kLimit)) return -kLimit;  // also catches NaN
    if (c > kLimit) return kLimit;
    return static_cast<int>(c);
}

CellRange UniformGrid::RangeOf(const Bounds& b) const {
    return {Cell(b.min.x), Cell(b.min.y), Cell(b.min.z), Cell(b.max.x), Cell(b.max.y), Cell(b.max.z)};
}

void UniformGrid::Insert(std::uint32_t item, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y)
            for (int z = range.z0; z <= range.z1; ++z) _cells[Key(x, y, z)].push_back(item);
}

void UniformGrid::Remove(std::uint32_t item, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y)
            for (int z = range.z0; z <= range.z1; ++z) {
                auto it = _cells.find(Key(x, y, z));
                if (it == _cells.end()) continue;
                auto& items = it->second;
                auto pos = std::find(items.begin(), items.end(), item);
                if (pos == items.end()) continue;
                *pos = items.back();
                items.pop_back();
            }
}

}  // namespace Loom
