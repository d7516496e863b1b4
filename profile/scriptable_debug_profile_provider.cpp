#include "profile/scriptable_debug_profile_provider.h"

#include <span>
#include <utility>

#include "platform/content.h"
#include "platform/files.h"
#include "profile/profile_json.h"

namespace Pegloom::Profile {

ScriptableDebugProfileProvider::ScriptableDebugProfileProvider(const std::string& dataFolder)
    : _path(Files::Join(dataFolder, kFileName)) {
    Load(dataFolder);
}

void ScriptableDebugProfileProvider::Load(const std::string& dataFolder) {
    if (!Files::Exists(_path)) return;
    Json json;
    std::string error;
    PlayerProfile loaded;
    if (ContentFolder(dataFolder).ReadJson(kFileName, json, error) &&
        ProfileJson::FromJson(json, loaded, error)) {
        _playerProfile = std::move(loaded);
        return;
    }
    _unreadableInPlace = true;
    std::string moved;
    if (MoveAside(moved))
        LogLine("debug profile: " + _path + " cannot be read (" + error + "); moved aside to " +
                std::string(kUnreadableFileName) + ", starting a new profile");
    else
        LogLine("debug profile: " + _path + " cannot be read (" + error + ") nor moved aside (" + moved +
                "); starting a new profile, which is not written over it");
}

bool ScriptableDebugProfileProvider::MoveAside(std::string& error) {
    std::string aside = _path.substr(0, _path.size() - kFileName.size()) + std::string(kUnreadableFileName);
    if (!Files::MoveReplacing(_path, aside, error)) return false;
    _unreadableInPlace = false;
    return true;
}

void ScriptableDebugProfileProvider::Write() {
    std::string error;
    bool ok = !_unreadableInPlace || MoveAside(error);
    if (ok) {
        std::string text = ProfileJson::ToJson(_playerProfile).dump(2) + "\n";
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        ok = Files::WriteAtomically(_path, bytes, error);
    }
    if (!ok && !_writeFailing)
        LogLine("debug profile: cannot write " + _path + " (" + error + "); the next change tries again");
    _writeFailing = !ok;
}

void ScriptableDebugProfileProvider::ResetProfile() {
    _playerProfile = PlayerProfile{};
    Write();
}

EventToken ScriptableDebugProfileProvider::SubscribeCoinsChanged(CoinsChangedHandler handler) {
    return OnCoinsChanged.Subscribe(std::move(handler));
}

void ScriptableDebugProfileProvider::UnsubscribeCoinsChanged(EventToken token) {
    OnCoinsChanged.Unsubscribe(token);
}

void ScriptableDebugProfileProvider::SetSoundOn(bool soundOn) {
    _playerProfile.SetSoundOn(soundOn);
    Write();
}

void ScriptableDebugProfileProvider::SetVibroOn(bool vibroOn) {
    _playerProfile.SetVibroOn(vibroOn);
    Write();
}

void ScriptableDebugProfileProvider::SetCoinsCount(int coinsCount) {
    _playerProfile.SetCoinsCount(coinsCount);
    OnCoinsChanged.Raise(coinsCount);
    Write();
}

void ScriptableDebugProfileProvider::SetCanBuyDecorForReward(bool value) {
    _playerProfile.SetCanBuyDecorForReward(value);
    Write();
}

void ScriptableDebugProfileProvider::SaveLevelResult(LevelResult levelResult) {
    _playerProfile.SaveLevelResult(std::move(levelResult));
    Write();
}

void ScriptableDebugProfileProvider::AddReward(std::string rewardName) {
    _playerProfile.AddReward(std::move(rewardName));
    Write();
}

void ScriptableDebugProfileProvider::AddDecor(std::string decorName) {
    _playerProfile.AddDecor(std::move(decorName));
    Write();
}

}  // namespace Pegloom::Profile
