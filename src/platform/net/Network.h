#pragma once

#include "platform/net/HttpClient.h"
#include "platform/net/WebViewHost.h"

namespace platform {

// The network as the game loop drives it: once between ticks in real time,
// and to idle before each tick in headless runs, so that a script gives the
// same result on a slow and a fast machine.
class Network {
 public:
  Network(HttpClient& http, WebViewHost* views) : http_(http), views_(views) {}

  HttpClient& http() { return http_; }
  WebViewHost* views() { return views_; }

  // One step: transfers moved on, finished notices delivered. Never waits.
  void pump();
  // Pumps until nothing is pending or `capMs` of real time have passed with
  // requests still open; returns whether it became idle. Pages being laid
  // out are waited for beyond the cap: each run has its own deadline.
  bool pumpUntilIdle(int capMs);
  bool idle() const;

 private:
  HttpClient& http_;
  WebViewHost* views_;
};

}  // namespace platform
