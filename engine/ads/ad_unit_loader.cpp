/*
 * Counts a load down frame by frame; when the time is up the unit either becomes ready or waits
 * out another attempt.
 */
#include "engine/ads/ad_unit_loader.h"

namespace Loom {

void AdUnitLoader::StartLoading(const AdUnitSettings& settings) {
    if (_state != State::Idle) return;
    _state = State::Loading;
    _left = settings.loadSeconds;
}

bool AdUnitLoader::Update(float unscaledDelta, const AdUnitSettings& settings) {
    if (_state != State::Loading) return false;
    _left -= unscaledDelta;
    if (_left > 1e-6f) return false;
    ++_attempts;
    // Mixed goes by the attempt count: 1 fills, 2 does not, 3 fills.
    bool filled = settings.fill == AdFill::Fill || (settings.fill == AdFill::Mixed && _attempts % 2 == 1);
    if (!filled) {
        _left = settings.loadSeconds;
        return false;
    }
    _state = State::Ready;
    return true;
}

}  // namespace Loom
