#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "profile/i_profile_provider.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// The profile of development mode (`--dev`): "debug_profile.json" in the data folder, a file a developer
// may read and edit between runs (the form of ProfileJson). It is read when the provider is created and
// written after every change; it never touches the player's profile file. An unreadable debug profile is
// moved aside to "debug_profile.json.unreadable", like the real one, so a hand edit gone wrong is kept.
class ScriptableDebugProfileProvider : public IProfileProvider {
public:
    static constexpr std::string_view kFileName = "debug_profile.json";
    static constexpr std::string_view kUnreadableFileName = "debug_profile.json.unreadable";

    explicit ScriptableDebugProfileProvider(const std::string& dataFolder);

    // Back to a new profile (and so the file). Coin subscribers stay subscribed and are not told.
    void ResetProfile();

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

    const std::string& Path() const { return _path; }
    // True while the file lags behind the profile in memory because writing it fails.
    bool WriteFailing() const { return _writeFailing; }

private:
    void Load(const std::string& dataFolder);
    bool MoveAside(std::string& error);
    void Write();

    std::string _path;
    PlayerProfile _playerProfile;
    Event<int> OnCoinsChanged;
    bool _unreadableInPlace = false;  // a hand edit that cannot be read nor moved aside yet
    bool _writeFailing = false;
};

}  // namespace Pegloom::Profile
