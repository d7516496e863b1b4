/*
 * Watches a whole-game run for two things: coins below zero, and a profile on disk that does not
 * match the one in memory. Coins are checked at the start and then at each change through a
 * subscription, the file whenever CheckProfileOnDisk is called. Both report through Fail, which
 * keeps the first reason.
 */
#include "autoplay/autoplay_checks.h"

#include <deque>
#include <utility>
#include <vector>

#include "profile/device_profile_provider.h"
#include "profile/i_profile_provider.h"
#include "profile/player_profile.h"
#include "profile/profile_provider.h"

namespace Pegloom {

namespace {

std::string Listed(const std::vector<std::string>& names) {
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
    return text + "]";
}

// "Rocket x2" for a level completed twice.
std::vector<std::string> Completed(const std::deque<Profile::LevelResult>& results) {
    std::vector<std::string> names;
    for (const Profile::LevelResult& r : results)
        names.push_back(r.LevelName() + (r.PlayCount() == 1 ? "" : " x" + std::to_string(r.PlayCount())));
    return names;
}

// Appends one part to the text, with "; " only after an earlier part. The lists are compared in
// order, so the same names in another order count as a difference.
void Compare(const char* what, const std::vector<std::string>& disk, const std::vector<std::string>& game,
             std::string& out) {
    if (disk == game) return;
    out += std::string(out.empty() ? "" : "; ") + what + " " + Listed(disk) + " on disk, " + Listed(game) +
           " in the game";
}

}  // namespace

AutoplayChecks::AutoplayChecks(Profile::IProfileProvider& profile, std::string profileFile)
    : _profile(profile), _profileFile(std::move(profileFile)) {
    // The subscription reports changes only, so the starting amount needs its own check.
    if (_profile.CoinsCount() < 0) Fail("coins negative at start: " + std::to_string(_profile.CoinsCount()));
    _coinsToken = _profile.SubscribeCoinsChanged([this](int coins) {
        if (coins < 0) Fail("coins went negative: " + std::to_string(coins));
    });
}

AutoplayChecks::~AutoplayChecks() {
    // The handler holds `this`, so it must not outlive the object.
    _profile.UnsubscribeCoinsChanged(_coinsToken);
}

void AutoplayChecks::Fail(const std::string& reason) {
    // Writes only while the outcome is still Ok, so a later failure cannot replace the first.
    if (_outcome) _outcome = Failed(reason);
}

std::string AutoplayChecks::Differences(const Profile::PlayerProfile& disk,
                                        const Profile::IProfileProvider& game) {
    std::string out;
    if (disk.CoinsCount() != game.CoinsCount())
        out = "coins " + std::to_string(disk.CoinsCount()) + " on disk, " +
              std::to_string(game.CoinsCount()) + " in the game";
    Compare("completed levels", Completed(disk.LevelResults()), Completed(game.LevelResults()), out);
    Compare("decor", disk.Decor(), game.Decor(), out);
    Compare("rewards", disk.Rewards(), game.Rewards(), out);
    return out;
}

void AutoplayChecks::CheckProfileOnDisk(const std::string& after) {
    // Nothing more is read after a failure, or when no file is kept.
    if (!_outcome || _profileFile.empty()) return;
    // Only a ProfileProvider is flushed; with another provider the file is read as it stands.
    // Flushing comes before the read, so pending writes are not taken for differences.
    auto* saving = dynamic_cast<Profile::ProfileProvider*>(&_profile);
    if (saving) saving->Flush();
    // A data folder the game cannot write (read-only, full, held by another run) is logged and played on:
    // what is on disk must still decode, but it cannot hold this run's progress.
    bool cannotSave = saving && saving->SaveFailing();
    Profile::PlayerProfile disk;
    std::string error;
    Files::ReadStatus read = Profile::DeviceProfileProvider::ReadProfileFile(_profileFile, disk, error);
    if (read == Files::ReadStatus::Missing) {
        // If saving fails, a missing file is expected and not an error.
        if (cannotSave) return;
        return Fail("after " + after + " there is no profile on disk");
    }
    if (read != Files::ReadStatus::Ok)
        return Fail("after " + after + " the profile on disk does not decode: " + error);
    // Comes after the decode check: a file that cannot be updated must still be readable, but its
    // contents may be old.
    if (cannotSave) return;
    std::string differences = Differences(disk, _profile);
    if (!differences.empty()) Fail("after " + after + " the profile on disk differs: " + differences);
}

}  // namespace Pegloom
