#include "profile/device_profile_provider.h"

#include <utility>

namespace Pegloom::Profile {

std::optional<ProfileType> DeviceProfileProvider::VersionDeserializationBinder::BindToType(
    std::string_view assemblyName, std::string_view typeName) const {
    if (assemblyName.empty() || typeName.empty()) return std::nullopt;
    std::string qualified(typeName);
    qualified += ", ";
    qualified += ProfileTypes::kModuleName;
    return ProfileTypes::Find(qualified);
}

DeviceProfileProvider::DeviceProfileProvider(const std::string& dataFolder)
    : _path(Files::Join(dataFolder, kFileName)) {
    UseBinder(_formatter);
    Load();
}

void DeviceProfileProvider::UseBinder(ProfileFormatter& formatter) {
    formatter.SetBinder(
        [binder = VersionDeserializationBinder{}](std::string_view assembly, std::string_view type) {
            return binder.BindToType(assembly, type);
        });
}

Files::ReadStatus DeviceProfileProvider::ReadProfileFile(const std::string& path, PlayerProfile& profile,
                                                         std::string& error) {
    std::vector<std::uint8_t> bytes;
    Files::ReadStatus status = Files::ReadAll(path, bytes, error, kMaxFileBytes);
    if (status != Files::ReadStatus::Ok) return status;
    ProfileFormatter formatter;
    UseBinder(formatter);
    return formatter.Deserialize(bytes, profile, error) ? Files::ReadStatus::Ok : Files::ReadStatus::Failed;
}

void DeviceProfileProvider::Load() {
    std::string error;
    Files::ReadStatus status = Files::ReadAll(_path, _bytes, error, kMaxFileBytes);
    if (status == Files::ReadStatus::Missing) return;
    PlayerProfile loaded;
    if (status == Files::ReadStatus::Ok && _formatter.Deserialize(_bytes, loaded, error)) {
        _playerProfile = std::move(loaded);
        return;
    }
    _unreadableInPlace = true;
    std::string moved;
    if (MoveAside(moved))
        LogLine("profile: " + _path + " cannot be read (" + error + "); moved aside to " +
                std::string(kUnreadableFileName) + ", starting a new profile");
    else
        LogLine("profile: " + _path + " cannot be read (" + error + ") nor moved aside (" + moved +
                "); starting a new profile, which is not saved over it");
}

bool DeviceProfileProvider::MoveAside(std::string& error) {
    std::string aside = _path.substr(0, _path.size() - kFileName.size()) + std::string(kUnreadableFileName);
    if (!Files::MoveReplacing(_path, aside, error)) return false;
    _unreadableInPlace = false;
    return true;
}

void DeviceProfileProvider::SaveActiveProfile() {
    std::string error;
    if (_unreadableInPlace && !MoveAside(error))
        return SaveFailed("the unreadable file in its place cannot be moved aside: " + error);
    if (!_formatter.Serialize(_playerProfile, _bytes, error) || !Files::WriteAtomically(_path, _bytes, error))
        return SaveFailed(error);
    if (_saveFailing) LogLine("profile: saved " + _path + " again");
    _saveFailing = false;
}

void DeviceProfileProvider::SaveFailed(const std::string& reason) {
    if (!_saveFailing)
        LogLine("profile: cannot save " + _path + " (" + reason +
                "); going on with the profile in memory, the next change tries again");
    _saveFailing = true;
}

EventToken DeviceProfileProvider::SubscribeCoinsChanged(CoinsChangedHandler handler) {
    return OnCoinsChanged.Subscribe(std::move(handler));
}

void DeviceProfileProvider::UnsubscribeCoinsChanged(EventToken token) {
    OnCoinsChanged.Unsubscribe(token);
}

void DeviceProfileProvider::SetSoundOn(bool soundOn) {
    _playerProfile.SetSoundOn(soundOn);
    SaveActiveProfile();
}

void DeviceProfileProvider::SetVibroOn(bool vibroOn) {
    _playerProfile.SetVibroOn(vibroOn);
    SaveActiveProfile();
}

void DeviceProfileProvider::SetCoinsCount(int coinsCount) {
    _playerProfile.SetCoinsCount(coinsCount);
    // Subscribers see the new balance before the file does.
    OnCoinsChanged.Raise(coinsCount);
    SaveActiveProfile();
}

void DeviceProfileProvider::SetCanBuyDecorForReward(bool value) {
    _playerProfile.SetCanBuyDecorForReward(value);
    SaveActiveProfile();
}

void DeviceProfileProvider::SaveLevelResult(LevelResult levelResult) {
    _playerProfile.SaveLevelResult(std::move(levelResult));
    SaveActiveProfile();
}

void DeviceProfileProvider::AddReward(std::string rewardName) {
    _playerProfile.AddReward(std::move(rewardName));
    SaveActiveProfile();
}

void DeviceProfileProvider::AddDecor(std::string decorName) {
    _playerProfile.AddDecor(std::move(decorName));
    SaveActiveProfile();
}

}  // namespace Pegloom::Profile
