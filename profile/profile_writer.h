#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/result.h"
#include "profile/i_profile_store.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// Saves the profile on a thread of its own, so that a save costs the frame thread a copy of the profile
// and never the disk. The frame thread hands over snapshots; the thread saves the newest to the store and
// drops those a newer one replaced before their turn. It touches nothing but the snapshots and the store.
//
// Three snapshots take turns, so that copying into one reuses its memory: the frame thread's, the one
// handed over, and the one being saved.
class ProfileWriter {
public:
    explicit ProfileWriter(IProfileStore& store);
    // Saves what is handed over and not saved yet, then ends the thread.
    ~ProfileWriter();
    ProfileWriter(const ProfileWriter&) = delete;
    ProfileWriter& operator=(const ProfileWriter&) = delete;

    // Frame thread: copies `profile` for the thread (started by the first call), replacing a copy that is
    // not being saved yet. Where no thread can be started, saves it before returning.
    void Submit(const PlayerProfile& profile);
    // Returns once everything handed over is saved, or failed to be.
    void Flush();
    // The outcome of each save since the last call, oldest first, into `outcomes` (emptied first). A run
    // of successes, or of failures, is given as its first.
    void TakeOutcomes(std::vector<Status>& outcomes);
    // Whether the latest save not taken yet failed; nothing when every outcome is taken.
    std::optional<bool> LatestFailed() const;

private:
    void Run();
    void Record(Status saved);  // under _mutex

    IProfileStore& _store;
    std::unique_ptr<PlayerProfile> _filling;  // the frame thread's
    std::unique_ptr<PlayerProfile> _writing;  // the writer thread's

    mutable std::mutex _mutex;  // guards what follows
    std::condition_variable _handedOver;
    std::condition_variable _idle;
    std::unique_ptr<PlayerProfile> _pending;  // the newest snapshot, while _hasPending
    bool _hasPending = false;
    bool _saving = false;
    bool _stopping = false;
    std::vector<Status> _outcomes;

    std::thread _thread;  // started by the first Submit
};

}  // namespace Pegloom::Profile
