#include "profile/profile_provider.h"

#include <utility>

#include "platform/files.h"  // LogLine

namespace Pegloom::Profile {

ProfileProvider::ProfileProvider(std::unique_ptr<IProfileStore> store) : _store(std::move(store)) {
    Load();
}

ProfileProvider::~ProfileProvider() = default;

void ProfileProvider::Load() {
    Result<StoredProfile> loaded = _store->Load();
    if (loaded) {
        if (loaded->has_value()) _playerProfile = std::move(**loaded);
        return;
    }
    _unreadableInPlace = true;
    const std::string head =
        std::string(_store->Name()) + ": " + Path() + " cannot be read (" + loaded.error();
    if (Status moved = MoveAside())
        LogLine(head + "); moved aside to " + std::string(_store->UnreadableFileName()) +
                ", starting a new profile");
    else
        LogLine(head + ") nor moved aside (" + moved.error() +
                "); starting a new profile, which is not saved over it");
}

Status ProfileProvider::MoveAside() {
    Status moved = _store->MoveAside();
    if (moved) _unreadableInPlace = false;
    return moved;
}

void ProfileProvider::Save() {
    if (_unreadableInPlace) {
        Status moved = MoveAside();
        if (!moved)
            return SaveFailed("the unreadable file in its place cannot be moved aside: " + moved.error());
    }
    if (Status saved = _store->Save(_playerProfile); !saved) return SaveFailed(saved.error());
    if (_saveFailing) LogLine(std::string(_store->Name()) + ": saved " + Path() + " again");
    _saveFailing = false;
}

void ProfileProvider::SaveFailed(const std::string& reason) {
    if (!_saveFailing)
        LogLine(std::string(_store->Name()) + ": cannot save " + Path() + " (" + reason +
                "); going on with the profile in memory, the next change tries again");
    _saveFailing = true;
}

void ProfileProvider::ResetProfile() {
    _playerProfile = PlayerProfile{};
    Save();
}

EventToken ProfileProvider::SubscribeCoinsChanged(CoinsChangedHandler handler) {
    return OnCoinsChanged.Subscribe(std::move(handler));
}

void ProfileProvider::UnsubscribeCoinsChanged(EventToken token) {
    OnCoinsChanged.Unsubscribe(token);
}

void ProfileProvider::SetSoundOn(bool soundOn) {
    _playerProfile.SetSoundOn(soundOn);
    Save();
}

void ProfileProvider::SetVibroOn(bool vibroOn) {
    _playerProfile.SetVibroOn(vibroOn);
    Save();
}

void ProfileProvider::SetCoinsCount(int coinsCount) {
    _playerProfile.SetCoinsCount(coinsCount);
    // Subscribers see the new balance before the store does.
    OnCoinsChanged.Raise(coinsCount);
    Save();
}

void ProfileProvider::SetCanBuyDecorForReward(bool value) {
    _playerProfile.SetCanBuyDecorForReward(value);
    Save();
}

void ProfileProvider::SaveLevelResult(LevelResult levelResult) {
    _playerProfile.SaveLevelResult(std::move(levelResult));
    Save();
}

void ProfileProvider::AddReward(std::string rewardName) {
    _playerProfile.AddReward(std::move(rewardName));
    Save();
}

void ProfileProvider::AddDecor(std::string decorName) {
    _playerProfile.AddDecor(std::move(decorName));
    Save();
}

}  // namespace Pegloom::Profile
