#pragma once

#include <functional>
#include <memory>

#include "castle/CastleHost.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/share/ShareSheet.h"
#include "ui/ModalPopup.h"

class Main;
class ED;
class OP;
class Murabito;
class SetteiPop;
class ZukanPop;
class StoryPop;
class AsobuPop;
class ShojiSoubiPop;
class KyokaPop;
class ShopPop;
class HelpPop;
class SoubiPop;

// The castle screen as its own parts (the conversation, the notices, sharing)
// see it: the children it bound, the state of its conversation and its
// strengthening, and the few things only the screen itself does.
class CastleScreen : public CastleHost {
 public:
  virtual Main& game() = 0;
  // The screen as a container, for what the parts put over it.
  virtual platform::Container& screen() = 0;
  // Plays the day-start banner.
  virtual void playBanner() = 0;
  // Whether any popup lies over the castle.
  virtual bool popupOpen() const = 0;
  // The icon advert leaves while a popup is open and comes back after.
  virtual void followPopupsWithIcon(bool popFlg) = 0;
  // One of the screen's controls, unwired with the others in _remove.
  virtual void wire(platform::DisplayObject& element, std::function<void()> action) = 0;
  virtual void unwire(platform::DisplayObject& element) = 0;

  // The share sheet of the latest share, held until the next share or the
  // screen's _remove; null before the first.
  std::unique_ptr<platform::ShareSheet> socialTW;
  // The settings share's picture, made on its first use and kept.
  std::shared_ptr<const platform::Image> SNSBIT;

  // Conversation: 0 idle, 1 the villager has arrived, 2 equipment handed
  // over, 3 the king's line on it, 5 a new hero, 6 the party is full.
  int stat = 0;
  int statCnt = 0;
  int startFlg = 0;
  int startCnt = 0;
  int kyokaChuFlg = 0;
  int kyokaChuCnt = 0;
  // Villager pace for this visit: 0 normal, 1 fast.
  int speedFlg = 0;

  Murabito* murabito = nullptr;
  // The popups, one hidden instance each. Popups of other subsystems are null
  // until their instance is part of the castle's layout.
  SetteiPop* setteiPop = nullptr;
  ZukanPop* zukanPop = nullptr;
  StoryPop* storyPop = nullptr;
  AsobuPop* asobuPop = nullptr;
  ShojiSoubiPop* shojiSoubiPop = nullptr;
  KyokaPop* kyokaPop = nullptr;
  ShopPop* shopPop = nullptr;
  HelpPop* helpPop = nullptr;
  ModalPopup* bokenPop = nullptr;
  SoubiPop* soubiPop = nullptr;
  OP* op = nullptr;
  ED* ed = nullptr;

  platform::Clip* header = nullptr;
  platform::Clip* header_dummy = nullptr;
  platform::Clip* fotter = nullptr;
  platform::Clip* siro_haikei = nullptr;
  platform::Clip* osama = nullptr;
  platform::Clip* daijin = nullptr;
  platform::Clip* msg_mc = nullptr;
  platform::Clip* msg_masta = nullptr;
  platform::Clip* soubi_mc = nullptr;
  platform::DisplayObject* tw_btn = nullptr;
  platform::DisplayObject* target = nullptr;
  platform::DisplayObject* target2 = nullptr;
  platform::Clip* start_pop = nullptr;
  platform::Clip* first_pop = nullptr;
  platform::Clip* review_pop = nullptr;
  platform::Clip* clearPop = nullptr;
  platform::Clip* kyokaOKPop = nullptr;
  platform::Clip* kyokaChu = nullptr;
  platform::DisplayObject* test_btn = nullptr;
  // An ending that has finished is kept until the next tick: it tells the
  // screen from inside its own touch handler.
  std::unique_ptr<platform::DisplayObject> edDone;

 protected:
  ~CastleScreen() = default;
};
