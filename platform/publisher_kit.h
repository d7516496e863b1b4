#pragma once
// The publisher's kit: ad requests, shows and readiness, banner, remote variables, consent, analytics.
#include "engine/ads/ad_request.h"
#include "engine/ads/publisher_kit.h"
#include "engine/ads/remote_variables.h"

namespace Pegloom {
using Loom::AdRequest;
using Loom::ConsentStatus;
using Loom::IPublisherKit;
using Loom::IRemoteVariables;
using Loom::RemoteVariableVisitor;
}  // namespace Pegloom
