#pragma once
#include <memory>

#include "platform/screen.h"
#include "profile/i_profile_provider.h"

namespace Pegloom::Profile {

// The composition root's one choice between implementations: in development mode the debug profile,
// which never touches the player's profile file; otherwise the profile file, read here at once.
std::unique_ptr<IProfileProvider> MakeProfileProvider(const Screen& screen);

}  // namespace Pegloom::Profile
