#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/SaveData.h"
#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"

class Main;
class GameScene;

// What every popup of the castle screen shares: one hidden instance made with
// the screen, `_ini` once from the screen's constructor, `_open` shows it at
// the centre of the stage, `_close` hides it off the stage, `_remove` unwires
// its controls. Its background `haikei` covers the screen, so while it is open
// only its own controls take taps.
class CastlePop : public platform::Clip {
 public:
  // Keeps both references and wires the popup's own controls.
  virtual void _ini(Main& main, GameScene& gameScene);
  // Fills and shows the popup; popups that take a page or a rank open with
  // their first one.
  virtual void _open() { showAtCentre(); }
  virtual void _close();
  virtual void _remove();
  bool isOpen() const { return visible; }

 protected:
  // Shows the popup at (320, 480) and starts the minister talking, if it has one.
  void showAtCentre();
  // Acts when the finger is lifted on the element; the key is kept for _remove.
  void wire(platform::DisplayObject& element, std::function<void()> action);
  // A required child by dotted path; a broken layout stops start-up naming it.
  template <typename T = platform::DisplayObject>
  T* need(const std::string& path) const {
    return platform::requireChild<T>(*this, path);
  }
  template <typename T = platform::DisplayObject>
  T* needIn(const platform::Container& from, const std::string& path) const {
    return platform::requireChild<T>(from, path);
  }
  // Fills an equipment box (`icon`, `rank_txt`, `hp_txt`, `name_txt` when
  // present) with one owned piece; rank and strength are bare numbers, their
  // labels are part of the layout.
  // Shows the castle's header copy over the popup with fresh counters, its
  // stones shown or hidden; and hides it again.
  void showHeaderCopy(bool withStones) const;
  void hideHeaderCopy() const;
  void fillSoubiBox(platform::Container& box, const SaveData::ShojiSoubi& piece) const;
  std::string soubiName(int soubiNo) const;
  int soubiHP(const SaveData::ShojiSoubi& piece) const;

  Main* main = nullptr;
  GameScene* gameScene = nullptr;
  platform::Clip* daijin = nullptr;

 private:
  std::vector<std::pair<platform::DisplayObject*, int>> keys_;
};
