#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/result.h"
#include "profile/i_profile_provider.h"
#include "profile/i_profile_store.h"
#include "profile/player_profile.h"
#include "profile/profile_writer.h"

namespace Pegloom::Profile {

// The profile in memory over the store that keeps it: loaded when created, saved whole after every change.
// - Saving costs the frame thread a copy of the profile: a writer thread of the provider's own writes it,
//   the newest copy first; Flush() and the destructor wait for what is handed over.
// - The store is claimed at start: while another run of the game holds it, this run plays without saving.
// - What the store read but could not understand is moved aside, under a name of its own, before a new
//   profile is used, never deleted: the player's progress can still be recovered by hand. While it cannot
//   be moved aside, nothing is saved over it. What cannot be opened at all is left where it is, and this
//   run plays without saving.
// - A save that fails is logged once, with the reason; the game goes on with the profile in memory and
//   the next change tries again.
class ProfileProvider : public IProfileProvider {
public:
    explicit ProfileProvider(std::unique_ptr<IProfileStore> store);
    // Writes what is handed over and not written yet.
    ~ProfileProvider() override;

    EventToken SubscribeCoinsChanged(CoinsChangedHandler handler) override;
    void UnsubscribeCoinsChanged(EventToken token) override;

    bool SoundOn() const override { return _playerProfile.SoundOn(); }
    void SetSoundOn(bool soundOn) override;
    bool VibroOn() const override { return _playerProfile.VibroOn(); }
    void SetVibroOn(bool vibroOn) override;
    int CoinsCount() const override { return _playerProfile.CoinsCount(); }
    void SetCoinsCount(int coinsCount) override;
    bool CanBuyDecorForReward() const override { return _playerProfile.CanBuyDecorForReward(); }
    void SetCanBuyDecorForReward(bool value) override;

    const std::deque<LevelResult>& LevelResults() const override { return _playerProfile.LevelResults(); }
    const std::vector<std::string>& Decor() const override { return _playerProfile.Decor(); }
    const std::vector<std::string>& Rewards() const override { return _playerProfile.Rewards(); }

    void SaveLevelResult(LevelResult levelResult) override;
    const LevelResult* GetLevelResult(std::string_view levelName) const override {
        return _playerProfile.GetLevelResult(levelName);
    }
    void AddReward(std::string rewardName) override;
    bool HasReward(std::string_view rewardName) const override {
        return _playerProfile.HasReward(rewardName);
    }
    bool HasDecor(std::string_view decorName) const override { return _playerProfile.HasDecor(decorName); }
    void AddDecor(std::string decorName) override;

    // Returns once every change so far is written, or its write failed (and is logged): for the game to
    // call when it quits.
    void Flush();

    const std::string& Path() const { return _store->Path(); }
    // True while the store lags behind the profile in memory because saving fails or is off. A save is
    // written a moment after the change: Flush() first to know about the latest one.
    bool SaveFailing() const;

protected:
    // Back to a new profile, saved. Coin subscribers stay subscribed and are not told.
    void ResetProfile();

private:
    // A failure when the claim cannot be tried yet; else the store is claimed or saves are off.
    Status Claim();
    void Load(const Status& claimed);
    Result<std::string> MoveAside();
    void Save();
    // Claims the store and moves an unreadable file aside where that is still to be done.
    bool ReadyToSave();
    void TakeWriterOutcomes();
    void Saved();
    void SaveFailed(const std::string& reason);
    void SavesOff(const std::string& why);

    std::unique_ptr<IProfileStore> _store;
    ProfileWriter _writer;  // after the store, so that it stops before the store goes
    PlayerProfile _playerProfile;
    Event<int> OnCoinsChanged;
    std::vector<Status> _outcomes;  // the writer's, kept to reuse their memory
    bool _claimed = false;
    bool _unreadableInPlace = false;  // what the store could not read, not moved aside yet
    bool _savesOff = false;  // this run never saves (another run holds the store, or it is unopenable)
    bool _unsaved = false;   // a change was made while saves are off
    bool _saveFailing = false;
};

}  // namespace Pegloom::Profile
