#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "profile/level_result.h"

namespace Pegloom::Profile {

// Everything the game reads and changes in the player's profile. Sequences and records handed out belong
// to the profile: read them, do not keep them past a profile reset.
class IProfileProvider {
public:
    using CoinsChangedHandler = std::function<void(int)>;

    virtual ~IProfileProvider() = default;

    virtual EventToken SubscribeCoinsChanged(CoinsChangedHandler handler) = 0;
    virtual void UnsubscribeCoinsChanged(EventToken token) = 0;

    virtual bool SoundOn() const = 0;
    virtual void SetSoundOn(bool soundOn) = 0;
    virtual bool VibroOn() const = 0;
    virtual void SetVibroOn(bool vibroOn) = 0;
    virtual int CoinsCount() const = 0;
    // Raises the coin event on every call, also when the balance does not change.
    virtual void SetCoinsCount(int coinsCount) = 0;
    virtual bool CanBuyDecorForReward() const = 0;
    virtual void SetCanBuyDecorForReward(bool canBuyDecorForReward) = 0;

    // A deque, so that a record handed out keeps its address when later levels are added.
    virtual const std::deque<LevelResult>& LevelResults() const = 0;
    virtual const std::vector<std::string>& Decor() const = 0;
    virtual const std::vector<std::string>& Rewards() const = 0;

    // Merges by level name: a new level is appended, a known one gets the new wrong colours and one more
    // play.
    virtual void SaveLevelResult(LevelResult levelResult) = 0;
    // None (nullptr) while the level has never been completed.
    virtual const LevelResult* GetLevelResult(std::string_view levelName) const = 0;
    virtual void AddReward(std::string rewardName) = 0;
    virtual bool HasReward(std::string_view rewardName) const = 0;
    virtual bool HasDecor(std::string_view decorName) const = 0;
    virtual void AddDecor(std::string decorName) = 0;
};

}  // namespace Pegloom::Profile
