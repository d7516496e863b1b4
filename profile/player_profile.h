/*
 * Holds the player's settings, coins, level results and owned names behind IProfileProvider, with
 * no file access of its own. Getters hand out references to the live members, so later changes
 * show through them. VisitFields presents the same members by name to a visitor, which lets
 * outside code read or fill them without knowing the class's layout.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "profile/i_profile_provider.h"
#include "profile/level_result.h"

namespace Pegloom::Profile {

// The profile record, usable on its own as an in-memory profile. The file-backed and debug providers
// wrap one of these.
class PlayerProfile : public IProfileProvider {
public:
    PlayerProfile() = default;

    EventToken SubscribeCoinsChanged(CoinsChangedHandler handler) override;
    void UnsubscribeCoinsChanged(EventToken token) override;

    bool SoundOn() const override { return _soundOn; }
    // Plain assignment: of the setters here, only SetCoinsCount raises an event.
    void SetSoundOn(bool soundOn) override { _soundOn = soundOn; }
    bool VibroOn() const override { return _vibroOn; }
    void SetVibroOn(bool vibroOn) override { _vibroOn = vibroOn; }
    int CoinsCount() const override { return _coinsCount; }
    void SetCoinsCount(int coinsCount) override;
    bool CanBuyDecorForReward() const override { return _canBuyDecorForReward; }
    void SetCanBuyDecorForReward(bool value) override { _canBuyDecorForReward = value; }

    const std::deque<LevelResult>& LevelResults() const override { return _levelResults; }
    const std::vector<std::string>& Decor() const override { return _decorList; }
    const std::vector<std::string>& Rewards() const override { return _rewardList; }

    void SaveLevelResult(LevelResult levelResult) override;
    const LevelResult* GetLevelResult(std::string_view levelName) const override;
    void AddReward(std::string rewardName) override;
    bool HasReward(std::string_view rewardName) const override;
    bool HasDecor(std::string_view decorName) const override;
    void AddDecor(std::string decorName) override;

    // Stored members in file order. The event comes first because the file has a (always empty) slot for
    // it; a reader leaves it alone.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        // `Self` may be const or not, so one list serves both writing and reading. The strings are
        // what the visitor receives; renaming a C++ member must leave its string and its place in
        // the order alone.
        visit("OnCoinsChanged", self.OnCoinsChanged);
        visit("_coinsCount", self._coinsCount);
        visit("_levelResults", self._levelResults);
        visit("_decorList", self._decorList);
        visit("_rewardList", self._rewardList);
        visit("_soundOn", self._soundOn);
        visit("_vibroOn", self._vibroOn);
        visit("_canBuyDecorForReward", self._canBuyDecorForReward);
    }

private:
    Event<int> OnCoinsChanged;
    std::int32_t _coinsCount = 0;
    // Appending to a deque leaves references to its elements valid, which pointers from
    // GetLevelResult rely on; a vector could move the records.
    std::deque<LevelResult> _levelResults;
    std::vector<std::string> _decorList;
    std::vector<std::string> _rewardList;
    // A new profile starts with sound and vibration on, no coins and empty lists.
    bool _soundOn = true;
    bool _vibroOn = true;
    bool _canBuyDecorForReward = false;
};

}  // namespace Pegloom::Profile
