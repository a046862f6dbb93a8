#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Scene.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"
#include "platform/share/ShareSheet.h"
#include "ui/HandlerSet.h"
#include "ui/ModalPopup.h"

class ED;
class OP;
class CastlePop;
class KyokaPop;
class SetteiPop;
class StoryPop;
class ZukanPop;
class ShopPop;
class HelpPop;
class AsobuPop;
class Murabito;
class SoubiPop;
class ShojiSoubiPop;
namespace platform {
class Library;
}

// The castle screen, the home scene: the counters, the king and the minister,
// the conversation that makes the waiting villager a hero, and every popup of
// the castle.
class GameScene : public Scene {
 public:
  // A villager level range.
  struct LvRange {
    int from = 1;
    int to = 1;
  };

  // Makes the library build the castle's classes behind their symbols, and
  // declares the children the castle binds, so that the library checks them
  // at start-up.
  static void registerClasses(platform::Library& library);
  // The children of the GameScene symbol that the screen binds.
  static std::vector<platform::RequiredChild> requiredChildren();

  GameScene(int sceneNo, Main& main);
  ~GameScene() override;
  int kind() const override { return kGame; }
  void _start() override;
  void _remove() override;
  void play_loop();

  int getMurabitoNo() const;
  static LvRange getMurabitoLvFT(int shiroRank);
  int getSoubiShojiNum() const;
  // Makes the waiting villager a hero with owned entry `listNo`.
  void soubiOK(int listNo);
  // Fills the strengthening-complete popup for the current castle rank.
  void kyoka_op_pop_set();
  // Hides the strengthening-complete popup.
  void _kyoka_pop_ok();
  // Shows backdrop look `look` and wires that look's buttons.
  void setBackdrop(int look);
  // Shows the bronze-stone count anew (the review reward arrives from outside).
  void stateChanged() override;
  // Fills both copies of the header from the save store.
  void showHeader();
  // Party counter at look yushaNum + 1.
  void showBokenNum();
  // The ending calls this when it has finished.
  void ed_remove();
  // Shares the conversation's line with the picture of whoever speaks it.
  void _tw_btn();
  // Shares the game's fixed line (the settings' share button).
  void _tw_btn2();
  // Drops the previous share sheet and makes a new one.
  void replaceSocailUI();
  // A sheet's outcome: nothing follows from it.
  void onConmpleteTW(bool shared);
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

 private:
  template <typename T = platform::DisplayObject>
  T* need(const std::string& path) const;
  template <typename T = platform::DisplayObject>
  T* needIn(const platform::Container& from, const std::string& path) const;
  // The symbol the screen's children came from, for messages.
  platform::SymbolSource layoutSource_;
  std::vector<ModalPopup*> popups() const;
  bool popupOpen() const;
  void fitToDisplay();
  void clamp();
  void fillHeader(platform::Clip& h);
  void fillBanner();
  void playBanner();
  void conversation();
  void talk();
  void showTemplate(int look, const std::string& a = {}, const std::string& b = {});
  std::string villagerName(const char* prefix) const;

  void wire(platform::DisplayObject& element, void (GameScene::*handler)());
  platform::Clip* backdropLook() const;
  void wireBackdrop();
  void unwireBackdrop();
  // Puts the icon advert at the shown look's marker with the address for
  // the castle rank; `load` also loads it when its page is missing or old.
  void placeIconAd(bool load);
  void followPopupsWithIcon(bool popFlg);
  // A footer or backdrop button: click and open, or the NG sound while that
  // popup is not part of the castle yet.
  void openPop(ModalPopup* pop);

  void _speed_btn();
  void _zukan_btn();
  void _settei_btn();
  void _shoji_soubi_btn();
  void _kyoka_btn();
  void _boken_btn();
  void _help_btn();
  void _shop_btn();
  void _asobu_btn();
  void _msg_mc();
  void _test_btn();
  void _first_pop_ok();
  void _review_pop_ok();
  void _review_pop_ng();
  void _clear_pop_ok();
  void showFirstPop();
  void showReviewPop();
  void showClearPop(int look);
  // The picture shared with the line of the current conversation state; null
  // in a state that shows no line.
  std::shared_ptr<const platform::Image> sharePicture() const;
  // Fills and launches a new sheet with the text, the app's page and the
  // picture (made only once the sheet exists); a failed step ends it.
  void shareOnSheet(const std::string& text,
                    const std::function<std::shared_ptr<const platform::Image>()>& picture);

  bool asobuHidden_ = false;
  // The per-tick loop, from _start to _remove.
  HandlerSet loop_;
  // The screen's own controls; popups wire theirs.
  HandlerSet controls_;
  // An ending that has finished is kept until the next tick: it tells the
  // screen from inside its own touch handler.
  std::unique_ptr<platform::DisplayObject> edDone_;
};
