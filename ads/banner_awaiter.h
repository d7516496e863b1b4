#pragma once
#include "platform/frame_loop.h"
#include "platform/scene.h"

namespace Pegloom {

// Waits frame by frame, for as long as it takes, until a banner can be shown; shows it once and removes
// its own object.
class BannerAwaiter : public ComponentOf<BannerAwaiter> {
public:
    void OnStart() override;

private:
    Routine WaitAndShow();
};

}  // namespace Pegloom
