/*
 * Maps a fraction of time to a fraction of the way with one closed formula per curve. Input is not
 * clamped here; Tween::EasedFraction does that before calling.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace Loom {

namespace {
// Weight of the pull-back term, not the distance overshot: OutBack at 0.5 gives about 1.088.
constexpr float kBack = 1.70158f;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            float s = kBack * 1.525f;
            // u runs from 0 to 2; the second half shifts it to -1..0, and both halves meet at 0.5.
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
    }
    return t;
}

}  // namespace Loom
