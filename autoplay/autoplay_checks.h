#pragma once
#include <string>

#include "platform/events.h"
#include "platform/result.h"

namespace Pegloom {

namespace Profile {
class IProfileProvider;
class PlayerProfile;
}  // namespace Profile

// What must hold however a whole-game run goes: the coins never drop below zero, and after each level the
// profile file decodes and holds what the game holds in memory (coins, completed levels with their play
// counts, owned decor, received rewards). The first failure is kept, with what went wrong; later ones are
// not looked for.
class AutoplayChecks {
public:
    // `profileFile` empty: no profile file is kept (development mode), only the coins are watched.
    AutoplayChecks(Profile::IProfileProvider& profile, std::string profileFile);
    ~AutoplayChecks();
    AutoplayChecks(const AutoplayChecks&) = delete;
    AutoplayChecks& operator=(const AutoplayChecks&) = delete;

    // Waits for the profile's writes, then reads the file back; `after` names the moment ("level 3").
    void CheckProfileOnDisk(const std::string& after);

    // Ok, or the first failure.
    const Status& Outcome() const { return _outcome; }

    // "coins 40 on disk, 60 in the game; ..." for each part that differs; empty when they agree.
    static std::string Differences(const Profile::PlayerProfile& disk, const Profile::IProfileProvider& game);

private:
    void Fail(const std::string& reason);

    Profile::IProfileProvider& _profile;
    std::string _profileFile;
    EventToken _coinsToken{};
    Status _outcome;
};

}  // namespace Pegloom
