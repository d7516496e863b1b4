#pragma once

namespace Pegloom::Screens {

// What a reward offer gives. Stored as an integer: keep the values.
enum class RewardType : int {
    Level = 0,  // a bonus level, one not in the play order
    Skin = 1,   // a tool skin
};

}  // namespace Pegloom::Screens
