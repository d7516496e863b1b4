#pragma once
#include "engine/ads/ad_settings.h"

namespace Loom {

// Loading of one ad unit: a load takes its time, then fills or tries again.
class AdUnitLoader {
public:
    void StartLoading(const AdUnitSettings& settings);
    // True in the frame the unit became ready.
    bool Update(float unscaledDelta, const AdUnitSettings& settings);
    bool Ready() const { return _state == State::Ready; }
    // A show takes the loaded advert; the unit stays empty until it is loaded again.
    void Take() { _state = State::Idle; }

private:
    enum class State { Idle, Loading, Ready };
    State _state = State::Idle;
    float _left = 0;
    int _attempts = 0;
};

}  // namespace Loom
