/*
 * Passes profile snapshots from the caller to one writer thread by swapping three buffers.
 * Submit() copies into `_filling` and swaps it with `_pending`; Run() swaps `_pending` with
 * `_writing` and saves that. The mutex covers the swaps, flags and outcomes, but not the copy or
 * the store's work.
 */
#include "profile/profile_writer.h"

#include <system_error>
#include <utility>

namespace Pegloom::Profile {

ProfileWriter::ProfileWriter(IProfileStore& store)
    : _store(store),
      _filling(std::make_unique<PlayerProfile>()),
      _writing(std::make_unique<PlayerProfile>()),
      _pending(std::make_unique<PlayerProfile>()) {}

ProfileWriter::~ProfileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _handedOver.notify_one();
    if (_thread.joinable()) _thread.join();
}

void ProfileWriter::Submit(const PlayerProfile& profile) {
    *_filling = profile;  // reuses the strings and lists of the snapshot it last held
    if (!_thread.joinable()) {
        try {
            _thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No writer thread is running here, so the store is used directly without the lock;
            // the next Submit() tries to start a thread again.
            Status saved = _store.Save(*_filling);
            std::lock_guard lock(_mutex);
            Record(std::move(saved));
            return;
        }
    }
    {
        std::lock_guard lock(_mutex);
        std::swap(_filling, _pending);  // a snapshot still pending comes back unsaved: it was superseded
        _hasPending = true;
    }
    _handedOver.notify_one();
}

void ProfileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _handedOver.wait(lock, [this] { return _hasPending || _stopping; });
        // A stop with a snapshot still pending saves it first; the thread ends on a later pass.
        if (!_hasPending) return;
        std::swap(_pending, _writing);
        _hasPending = false;
        _saving = true;
        lock.unlock();
        Status saved = _store.Save(*_writing);
        lock.lock();
        _saving = false;
        Record(std::move(saved));
        if (!_hasPending) _idle.notify_all();
    }
}

void ProfileWriter::Record(Status saved) {
    // Success, success, failure, failure, success is kept as three entries, and the last still
    // tells the latest state.
    if (!_outcomes.empty() && _outcomes.back().ok() == saved.ok()) return;
    _outcomes.push_back(std::move(saved));
}

void ProfileWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_hasPending && !_saving; });
}

void ProfileWriter::TakeOutcomes(std::vector<Status>& outcomes) {
    outcomes.clear();
    std::lock_guard lock(_mutex);
    std::swap(outcomes, _outcomes);
}

std::optional<bool> ProfileWriter::LatestFailed() const {
    std::lock_guard lock(_mutex);
    if (_outcomes.empty()) return std::nullopt;
    return !_outcomes.back().ok();
}

}  // namespace Pegloom::Profile
