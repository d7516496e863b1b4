/*
 * Chooses the profile implementation by Screen::IsEditor and gives either one the same data
 * folder; callers see only the interface.
 */
#include "profile/make_profile_provider.h"

#include "profile/device_profile_provider.h"
#include "profile/scriptable_debug_profile_provider.h"

namespace Pegloom::Profile {

std::unique_ptr<IProfileProvider> MakeProfileProvider(const Screen& screen) {
    if (screen.IsEditor()) return std::make_unique<ScriptableDebugProfileProvider>(screen.DataFolder());
    return std::make_unique<DeviceProfileProvider>(screen.DataFolder());
}

}  // namespace Pegloom::Profile
