#pragma once

#include <memory>

#include "platform/net/NetFixture.h"
#include "platform/net/Network.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/WebLayer.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

// The real server, client and web layer on a stage, with a view and counts
// of the notices it gave.
struct WebFixture : NetFixture {
  WebFixture()
      : stage(clock, *platform::DeviceProfile::byName("desktop")),
        layer(client, hosts, platform::FontLocator::gameFonts().at("main"), ZEMO_PAGE_WORKER),
        net(client, &layer) {
    layer.attach(stage.input());
    view = layer.create();
    view->onTitle = [this](const std::string& t) { titles.push_back(t); };
    view->onComplete = [this] { ++completes; };
    view->onError = [this] { ++errors; };
  }

  // Pumps as the headless runner does, then once more to show nothing else comes.
  void settle() {
    net.pumpUntilIdle(5000);
    net.pump();
  }
  std::string url(const std::string& path) const { return server->origin() + path; }

  platform::ManualClock clock;
  platform::Stage stage;
  platform::WebLayer layer;
  platform::Network net;
  std::unique_ptr<platform::WebView> view;
  std::vector<std::string> titles;
  int completes = 0, errors = 0;
};
