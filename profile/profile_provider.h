#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "profile/i_profile_provider.h"
#include "profile/i_profile_store.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// The profile in memory over the store that keeps it: loaded when created, saved whole after every change.
// - What the store cannot read is moved aside before a new profile is used, never deleted: the player's
//   progress can still be recovered by hand. While it cannot be moved aside, nothing is saved over it.
// - A save that fails is logged once, with the reason; the game goes on with the profile in memory and
//   the next change tries again.
class ProfileProvider : public IProfileProvider {
public:
    explicit ProfileProvider(std::unique_ptr<IProfileStore> store);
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

    const std::string& Path() const { return _store->Path(); }
    // True while the store lags behind the profile in memory because saving fails.
    bool SaveFailing() const { return _saveFailing; }

protected:
    // Back to a new profile, saved. Coin subscribers stay subscribed and are not told.
    void ResetProfile();

private:
    void Load();
    Status MoveAside();
    void Save();
    void SaveFailed(const std::string& reason);

    std::unique_ptr<IProfileStore> _store;
    PlayerProfile _playerProfile;
    Event<int> OnCoinsChanged;
    bool _unreadableInPlace = false;  // what the store could not read, not moved aside yet
    bool _saveFailing = false;
};

}  // namespace Pegloom::Profile
