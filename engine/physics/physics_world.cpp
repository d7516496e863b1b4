#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Loom {

namespace {
// A trigger covering more cells than this is tested against every solid collider instead.
constexpr std::uint64_t kMaxFiledCells = 512;

std::uint64_t PairKey(std::uint32_t trigger, std::uint32_t solid) {
    return (std::uint64_t(trigger) << 32) | solid;
}
std::uint32_t TriggerOf(std::uint64_t key) {
    return std::uint32_t(key >> 32);
}
std::uint32_t SolidOf(std::uint64_t key) {
    return std::uint32_t(key & 0xffffffffu);
}
bool KeyLess(const auto& pair, std::uint64_t key) {
    return pair.key < key;
}
}  // namespace

void PhysicsWorld::SetCellSize(float size) {
    for (std::uint32_t slot : _triggers) Unfile(slot);
    _grid.Clear();
    _grid.SetCellSize(size);
    for (std::uint32_t slot : _triggers) File(slot);
}

void PhysicsWorld::Add(Collider& c) {
    if (c._physics) return;
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
        _entries[slot] = Entry{};
    } else {
        slot = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
        _watch.emplace_back();
    }
    _watch[slot] = {&c.transform().Version(), 0, true};
    c._physics = this;
    c._slot = slot;
    Entry& e = _entries[slot];
    e.collider = &c;
    e.trigger = c.IsTrigger();
    Enlist(slot);
    Refresh(slot);
}

void PhysicsWorld::Remove(Collider& c, bool notify) {
    if (c._physics != this) return;
    std::uint32_t slot = c._slot;
    Unfile(slot);
    Delist(slot);
    // Pairs are few; a scan is cheaper than keeping an index per collider. A handler told of an exit may
    // remove another collider, whose exits go after these.
    std::size_t first = _exits.size();
    std::erase_if(_pairs, [&](const PairState& p) {
        if (TriggerOf(p.key) != slot && SolidOf(p.key) != slot) return false;
        if (p.heard)
            _exits.push_back({p.key, _entries[TriggerOf(p.key)].collider, _entries[SolidOf(p.key)].collider,
                              false, p.heard});
        return true;
    });
    std::size_t end = _exits.size();
    _entries[slot] = Entry{};
    _watch[slot] = Watch{};
    _free.push_back(slot);
    c._physics = nullptr;
    c._slot = Collider::kNoSlot;
    // By index and by copy: a nested removal may move the list.
    for (std::size_t i = first; notify && i < end; ++i) {
        Change exit = _exits[i];
        Deliver(exit);
    }
    _exits.resize(first);
}

void PhysicsWorld::MarkChanged(Collider& c) {
    if (c._physics == this) _watch[c._slot].dirty = true;
}

void PhysicsWorld::Enlist(std::uint32_t slot) {
    Entry& e = _entries[slot];
    auto& list = e.trigger ? _triggers : _solids;
    e.listIndex = static_cast<std::uint32_t>(list.size());
    list.push_back(slot);
}

void PhysicsWorld::Delist(std::uint32_t slot) {
    Entry& e = _entries[slot];
    auto& list = e.trigger ? _triggers : _solids;
    std::uint32_t last = list.back();
    list[e.listIndex] = last;
    _entries[last].listIndex = e.listIndex;
    list.pop_back();
}

void PhysicsWorld::File(std::uint32_t slot) {
    Entry& e = _entries[slot];
    e.cells = _grid.RangeOf(e.bounds);
    e.oversized = e.cells.Count() > kMaxFiledCells;
    if (e.oversized)
        _oversized.push_back(slot);
    else
        _grid.Insert(slot, e.cells);
    e.filed = true;
}

void PhysicsWorld::Unfile(std::uint32_t slot) {
    Entry& e = _entries[slot];
    if (!e.filed) return;
    if (e.oversized)
        std::erase(_oversized, slot);
    else
        _grid.Remove(slot, e.cells);
    e.filed = false;
}

void PhysicsWorld::Refresh(std::uint32_t slot) {
    Entry& e = _entries[slot];
    Collider& c = *e.collider;
    if (e.trigger != c.IsTrigger()) {
        Unfile(slot);
        Delist(slot);
        e.trigger = c.IsTrigger();
        Enlist(slot);
    }
    _watch[slot].seen = *_watch[slot].version;
    _watch[slot].dirty = false;
    e.shape = c.ComputeShape();
    e.bounds = e.shape.GetBounds();
    if (!e.trigger) return;
    if (e.filed && !e.oversized && _grid.RangeOf(e.bounds) == e.cells) return;
    Unfile(slot);
    File(slot);
}

void PhysicsWorld::Sync() {
    // Only objects whose placement changed since the last look cost more than a compare. Refresh never
    // adds or frees slots, so the walk by index is safe.
    for (std::size_t slot = 0; slot < _watch.size(); ++slot) {
        const Watch& w = _watch[slot];
        if (w.version && (w.dirty || *w.version != w.seen)) Refresh(static_cast<std::uint32_t>(slot));
    }
}

void PhysicsWorld::TestPair(std::uint32_t trigger, std::uint32_t solid, std::vector<std::uint64_t>& keys) {
    const Entry& t = _entries[trigger];
    const Entry& s = _entries[solid];
    ++_tests;
    if (!t.bounds.Overlaps(s.bounds)) return;
    if (&t.collider->gameObject() == &s.collider->gameObject()) return;
    if (t.shape.Overlaps(s.shape)) keys.push_back(PairKey(trigger, solid));
}

void PhysicsWorld::CollectPairs(BroadPhase mode, std::vector<std::uint64_t>& keys) {
    keys.clear();
    _tests = 0;
    for (std::uint32_t solid : _solids) {
        const Entry& s = _entries[solid];
        CellRange range = _grid.RangeOf(s.bounds);
        if (mode == BroadPhase::BruteForce || range.Count() > _triggers.size()) {
            for (std::uint32_t trigger : _triggers) TestPair(trigger, solid, keys);
            continue;
        }
        // A trigger filed in several cells shows up once per cell; the stamp lets it through once.
        std::uint32_t stamp = ++_stamp;
        _grid.Query(range, [&](std::uint32_t trigger) {
            Entry& t = _entries[trigger];
            if (t.stamp == stamp) return;
            t.stamp = stamp;
            TestPair(trigger, solid, keys);
        });
        for (std::uint32_t trigger : _oversized) TestPair(trigger, solid, keys);
    }
    std::sort(keys.begin(), keys.end());
}

void PhysicsWorld::FindPairs(BroadPhase mode, std::vector<ColliderPair>& out) {
    Sync();
    std::vector<std::uint64_t> keys;
    CollectPairs(mode, keys);
    out.clear();
    for (std::uint64_t k : keys)
        out.push_back({_entries[TriggerOf(k)].collider, _entries[SolidOf(k)].collider});
}

void PhysicsWorld::Simulate() {
    Sync();
    CollectPairs(_mode, _found);
    // Merge the sorted old and new pair lists into the changes of this step.
    _nextPairs.clear();
    _changes.clear();
    auto change = [this](std::uint64_t key, bool enter, std::uint8_t heard) {
        _changes.push_back(
            {key, _entries[TriggerOf(key)].collider, _entries[SolidOf(key)].collider, enter, heard});
    };
    std::size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _found.size()) {
        if (j == _found.size() || (i < _pairs.size() && _pairs[i].key < _found[j])) {
            if (_pairs[i].heard) change(_pairs[i].key, false, _pairs[i].heard);
            ++i;
        } else if (i == _pairs.size() || _found[j] < _pairs[i].key) {
            _nextPairs.push_back({_found[j], 0});
            change(_found[j], true, 0);
            ++j;
        } else {
            _nextPairs.push_back(_pairs[i]);
            ++i, ++j;
        }
    }
    _pairs.swap(_nextPairs);
    // Handlers may switch colliders on and off; each change is checked against the pairs as they stand.
    for (std::size_t k = 0; k < _changes.size(); ++k) Deliver(_changes[k]);
    _changes.clear();
}

void PhysicsWorld::Deliver(const Change& change) {
    if (!change.enter) {
        if (change.heard & kTriggerSide) Notify(*change.trigger, *change.other, false);
        if (change.heard & kOtherSide) Notify(*change.other, *change.trigger, false);
        return;
    }
    // Each side is marked before it is told, so a handler that sends a collider away meanwhile delivers
    // exits exactly to the sides that heard the enter; a side not yet told is then never told.
    for (std::uint8_t side : {kTriggerSide, kOtherSide}) {
        PairState* pair = FindPair(change.key);
        if (!pair || (pair->heard & side)) return;
        pair->heard |= side;
        if (side == kTriggerSide)
            Notify(*change.trigger, *change.other, true);
        else
            Notify(*change.other, *change.trigger, true);
    }
}

PhysicsWorld::PairState* PhysicsWorld::FindPair(std::uint64_t key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key, KeyLess<PairState>);
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
    const auto& components = self.gameObject().Components();
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool includeTriggers) {
    Sync();
    Ray r{ray.origin, ray.direction.Normalized()};
    if (r.direction.SqrLength() == 0) return false;
    float best = maxDistance;
    Collider* nearest = nullptr;
    auto visit = [&](const std::vector<std::uint32_t>& list) {
        for (std::uint32_t slot : list) {
            const Entry& e = _entries[slot];
            float entry, d;
            if (!e.bounds.Raycast(r, best, entry)) continue;
            if (e.shape.Raycast(r, best, d) && (!nearest || d < best)) {
                best = d;
                nearest = e.collider;
            }
        }
    };
    visit(_solids);
    if (includeTriggers) visit(_triggers);
    if (!nearest) return false;
    hit = {nearest, best, r.At(best)};
    return true;
}

bool PhysicsWorld::Raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit) {
    return Raycast(camera.ScreenPointToRay(screenPoint), hit);
}

}  // namespace Loom
