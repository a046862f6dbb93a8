/*
 * Builds the platform parts in two steps. open() brackets the slow work between the library's
 * startLoad() and finishLoad(), and returns the library, scene kinds, backend and sound together.
 * openNetwork() then needs that library and backend: it settles the two domains first, starting a
 * local server if one is wanted, because the web layer is given the host list when it is built.
 */
#include "assembly/GameStart.h"

#include <algorithm>

#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HostPolicy.h"
#include "platform/net/Network.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/WebLayer.h"
#include "promo/server/PromoServer.h"

GameStart::Parts GameStart::open(const Options& options) {
  Parts parts;
  parts.library = std::make_unique<platform::Library>();
  parts.library->startLoad(options.assets / "library", options.generated / "art");
  parts.scenes = GameAssembly::addParts(*parts.library);
  parts.backend = options.window ? platform::Backend::window(options.device, options.renderer)
                                 : platform::Backend::headless(options.device);
  // After the backend, which sets SDL up for the kind of run it is.
  platform::SdlMixerSound::Options sound;
  sound.mute = options.mute;
  // Music is checked at start-up but decoded when first played: only the
  // music that plays takes memory.
  const auto& music = MainSound::musicAssetNames();
  sound.decodeOnFirstPlay = {music.begin(), music.end()};
  parts.sound = std::make_unique<platform::SdlMixerSound>(options.generated / "sound",
                                                          MainSound::assetNames(), sound);
  // Waiting for the loader comes last, so the window and sound device open while it reads; the
  // library is handed out only after this returns.
  parts.library->finishLoad();
  return parts;
}

// Without a domain the promotion server runs in this process on loopback, so
// the advert slots work offline; noPromo leaves every host refused.
GameStart::Network GameStart::openNetwork(const NetworkOptions& options,
                                          const platform::Library& library, platform::Stage& stage,
                                          platform::Backend& backend) {
  Network net;
  net.domain = options.domain;
  net.pushDomain = options.pushDomain;
  platform::HostPolicy hosts;
  if (options.noPromo) {
    // noPromo replaces even a domain the caller named, while a named pushDomain is kept; neither
    // is added to hosts.
    net.domain = "promo.zemo.invalid";
    if (net.pushDomain.empty()) net.pushDomain = "push.zemo.invalid";
  } else {
    // One empty name is enough to start the server. With domain given and pushDomain empty, only
    // pushDomain takes the local host.
    if (net.domain.empty() || net.pushDomain.empty()) {
      try {
        promo::PromoServer::Options serverOptions;
        serverOptions.artDir = options.generated / "art";
        // The other-apps popup opens "/" + id for each app the game lists.
        const auto defaults = promo::PromoServer::defaultOtherApps();
        serverOptions.otherApps.clear();
        for (const Main::OtherApp& app : Main::defaultOtherApps()) {
          // An app with no entry of the same id among the server's defaults shows its title as its
          // text.
          auto known = std::find_if(defaults.begin(), defaults.end(),
                                    [&](const auto& d) { return d.id == app.id; });
          serverOptions.otherApps.push_back(
              {app.id, app.title, known != defaults.end() ? known->text : app.title});
        }
        // Switching a copy to English leaves the library's own translator in the player's
        // language.
        auto english = std::make_shared<platform::Translator>(library.translator());
        if (english->setLanguage("en")) serverOptions.english = std::move(english);
        net.promoServer = std::make_unique<promo::PromoServer>(serverOptions);
      } catch (const std::exception& e) {
        platform::logWarn("no local promotion server: ", e.what());
      }
    }
    // If the server could not start, empty domains get a name under the reserved .invalid ending,
    // which never resolves, and start-up goes on.
    const std::string local = net.promoServer ? net.promoServer->host() : "promo.zemo.invalid";
    if (net.domain.empty()) net.domain = local;
    if (net.pushDomain.empty()) net.pushDomain = local;
    hosts.add(net.domain);
    hosts.add(net.pushDomain);
  }
  // The client is made first because the web layer and the network are both built on it; GameApp's
  // destructor drops the three in reverse.
  net.http = std::make_unique<platform::CurlHttpClient>();
  net.webLayer = std::make_unique<platform::WebLayer>(
      *net.http, hosts, platform::FontLocator::gameFonts().at("main"),
      options.pageWorker.empty() ? platform::WebLayer::installedWorker() : options.pageWorker);
  net.webLayer->attach(stage.input());
  backend.setWebViews(net.webLayer.get());
  net.network = std::make_unique<platform::Network>(*net.http, net.webLayer.get());
  return net;
}
