#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "profile/i_profile_provider.h"
#include "profile/player_profile.h"
#include "profile/profile_formatter.h"
#include "profile/profile_types.h"

namespace Pegloom::Profile {

// The profile on a device: loaded from "pegloom.profile" in the data folder when created, and written
// back whole after every change.
// - A save never leaves a half-written file: it goes to a temporary file that is flushed and renamed over
//   the profile.
// - A file that cannot be read is moved aside to "pegloom.profile.unreadable" (replacing an older one)
//   before the new profile is used, never deleted: the player's progress can still be recovered by hand.
//   While it cannot be moved aside, nothing is saved over it.
// - A save that fails is logged once, with the reason; the game goes on with the profile in memory and
//   the next change tries again.
class DeviceProfileProvider : public IProfileProvider {
public:
    static constexpr std::string_view kFileName = "pegloom.profile";
    static constexpr std::string_view kUnreadableFileName = "pegloom.profile.unreadable";
    // Far above any real profile; a larger file is not read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // Finds the game's record types by their full type name alone, whatever library name and version
    // the file recorded.
    class VersionDeserializationBinder {
    public:
        // Nothing when either name is empty or the game's module has no such type (the standard
        // library's list and callback types): their stored names decide.
        std::optional<ProfileType> BindToType(std::string_view assemblyName, std::string_view typeName) const;
    };

    explicit DeviceProfileProvider(const std::string& dataFolder);

    // Reads a profile file as the provider does at start-up: Missing, or Failed with the reason when it
    // cannot be read or is not a profile.
    static Files::ReadStatus ReadProfileFile(const std::string& path, PlayerProfile& profile,
                                             std::string& error);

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
    // True while the file lags behind the profile in memory because saving fails.
    bool SaveFailing() const { return _saveFailing; }

private:
    static void UseBinder(ProfileFormatter& formatter);
    void Load();
    bool MoveAside(std::string& error);
    void SaveActiveProfile();
    void SaveFailed(const std::string& reason);

    std::string _path;
    PlayerProfile _playerProfile;
    Event<int> OnCoinsChanged;
    ProfileFormatter _formatter;
    std::vector<std::uint8_t> _bytes;
    bool _unreadableInPlace = false;  // an unreadable file that could not be moved aside yet
    bool _saveFailing = false;
};

}  // namespace Pegloom::Profile
