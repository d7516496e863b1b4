#pragma once
#include "platform/container.h"
#include "platform/sound_haptics.h"
#include "profile/i_profile_provider.h"

namespace Pegloom {

// Haptic pulses under the profile's vibration switch, read anew on every request.
class HapticController {
public:
    explicit HapticController(Haptics& haptics) : _haptics(haptics) {}
    HapticController(const HapticController&) = delete;
    HapticController& operator=(const HapticController&) = delete;

    void Inject(Container& container);
    void Inject(Profile::IProfileProvider& profileProvider) { _profileProvider = &profileProvider; }

    // One pulse of the kind given, or none while vibration is off. Never a controller rumble.
    void Haptic(HapticKind type);

private:
    Haptics& _haptics;
    Profile::IProfileProvider* _profileProvider = nullptr;
};

}  // namespace Pegloom
