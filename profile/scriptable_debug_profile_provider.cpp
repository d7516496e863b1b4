/*
 * Sets up the provider over a JSON store; loading, claiming and saving all come from the base
 * class.
 */
#include "profile/scriptable_debug_profile_provider.h"

#include <memory>

#include "profile/json_profile_store.h"

namespace Pegloom::Profile {

ScriptableDebugProfileProvider::ScriptableDebugProfileProvider(const std::string& dataFolder)
    : ProfileProvider(std::make_unique<JsonProfileStore>(dataFolder, kFileName, kUnreadableFileName)) {}

}  // namespace Pegloom::Profile
