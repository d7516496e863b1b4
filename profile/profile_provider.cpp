/*
 * Keeps the profile in memory and turns each change to it into a save by the writer's thread. The
 * constructor claims the store and then loads from it, and what those two steps find sets the
 * flags that later saves obey. A setter changes the profile and calls Save(), which takes in the
 * writer's finished outcomes, asks ReadyToSave() and then submits a copy. Outcomes come back
 * through TakeWriterOutcomes(), so the flags and the log are handled on the calling thread.
 */
#include "profile/profile_provider.h"

#include <utility>

#include "platform/files.h"  // LogLine

namespace Pegloom::Profile {

ProfileProvider::ProfileProvider(std::unique_ptr<IProfileStore> store)
    : _store(std::move(store)), _writer(*_store) {
    // The claim comes before the load because Load() uses its status and `_savesOff` to decide
    // whether an unreadable file may be moved.
    Status claimed = Claim();
    Load(claimed);
}

ProfileProvider::~ProfileProvider() {
    // The writer's own destructor would still save a pending copy, but the outcome would then go
    // unlogged.
    Flush();
}

Status ProfileProvider::Claim() {
    Result<bool> claimed = _store->Claim();
    if (!claimed) return claimed.failure();
    if (*claimed)
        _claimed = true;
    else
        SavesOff(Path() + ": another run of the game is using this data folder; playing without saving");
    return {};
}

void ProfileProvider::Load(const Status& claimed) {
    Result<StoredProfile> loaded = _store->Load();
    if (loaded && loaded->unopenable.empty()) {
        // A successful load without a profile leaves the default one in place.
        if (loaded->profile) _playerProfile = std::move(*loaded->profile);
        return;
    }
    if (loaded) {
        // When another run holds the store, Claim() has already turned saves off and logged why.
        if (!_savesOff)
            SavesOff(Path() + " cannot be opened (" + loaded->unopenable +
                     "); left where it is, starting a new profile, which is not saved");
        return;
    }
    const std::string head =
        std::string(_store->Name()) + ": " + Path() + " cannot be read (" + loaded.error();
    if (_savesOff) {
        LogLine(head + "); left where it is for the other run, starting a new profile");
        return;
    }
    _unreadableInPlace = true;
    // Moved only by the run that holds the store; one that could not claim it yet tries at its first save.
    Result<std::string> moved = claimed ? MoveAside() : Result<std::string>(claimed.failure());
    if (moved)
        LogLine(head + "); moved aside to " + *moved + ", starting a new profile");
    else
        LogLine(head + ") nor moved aside (" + moved.error() +
                "); starting a new profile, which is not saved over it");
}

Result<std::string> ProfileProvider::MoveAside() {
    Result<std::string> moved = _store->MoveAside();
    // After a failed move the flag stays set, so the next save tries again.
    if (moved) _unreadableInPlace = false;
    return moved;
}

void ProfileProvider::SavesOff(const std::string& why) {
    _savesOff = true;
    LogLine(std::string(_store->Name()) + ": " + why);
}

bool ProfileProvider::ReadyToSave() {
    if (!_claimed && !_savesOff) {
        if (Status claimed = Claim(); !claimed) {
            SaveFailed(claimed.error());
            return false;
        }
    }
    // Checked after the claim, which may itself have just turned saves off.
    if (_savesOff) {
        _unsaved = true;
        return false;
    }
    if (_unreadableInPlace) {
        if (Result<std::string> moved = MoveAside(); !moved) {
            SaveFailed("the unreadable file in its place cannot be moved aside: " + moved.error());
            return false;
        }
    }
    return true;
}

void ProfileProvider::Save() {
    // Past outcomes go first: a success the writer has finished clears `_saveFailing`, so a
    // failure in ReadyToSave() is logged as a new one.
    TakeWriterOutcomes();
    if (ReadyToSave()) _writer.Submit(_playerProfile);
}

void ProfileProvider::Flush() {
    _writer.Flush();
    TakeWriterOutcomes();
}

void ProfileProvider::TakeWriterOutcomes() {
    _writer.TakeOutcomes(_outcomes);
    // Taken oldest first: from a working state, a failure then a success logs both and leaves
    // `_saveFailing` false.
    for (const Status& saved : _outcomes) {
        if (saved)
            Saved();
        else
            SaveFailed(saved.error());
    }
}

bool ProfileProvider::SaveFailing() const {
    if (_savesOff) return _unsaved;
    // Being const, this cannot take the outcomes, so an untaken one overrides the flag: with
    // `_saveFailing` true and a success waiting, the answer is false.
    std::optional<bool> latest = _writer.LatestFailed();
    return latest ? *latest : _saveFailing;
}

void ProfileProvider::Saved() {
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
    // The copy is made after the handlers have run, so a change they make to the profile is in it.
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
