/*
 * Keeps the profile in memory: level results are merged by name, while reward and decor names are
 * plain lists searched from the front. Changing the coins notifies subscribers at once, on the
 * caller's stack.
 */
#include "profile/player_profile.h"

#include <algorithm>
#include <utility>

namespace Pegloom::Profile {

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

EventToken PlayerProfile::SubscribeCoinsChanged(CoinsChangedHandler handler) {
    return OnCoinsChanged.Subscribe(std::move(handler));
}

void PlayerProfile::UnsubscribeCoinsChanged(EventToken token) {
    OnCoinsChanged.Unsubscribe(token);
}

void PlayerProfile::SetCoinsCount(int coinsCount) {
    // Stored before the event is raised, so a handler that calls CoinsCount already sees the new
    // balance.
    _coinsCount = coinsCount;
    OnCoinsChanged.Raise(coinsCount);
}

void PlayerProfile::SaveLevelResult(LevelResult levelResult) {
    for (LevelResult& stored : _levelResults) {
        if (stored.LevelName() != levelResult.LevelName()) continue;
        // Only the latest completion's wrong colours are kept; the given record's own count is ignored.
        stored.SetWrongStagesColors(std::move(levelResult.WrongStagesColors()));
        // A stored count of 1 becomes 2 on the second completion, whatever count the given record
        // carries.
        stored.SetPlayCount(stored.PlayCount() + 1);
        return;
    }
    // A first completion keeps the count it came with, 1 unless the caller set another.
    _levelResults.push_back(std::move(levelResult));
}

const LevelResult* PlayerProfile::GetLevelResult(std::string_view levelName) const {
    for (const LevelResult& stored : _levelResults)
        if (stored.LevelName() == levelName) return &stored;
    return nullptr;
}

void PlayerProfile::AddReward(std::string rewardName) {
    // No check for duplicates: adding a name twice stores it twice, and HasReward answers the
    // same.
    _rewardList.push_back(std::move(rewardName));
}

bool PlayerProfile::HasReward(std::string_view rewardName) const {
    return Contains(_rewardList, rewardName);
}

bool PlayerProfile::HasDecor(std::string_view decorName) const {
    return Contains(_decorList, decorName);
}

void PlayerProfile::AddDecor(std::string decorName) {
    _decorList.push_back(std::move(decorName));
}

}  // namespace Pegloom::Profile
