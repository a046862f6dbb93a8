#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/GameRandom.h"
#include "platform/display/Container.h"
#include "platform/library/Library.h"
#include "platform/net/BrowserOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebViewHost.h"
#include "platform/push/PushService.h"
#include "platform/stage/Stage.h"
#include "promo/Ad.h"
#include "state/GameState.h"

// What the promotion objects of a run are given: the stage and the root
// their overlays go on, the game state (switch count, install and push
// flags), the services of the platform, and the app's identity on the
// promotion and push servers.
struct PromoEnv {
  platform::Stage& stage;
  platform::Library& library;
  platform::Container& root;
  GameState& state;
  // The stream for values driven by wall-clock timers.
  GameRandom& random;
  const platform::BrowserOpener& browser;
  // Each null when the platform gives none.
  platform::WebViewHost* webViews = nullptr;
  platform::HttpClient* http = nullptr;
  platform::PushService* push = nullptr;
  std::filesystem::path appDescriptor;
  std::string domain;
  std::string pushDomain;
  int appID = 0;
  std::string appName;
  std::string vNo;
  std::string pushAppId;
  std::string pushClientId;
  // True while the app is in the background.
  std::function<bool()> background;
};

// What the full-screen advert and the interstitial tell the advert slots:
// the full-screen advert came up, failed or was closed; every slot pauses or
// comes back.
class AdHost : public Ad::Owner {
 public:
  virtual const PromoEnv& env() const = 0;
  virtual void call_zengamen_ok() = 0;
  virtual void call_zengamen_ng() = 0;
  virtual void call_zengamen_stop(bool flg) = 0;
  // Closes the full-screen advert as its close button does.
  virtual void call_zengamen_close() = 0;
  virtual void ad_chudan_all() = 0;
  virtual void ad_active_all() = 0;
};
