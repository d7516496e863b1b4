#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/ads/ad_reward.h"
#include "engine/core/event.h"

namespace Loom {

// One show of one advert: the level and placement the game asks for, its analytics parameters, and the
// callbacks of that show alone, so a listener never has to filter by ad unit.
class AdRequest {
public:
    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t level) { _level = level; }
    const std::string& Placement() const { return _placement; }
    void SetPlacement(std::string placement) { _placement = std::move(placement); }
    const std::map<std::string, std::string>& EventParameters() const { return _eventParameters; }
    void SetEventParameter(const std::string& name, std::string value) {
        _eventParameters[name] = std::move(value);
    }

    // Each with the ad unit id.
    Event<const std::string&> OnDisplayed;
    Event<const std::string&> OnHidden;
    Event<const std::string&> OnClicked;
    Event<const std::string&, int> OnFailedToDisplay;  // and an error code
    Event<const std::string&, const AdReward&> OnReceivedReward;

private:
    std::int32_t _level = 0;
    std::string _placement;
    std::map<std::string, std::string> _eventParameters;
};

// Error codes of a failed display.
enum AdDisplayError : int { kAdNotReady = 1, kAdAlreadyShowing = 2, kAdDisplayFailed = 3 };

}  // namespace Loom
