#pragma once

#include <string>
#include <vector>

#include "castle/CastlePop.h"

// The settings: sound on or off, villager and expedition speed, whether the
// expedition's floor column follows the heroes, the language (every text
// follows at once), each a pair of option buttons with a check mark on the
// one in force and written at once; the review page and sharing.
class SetteiPop : public CastlePop {
 public:
  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  // Shows the popup with the marks of the stored settings, and sets the
  // castle's villager speed back to the stored one.
  void _open() override;
  void _sound1() { choose(GameState::Setting::kSoundOff, 0); }
  void _sound2() { choose(GameState::Setting::kSoundOff, 1); }
  void _soubi_sokudo1() { choose(GameState::Setting::kFastEquip, 0); }
  void _soubi_sokudo2() { choose(GameState::Setting::kFastEquip, 1); }
  void _boken_sokudo1() { choose(GameState::Setting::kFastExpedition, 0); }
  void _boken_sokudo2() { choose(GameState::Setting::kFastExpedition, 1); }
  void _tuibi1() { choose(GameState::Setting::kNoFollow, 0); }
  void _tuibi2() { choose(GameState::Setting::kNoFollow, 1); }
  void _lang1() { choose(GameState::Setting::kLanguage, GameState::kJapanese); }
  void _lang2() { choose(GameState::Setting::kLanguage, GameState::kEnglish); }
  void _review_btn();
  void _tw_btn();

 private:
  void choose(GameState::Setting which, int value);
  // Marks the first button of the pair when `first`, else the second.
  void mark(const std::string& pair, bool first);
};
