/*
 * Opens a game in steps that build on each other: the host on the world, then the adverts, then
 * the composition root. A step that fails returns its failure, and the partly built game is
 * destroyed.
 */
#include "app/hosted_game.h"

#include "app/ads_session.h"
#include "app/device_setup.h"

namespace Pegloom::App {

Result<std::unique_ptr<HostedGame>> HostedGame::Open(const GameOptions& options, Levels::LevelContent content,
                                                     const std::string& title, ScreenFlow flow) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<HostedGame> game(new HostedGame());
    auto host = OpenHost(game->_world, options, title);
    if (!host) return host.failure();
    game->_host = std::move(*host);
    // The seed goes into a copy because options is const.
    AdsOptions adsOptions = options.ads;
    adsOptions.seed = options.seed;
    auto ads = StartAds(game->_world, adsOptions, !game->Headless());
    if (!ads) return ads.failure();
    AdsSession& session = **ads;
    game->_root = &CompositionRoot::Install(game->_world, std::move(content),
                                            GamePlatform{session.Network(), session.Network()}, flow);
    return Result<std::unique_ptr<HostedGame>>(std::move(game));
}

}  // namespace Pegloom::App
