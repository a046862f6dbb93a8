#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "promo/AdHost.h"
#include "promo/AdZengamen.h"
#include "ui/HandlerSet.h"

// The full-screen advert's overlay over the first title of a run: a backdrop
// with its close button, a loading sign, and the web view of its holder. It
// waits at most 3 seconds for the page and tells the advert slots whether the
// advert came up, failed, or was closed.
class Zengamen : public AdZengamen::Owner {
 public:
  Zengamen(AdHost& host, const Ad::Env& env, int look);
  ~Zengamen() override;
  Zengamen(const Zengamen&) = delete;
  Zengamen& operator=(const Zengamen&) = delete;

  void _start();
  void _complete() override;
  void _error() override;
  // Closes: parks the overlay, stops the holder and tells the slots with `flg`.
  void call_zengamen_stop(bool flg);
  // Closes at a scene switch, telling nobody.
  void dismiss();

  // 0 not yet shown, 2 shown, 9 failed.
  int stat = 0;
  int timerFlg = 0;
  std::unique_ptr<AdZengamen> adZengamen;
  platform::Clip* clip() { return clip_; }
  bool placed() const;

  static constexpr int kTimeoutMs = 3000;

 private:
  void park();
  void place();
  void disarm();
  void timeUp();

  AdHost& host_;
  platform::Clip* clip_ = nullptr;
  platform::Clip* haikei_ = nullptr;
  platform::DisplayObject* loading_ = nullptr;
  HandlerSet handlers_;
  int timerKey_ = 0;
  // The overlay has been asked to show at least once.
  bool started_ = false;
};
