#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/net/CurlHttpClient.h"
#include "promo/server/PromoServer.h"

// A real promotion server on loopback and a real client, with a pump that
// runs the client until a condition holds or a few seconds have passed.
struct NetFixture {
  NetFixture() {
    promo::PromoServer::Options options;
    options.artDir = std::filesystem::path(ZEMO_BUILD_DIR) / "assets" / "art";
    server = std::make_unique<promo::PromoServer>(options);
    hosts = platform::HostPolicy({server->host()});
  }

  bool pumpUntil(const std::function<bool()>& done, int capMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(capMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      client.poll();
      if (done()) break;
      client.wait(10);
    }
    return true;
  }

  platform::HttpRequest request(const std::string& path) const {
    platform::HttpRequest r;
    r.url = server->origin() + path;
    r.hosts = hosts;
    return r;
  }

  std::unique_ptr<promo::PromoServer> server;
  platform::HostPolicy hosts;
  platform::CurlHttpClient client;
};
