#pragma once

#include <cstdint>

// What Main asks of the advert and report objects that live above the app
// layer: the full-screen advert, the interstitial, the push registration and
// the install report. One set exists for the whole run, owned by Main, so
// each lives until the answers it waits for have come or been dropped.
class PromoServices {
 public:
  virtual ~PromoServices() = default;

  // The full-screen advert: shown over the first title of a run; wanted on
  // screen (its web view asked for); closed without a notice.
  virtual void zengamenStart() = 0;
  virtual bool zengamenWanted() const = 0;
  virtual void zengamenDismiss() = 0;
  // The full-screen advert's close, as the interstitial uses it.
  virtual void zengamenClose() = 0;

  // The interstitial: try to put one up now; close a showing one; up.
  virtual bool interStart() = 0;
  virtual void interStop() = 0;
  virtual bool interUp() const = 0;
  // Whether more than the interstitial's seconds have gone by since the last
  // one at `now`, or its count of switches has been reached.
  virtual bool interDueByTime(std::int64_t now) const = 0;
  virtual bool interDueByCount() const = 0;
  // The interstitial's seconds count again from `now`.
  virtual void interRestartTime(std::int64_t now) = 0;

  // Subscribes the device to remote notifications and registers its token
  // with the push server.
  virtual void pushRegist() = 0;
  // Reports the installation with the system code (1 iOS, 2 elsewhere).
  virtual void install(int os) = 0;
};
