#include "app/ads_session.h"

#include "ads/ads_wrapper.h"

namespace Pegloom::App {

AdsSession::AdsSession(Loom::World& world, const AdsConfig& config)
    : _presenter(config.viewer), _network(world, config.network, _presenter) {
    AdsWrapper::Bind(world.scene(), AdsPlatform{_network, _network, world.time()});
}

AdsSession::~AdsSession() {
    AdsWrapper::Unbind();
}

}  // namespace Pegloom::App
