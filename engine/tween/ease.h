#pragma once

namespace Loom {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InBack,
    OutBack,
    InOutBack
};

// Eased value of t in [0, 1]; 0 maps to 0 and 1 to 1. The back eases overshoot by 1.70158.
float Evaluate(Ease ease, float t);

}  // namespace Loom
