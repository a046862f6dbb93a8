#pragma once

#include <functional>
#include <string>

#include "platform/display/Geometry.h"

namespace platform {

// An embedded web view drawn above the whole game. Every load carries a
// number; notices of an older load are dropped, so each load ends in exactly
// one load-complete or one load-error notice (a stop() ends it in none).
// Notices are delivered between ticks.
class WebView {
 public:
  virtual ~WebView() = default;

  // Where the view is, in stage units. An empty rectangle hides it: not
  // drawn and given no touches. The page stays loaded either way.
  virtual void setViewport(const Rect& stageRect) = 0;
  virtual Rect viewport() const = 0;

  // Starts loading `url` and ends any earlier load. An address that may not
  // be loaded (another scheme, another host) ends in a load error.
  virtual void load(const std::string& url) = 0;
  // Ends the load in progress without a notice; the page shown stays.
  virtual void stop() = 0;

  // The page's title ("" until a page has one).
  virtual std::string title() const = 0;
  // The address of the latest load, as it was asked for (not where
  // redirects led), or of the link last followed.
  virtual std::string location() const = 0;
  // The number of the latest load; each load() or followed link adds one.
  virtual int loadNumber() const = 0;
  // A load is in progress.
  virtual bool loading() const = 0;

  // The page's title is known.
  std::function<void(const std::string& title)> onTitle;
  // The page and its pictures have settled.
  std::function<void()> onComplete;
  // The load failed: transport error, time-out, a size cap, a type other
  // than HTML, a refused address or redirect, too many redirects, or an
  // error status (a 4xx answer with a page shows that page instead).
  std::function<void()> onError;
  // A tap on a link is about to open `url`; returning false cancels it.
  // Asked synchronously, from the touch, and never for the view's own loads.
  std::function<bool(const std::string& url)> onLocationChanging;
};

}  // namespace platform
