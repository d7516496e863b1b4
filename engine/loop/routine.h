#pragma once
// Timed routines: coroutines hosted by a component, resumed by the frame loop.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/life.h"

namespace Loom {

class GameTime;
class Object;

enum class WaitKind : std::uint8_t { None, Seconds, Frame, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double remaining = 0;
        bool unscaled = false;
        std::uint64_t since = 0;  // frame (or end-of-frame pass) in which the wait began
        std::function<bool()> predicate;
        const GameTime* time = nullptr;
        bool inEndPhase = false;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() { return std::exchange(_h, {}); }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
std::uint64_t CurrentFrame(const Routine::promise_type& p);
}  // namespace detail

// Seconds of scaled game time (or of real time when unscaled).
struct WaitSeconds : detail::WaitBase {
    explicit WaitSeconds(float s, bool unscaled_ = false) : seconds(s), unscaled(unscaled_) {}
    float seconds;
    bool unscaled;
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.kind = WaitKind::Seconds;
        p.remaining = seconds;
        p.unscaled = unscaled;
        p.since = detail::CurrentFrame(p);
    }
};

// Until the routine pass of the next frame.
struct WaitFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.kind = WaitKind::Frame;
        p.since = detail::CurrentFrame(p);
    }
};

// Until the end of the current frame (after rendering); from inside that pass, the end of the next one.
struct WaitEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.kind = WaitKind::EndOfFrame;
        p.since = detail::CurrentFrame(p) + (p.inEndPhase ? 1 : 0);
    }
};

// Checked once a frame from the next frame on.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> pred) : predicate(std::move(pred)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.kind = WaitKind::Until;
        p.predicate = std::move(predicate);
        p.since = detail::CurrentFrame(p);
    }
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. The routine dies with its host.
    RoutineHandle Start(const Object& host, Routine routine);
    // Stopping a finished or unknown routine does nothing.
    void Stop(RoutineHandle handle);
    void StopAll(const Object& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        const Object* host;
        LifePtr hostLife;
        bool dead = false;
    };
    bool Ready(Routine::promise_type& p, bool endPhase);
    void Run(std::size_t index);
    void Compact();
    Entry* FindEntry(std::uint64_t id);
    bool IsOnStack(std::uint64_t id) const;

    const GameTime& _time;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    std::vector<std::uint64_t> _stack;
    bool _inEndPhase = false;
};

}  // namespace Loom
