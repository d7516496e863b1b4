#pragma once
#include <cstdint>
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
// its box touches; a query over a range may therefore see an item more than once, in no set order.
class UniformGrid {
public:
    explicit UniformGrid(float cellSize = 1) { SetCellSize(cellSize); }

    float CellSize() const { return _cellSize; }
    // Only on an empty grid: items filed under the old size would be lost.
    void SetCellSize(float cellSize) { _cellSize = cellSize > 1e-4f ? cellSize : 1e-4f; }
    CellRange RangeOf(const Bounds& box) const;

    void Insert(std::uint32_t item, const CellRange& range);
    void Remove(std::uint32_t item, const CellRange& range);
    void Clear();

    template <class Visit>
    void Query(const CellRange& range, Visit&& visit) const {
        for (int x = range.x0; x <= range.x1; ++x)
            for (int y = range.y0; y <= range.y1; ++y)
                for (int z = range.z0; z <= range.z1; ++z) {
                    const Cell* cell = Find(Key(x, y, z));
                    for (std::uint32_t n = cell ? cell->head : kNone; n != kNone; n = _nodes[n].next)
                        visit(_nodes[n].item);
                }
    }

private:
    static constexpr std::uint32_t kNone = ~0u;
    static constexpr std::uint64_t kUnused = ~0ull;  // no key has its top bit set

    // A cell's items are a list threaded through the shared node store.
    struct Cell {
        std::uint64_t key = kUnused;
        std::uint32_t head = kNone;
    };
    struct Node {
        std::uint32_t item;
        std::uint32_t next;
    };

    static std::uint64_t Key(int x, int y, int z);
    int CellOf(float v) const;
    // Where the key is, or the free slot where it would go; only with a table.
    std::size_t Locate(std::uint64_t key) const;
    const Cell* Find(std::uint64_t key) const;
    Cell& FindOrAdd(std::uint64_t key);
    void Grow();

    float _cellSize = 1;
    // Open addressing, a power of two long and at most half full. Emptied cells and freed nodes keep
    // their storage, so a trigger passing over cells it has crossed before never allocates again.
    std::vector<Cell> _cells;
    std::size_t _usedCells = 0;
    std::vector<Node> _nodes;
    std::uint32_t _freeNodes = kNone;
};

}  // namespace Loom
