/*
 * Plays one piece of background music and a set of short effects at volumes held in shared preset
 * fields. setPresets derives every preset from the save store and the background flag. An effect
 * refers to its preset, so a change reaches its next play by itself, while music already playing
 * has to be re-volumed through its channel, which soundSet does.
 */
#include "app/MainSound.h"
#include "state/SaveKeys.h"

#include <utility>

namespace {

constexpr double kMusicStartMs = 30;
// A finite play count handed to the sound system, large enough that the music keeps repeating.
constexpr int kContinuous = 30000;
constexpr int kRestart = 99;

struct Music {
  int number;
  const char* asset;
  double volume;
  int plays;
};

constexpr Music kMusic[] = {
    {1, "Main1Sound", 0.6, kContinuous},
    {2, "Main2Sound", 0.6, 1},
    {3, "Main3Sound", 0.6, kContinuous},
    {5, "Main5Sound", 1, 1},
    {6, "Main6Sound", 1, kContinuous},
    {7, "Main7Sound", 0.6, 1},
    {8, "Main8Sound", 1, 1},
    {11, "GSound1", 0.5, kContinuous},
    {12, "GSound2", 0.5, kContinuous},
    {13, "GSound3", 0.5, kContinuous},
    {14, "GSound4", 0.5, kContinuous},
    {15, "GSound5", 0.7, kContinuous},
    {16, "GSound6", 0.5, kContinuous},
    {17, "GSound7", 0.5, kContinuous},
    {18, "GSound8", 0.5, kContinuous},
    {19, "GSound9", 0.5, kContinuous},
    {20, "GSound10", 0.5, kContinuous},
};

// Returns a pointer into the static table, so it stays valid; a number without an entry, such as 0
// or 4, gives null.
const Music* findMusic(int number) {
  for (const Music& m : kMusic) {
    if (m.number == number) return &m;
  }
  return nullptr;
}

}  // namespace

// The preset is kept by reference: pass a field that lives as long as the effect, never a
// temporary.
MainSound::Effect::Effect(MainSound& owner, std::string asset, const double& preset,
                          double offsetMs)
    : owner_(owner), asset_(std::move(asset)), preset_(preset), offsetMs_(offsetMs) {}

void MainSound::Effect::play(std::source_location from) const {
  owner_.sound_.play(asset_, offsetMs_, 1, preset_, from);
}

// The presets are declared before the effects that refer to them. sound_ and so_ are initialised
// last, so setPresets, which reads so_, has to wait for the constructor body.
MainSound::MainSound(platform::SoundSystem& sound, platform::Store& so)
    : clickSound(*this, "ClickSound", clickVolume, 0),
      ngSound(*this, "NGSound", ngVolume, 0),
      hanasuSound(*this, "HanasuSound", volume100, 0),
      soubiSound(*this, "SoubiSound", volume100, 0),
      paySound(*this, "PaySound", volume100, 0),
      rankUpSound(*this, "RankUpSound", volume70, 0),
      kyokaOKSound(*this, "KyokaOKSound", volume100, 0),
      kougekiSound(*this, "KougekiSound", volume100, 0),
      dameSound(*this, "DameSound", volume100, 0),
      gekihaSound(*this, "GekihaSound", volume100, 100),
      delSound(*this, "DelSound", volume70, 100),
      iemGetSound(*this, "IemGetSound", volume100, 0),
      ishiGetSound(*this, "IshiGetSound", volume100, 0),
      kaihukuSound(*this, "KaihukuSound", volume100, 0),
      ekisuSound(*this, "EkisuSound", volume100, 0),
      kekkaItemSound(*this, "KekkaItemSound", volume100, 30),
      kekkaOKSound(*this, "KekkaOKSound", volume100, 30),
      e2Sound(*this, "E2", volume100, 0),
      e3Sound(*this, "E3", volume100, 0),
      e4Sound(*this, "E4", volume100, 0),
      sound_(sound),
      so_(so) {
  // Ready to play before Main's first soundSet; only soundSet flushes.
  setPresets(0);
}

// The effect names are listed by hand, so a new effect needs its asset added here too; music comes
// from kMusic by itself.
const std::vector<std::string>& MainSound::assetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {
        "ClickSound",     "NGSound",      "HanasuSound",  "SoubiSound",   "PaySound",
        "RankUpSound",    "KyokaOKSound", "KougekiSound", "DameSound",    "GekihaSound",
        "DelSound",       "IemGetSound",  "IshiGetSound", "KaihukuSound", "EkisuSound",
        "KekkaItemSound", "KekkaOKSound", "E2",           "E3",           "E4"};
    for (const std::string& m : musicAssetNames()) out.push_back(m);
    return out;
  }();
  return names;
}

const std::vector<std::string>& MainSound::musicAssetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Music& m : kMusic) out.emplace_back(m.asset);
    return out;
  }();
  return names;
}

void MainSound::setMainSound(int n) {
  if (n == mainSoundFlg) return;
  // 99 is not stored: with number 3 current, a call with 99 leaves 3 in place and starts
  // Main3Sound afresh. After stopMusic, repeating the current number returns above without a
  // sound, so only 99 revives it.
  if (n != kRestart) mainSoundFlg = n;
  // Stopped before the lookup, so that a number without music ends the old piece as well.
  stopMusic();
  const Music* music = findMusic(mainSoundFlg);
  if (music == nullptr) return;
  // With the sound off, or in the background, the music runs at the preset
  // soundSet left (0), so it changes silently.
  if (so_.getInt(SaveKeys::soundNg) == 0 && !inBackground_) musicVolume = music->volume;
  mainChannel = sound_.play(music->asset, kMusicStartMs, music->plays, musicVolume);
}

void MainSound::soundSet(int chudan) {
  setPresets(chudan);
  // No channel exists after stopMusic or before the first music.
  if (mainChannel) mainChannel->setVolume(musicVolume);
}

void MainSound::stopMusic() {
  if (!mainChannel) return;
  mainChannel->stop();
  mainChannel.reset();
}

void MainSound::setPresets(int chudan) {
  inBackground_ = chudan != 0;
  // Either condition alone mutes everything, the music and the effects alike.
  const bool on = so_.getInt(SaveKeys::soundNg) == 0 && chudan == 0;
  musicVolume = on ? 0.5 : 0;
  clickVolume = on ? 0.8 : 0;
  ngVolume = on ? 0.7 : 0;
  volume70 = on ? 0.7 : 0;
  volume100 = on ? 1 : 0;
}
