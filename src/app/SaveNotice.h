#pragma once

#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/library/Library.h"
#include "platform/store/SaveHealth.h"

// Tells the player on screen, in a band across the top, that the game cannot
// save and where: once when saving starts failing, again only after saving
// has worked in between (the stores' health decides; the log keeps the
// detail). The band stays a few seconds above the rest of `layer` (the game's
// root), takes no taps, and goes by itself.
class SaveNotice {
 public:
  // How long the band stays: eight seconds at the game's 24 frames.
  static constexpr int kShowTicks = 24 * 8;

  SaveNotice(platform::Container& layer, const platform::Library& library,
             platform::SaveHealth& health);
  ~SaveNotice();
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // Once a tick, after the tick's writes: shows a notice the stores' health
  // has for the player, and takes the band down when its time is up.
  void poll();

  // The band on the screen, or null.
  const platform::Clip* shown() const { return band_; }
  // What the band says.
  static std::string message(const platform::SaveHealth::Notice& notice);

 private:
  void show(const platform::SaveHealth::Notice& notice);
  void hide();

  platform::Container& layer_;
  const platform::Library& library_;
  platform::SaveHealth& health_;
  platform::Clip* band_ = nullptr;
  int ticksLeft_ = 0;
};
