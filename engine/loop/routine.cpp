/*
 * Owns started coroutines and resumes each when its wait is over. Start runs a routine to its
 * first wait at once; after that ResumeFrame and ResumeEndOfFrame test the waits in their own
 * phase of the frame. Routines can start and stop others while running, so stopping only marks an
 * entry dead if its coroutine is on the stack of running ones, and dead entries are erased later
 * by Compact.
 */
#include "engine/loop/routine.h"

#include <algorithm>

#include "engine/loop/game_time.h"
#include "engine/scene/object.h"

namespace Loom {

std::uint64_t detail::CurrentFrame(const Routine::promise_type& p) {
    return p.time ? p.time->FrameCount() : 0;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : _entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(const Object& host, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Set before the first resume, since CurrentFrame gives 0 for a promise without a time.
    h.promise().time = &_time;
    std::uint64_t id = ++_nextId;
    _entries.push_back(Entry{id, h, &host, host.Life()});
    Run(_entries.size() - 1);
    // A nested Start, made by a running routine, must not compact: erasing shifts entries, and the
    // outer Run still relies on its index.
    if (_stack.empty()) Compact();
    return RoutineHandle{id};
}

void RoutineScheduler::Run(std::size_t index) {
    // Copied out because the routine may start others, and growing the vector would invalidate a
    // reference to its entry.
    Routine::Handle h = _entries[index].handle;
    _stack.push_back(_entries[index].id);
    h.promise().inEndPhase = _inEndPhase;
    h.resume();
    _stack.pop_back();
    // Only appends happen while routines run, so the index still names this routine.
    Entry& e = _entries[index];
    // Also catches a routine stopped during its own run; it is now suspended, so destroying it is
    // allowed.
    if (h.done() || e.dead) {
        h.destroy();
        e.handle = {};
        e.dead = true;
    }
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    for (Entry& e : _entries)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e) return;
    e->dead = true;
    if (IsOnStack(e->id)) return;  // destroyed when it hands control back
    e->handle.destroy();
    e->handle = {};
}

void RoutineScheduler::StopAll(const Object& host) {
    for (Entry& e : _entries) {
        if (e.dead || e.host != &host) continue;
        e.dead = true;
        // A coroutine that is still executing cannot be destroyed; Run does it once control comes
        // back.
        if (IsOnStack(e.id)) continue;
        e.handle.destroy();
        e.handle = {};
    }
}

bool RoutineScheduler::IsOnStack(std::uint64_t id) const {
    return std::find(_stack.begin(), _stack.end(), id) != _stack.end();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A stopped routine counts as not running even while its coroutine still waits to be
    // destroyed.
    for (const Entry& e : _entries)
        if (e.id == handle.id) return !e.dead;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::Ready(Routine::promise_type& p, bool endPhase) {
    std::uint64_t frame = _time.FrameCount();
    switch (p.kind) {
        case WaitKind::Seconds:
            // Counting starts on a frame after `since` and skips the end phase, so each frame's
            // delta is taken off once.
            if (endPhase || frame <= p.since) return false;
            p.remaining -= p.unscaled ? _time.UnscaledDelta() : _time.Delta();
            // The tolerance keeps rounding left over from repeated subtraction from costing an
            // extra frame.
            return p.remaining <= 1e-6;
        case WaitKind::Frame:
            return !endPhase && frame > p.since;
        case WaitKind::EndOfFrame:
            // Unlike the other waits, this one can end in the very frame held in `since`.
            return endPhase && frame >= p.since;
        case WaitKind::Until:
            // The predicate is called only after the phase and frame tests pass; without one the
            // routine keeps waiting.
            return !endPhase && frame > p.since && p.predicate && p.predicate();
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    _inEndPhase = false;
    // The count is fixed up front: routines started during the loop have already had their first
    // run in Start and wait for a later pass.
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (e.dead) continue;
        // Tested before Ready, so a predicate that uses the host is not called after the host has
        // died.
        if (!IsAlive(e.hostLife)) {
            e.dead = true;
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (Ready(e.handle.promise(), false)) Run(i);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    _inEndPhase = true;
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        // Routines of a dead host are only skipped here; the next ResumeFrame destroys them.
        if (e.dead || !IsAlive(e.hostLife)) continue;
        if (Ready(e.handle.promise(), true)) Run(i);
    }
    _inEndPhase = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.dead; });
}

}  // namespace Loom
