/*
 * Plays a pulse unless an injected profile has vibration off; before injection every request
 * plays.
 */
#include "services/haptic_controller.h"

namespace Pegloom {

void HapticController::Inject(Container& container) {
    Inject(container.Resolve<Profile::IProfileProvider>());
}

void HapticController::Haptic(HapticKind type) {
    if (_profileProvider && !_profileProvider->VibroOn()) return;
    _haptics.Play(type, false);
}

}  // namespace Pegloom
