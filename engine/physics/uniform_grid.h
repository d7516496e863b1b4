#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/bounds.h"

namespace Loom {

// The cells, inclusive on both ends, that a box touches.
struct CellRange {
    int x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
    bool operator==(const CellRange&) const = default;
    std::uint64_t Count() const {
        if (x1 < x0 || y1 < y0 || z1 < z0) return 0;
        return std::uint64_t(x1 - x0 + 1) * std::uint64_t(y1 - y0 + 1) * std::uint64_t(z1 - z0 + 1);
    }
};

// Uniform cells of one size, hashed so that only occupied ones cost memory. An item lives in every cell
// its box touches; a query over a range may therefore see an item more than once.
class UniformGrid {
public:
    explicit UniformGrid(float cellSize = 1) { SetCellSize(cellSize); }

    float CellSize() const { return _cellSize; }
    // Only on an empty grid: items filed under the old size would be lost.
    void SetCellSize(float cellSize) { _cellSize = cellSize > 1e-4f ? cellSize : 1e-4f; }
    CellRange RangeOf(const Bounds& box) const;

    void Insert(std::uint32_t item, const CellRange& range);
    void Remove(std::uint32_t item, const CellRange& range);
    void Clear() { _cells.clear(); }

    template <class Visit>
    void Query(const CellRange& range, Visit&& visit) const {
        for (int x = range.x0; x <= range.x1; ++x)
            for (int y = range.y0; y <= range.y1; ++y)
                for (int z = range.z0; z <= range.z1; ++z) {
                    auto it = _cells.find(Key(x, y, z));
                    if (it == _cells.end()) continue;
                    for (std::uint32_t item : it->second) visit(item);
                }
    }

private:
    static std::uint64_t Key(int x, int y, int z);
    int Cell(float v) const;

    float _cellSize = 1;
    // Emptied cells keep their storage: a trigger moving back and forth never allocates again.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
};

}  // namespace Loom
