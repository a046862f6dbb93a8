#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"
#include "platform/store/Store.h"

// Main's music and effects: one piece of background music at a time on one
// channel, chosen by its music number, and the short effects every screen
// plays. The save key `soundNg` and the background state set every volume
// through the shared presets.
class MainSound {
 public:
  // One effect: its asset, the preset it is played at and how far into the
  // asset it starts. The preset is read at each play, so an effect is silent
  // whenever the presets are 0 (sound off, app in the background).
  class Effect {
   public:
    Effect(MainSound& owner, std::string asset, const double& preset, double offsetMs);
    void play(std::source_location from = std::source_location::current()) const;
    const std::string& asset() const { return asset_; }

   private:
    MainSound& owner_;
    std::string asset_;
    const double& preset_;
    double offsetMs_;
  };

  MainSound(platform::SoundSystem& sound, platform::Store& so);
  MainSound(const MainSound&) = delete;
  MainSound& operator=(const MainSound&) = delete;

  // Every sound asset Main's sounds use, for loading them at start-up.
  static const std::vector<std::string>& assetNames();
  // The music among them: long, and each needed only when its scene comes.
  static const std::vector<std::string>& musicAssetNames();

  // Switches the background music to number n; the same number again goes on
  // without a restart, 99 restarts the current one, a number without music (0)
  // leaves silence.
  void setMainSound(int n);
  // Sets every preset from `soundNg` and `chudan` (1 while going to the
  // background), flushes the save store and re-volumes the playing music.
  void soundSet(int chudan = 0);
  // Stops the music channel (going to the background); the number is kept
  // so that setMainSound(99) brings the same music back.
  void stopMusic();

  int mainSoundFlg = 0;
  std::shared_ptr<platform::SoundChannel> mainChannel;

  // Volume presets.
  double musicVolume = 0;
  double clickVolume = 0;
  double ngVolume = 0;
  double volume70 = 0;
  double volume100 = 0;

  Effect clickSound;
  Effect ngSound;
  Effect hanasuSound;
  Effect soubiSound;
  Effect paySound;
  Effect rankUpSound;
  Effect kyokaOKSound;
  Effect kougekiSound;
  Effect dameSound;
  Effect gekihaSound;
  Effect delSound;
  Effect iemGetSound;
  Effect ishiGetSound;
  Effect kaihukuSound;
  Effect ekisuSound;
  Effect kekkaItemSound;
  Effect kekkaOKSound;
  // The ending's own sounds.
  Effect e2Sound;
  Effect e3Sound;
  Effect e4Sound;

 private:
  void setPresets(int chudan);

  platform::SoundSystem& sound_;
  platform::Store& so_;
  // Whether the last soundSet was for going to the background.
  bool inBackground_ = false;
};
