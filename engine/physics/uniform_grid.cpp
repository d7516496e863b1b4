/*
 * Maps boxes to ranges of hashed cells and keeps a linked list of item numbers for each cell in
 * use. Coordinates are packed into a key, the key leads to a slot in an open-addressed table, and
 * the slot's head starts a chain through the shared node store. Insert and Remove walk a range in
 * the same way, so an item must be removed with the range it was inserted with.
 */
#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace Loom {

namespace {
// Cell coordinates are kept to 21 bits each so that three fit one key; far-away boxes share edge cells.
constexpr int kLimit = (1 << 20) - 1;
constexpr std::size_t kFirstCells = 64;
}  // namespace

// The offset of 2^20 makes clamped coordinates positive: -kLimit becomes 1 and kLimit becomes 2^21
// - 1. Three of them fill 63 bits, so no key can equal kUnused.
std::uint64_t UniformGrid::Key(int x, int y, int z) {
    auto part = [](int v) { return std::uint64_t(std::uint32_t(v + kLimit + 1) & 0x1fffff); };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

// Rounds down rather than toward zero, so with cells of size 2 the value -0.5 falls in cell -1,
// not 0. Clamping comes before the cast because converting an out-of-range float to int is
// undefined.
int UniformGrid::CellOf(float v) const {
    float c = std::floor(v / _cellSize);
    if (!(c > -kLimit)) return -kLimit;  // also catches NaN
    if (c > kLimit) return kLimit;
    return static_cast<int>(c);
}

CellRange UniformGrid::RangeOf(const Bounds& b) const {
    return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.min.z),
            CellOf(b.max.x), CellOf(b.max.y), CellOf(b.max.z)};
}

std::size_t UniformGrid::Locate(std::uint64_t key) const {
    // The mask works only for a power-of-two length, and the probe ends for an absent key only
    // because free slots remain.
    std::size_t mask = _cells.size() - 1;
    // Fibonacci hashing spreads neighbouring cells over the table; the table is never full.
    auto i = static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 32) & mask;
    while (_cells[i].key != key && _cells[i].key != kUnused) i = (i + 1) & mask;
    return i;
}

const UniformGrid::Cell* UniformGrid::Find(std::uint64_t key) const {
    if (_cells.empty()) return nullptr;
    const Cell& cell = _cells[Locate(key)];
    return cell.key == key ? &cell : nullptr;
}

UniformGrid::Cell& UniformGrid::FindOrAdd(std::uint64_t key) {
    // Growing must come before Locate, since it moves the cells. An empty table gets 64 slots
    // here; the 33rd key doubles it to 128. The returned reference holds only until the next call
    // that grows.
    if ((_usedCells + 1) * 2 > _cells.size()) Grow();
    Cell& cell = _cells[Locate(key)];
    if (cell.key == kUnused) {
        cell.key = key;
        ++_usedCells;
    }
    return cell;
}

void UniformGrid::Grow() {
    std::vector<Cell> old(std::max(kFirstCells, _cells.size() * 2));
    old.swap(_cells);
    // Slots depend on the table length, so each key is placed anew; the heads are node indices and
    // stay valid.
    for (const Cell& cell : old)
        if (cell.key != kUnused) _cells[Locate(cell.key)] = cell;
}

void UniformGrid::Insert(std::uint32_t item, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y)
            for (int z = range.z0; z <= range.z1; ++z) {
                Cell& cell = FindOrAdd(Key(x, y, z));
                std::uint32_t n = _freeNodes;
                if (n != kNone) {
                    _freeNodes = _nodes[n].next;
                } else {
                    n = static_cast<std::uint32_t>(_nodes.size());
                    _nodes.emplace_back();
                }
                _nodes[n] = {item, cell.head};
                cell.head = n;
            }
}

void UniformGrid::Remove(std::uint32_t item, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y)
            for (int z = range.z0; z <= range.z1; ++z) {
                if (_cells.empty()) return;
                Cell& cell = _cells[Locate(Key(x, y, z))];
                // An emptied cell keeps its key, because freeing the slot would cut the probe path
                // to keys placed beyond it.
                if (cell.key == kUnused) continue;
                // The link that points at the node, so that unlinking it is one write.
                std::uint32_t* link = &cell.head;
                while (*link != kNone && _nodes[*link].item != item) link = &_nodes[*link].next;
                if (*link == kNone) continue;
                std::uint32_t n = *link;
                *link = _nodes[n].next;
                _nodes[n].next = _freeNodes;
                _freeNodes = n;
            }
}

void UniformGrid::Clear() {
    // The table keeps its length, so refilling it to the same extent needs no growth.
    std::fill(_cells.begin(), _cells.end(), Cell{});
    _usedCells = 0;
    _nodes.clear();
    _freeNodes = kNone;
}

}  // namespace Loom
