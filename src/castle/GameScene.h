#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "castle/CastleConversation.h"
#include "castle/CastleNotices.h"
#include "castle/CastleScreen.h"
#include "castle/CastleShare.h"
#include "castle/Murabito.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"
#include "state/CastleRules.h"
#include "ui/Binding.h"
#include "ui/HandlerSet.h"
#include "ui/ModalPopup.h"

class CastlePop;
namespace platform {
class Library;
}

// The castle screen, the home scene: the counters, the king and the minister,
// the conversation that makes the waiting villager a hero, and every popup of
// the castle. This class binds the layout and runs the screen's lifecycle and
// tick; the conversation, the one-off notices and sharing are parts of their
// own, which see it as a CastleScreen. The popups see it only as a
// CastleHost, the villager as its Owner.
class GameScene : public Scene, public CastleScreen, public Murabito::Owner {
 public:
  using LvRange = CastleRules::LvRange;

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

  // Draws the next villager's look.
  int getMurabitoNo() const;
  static LvRange getMurabitoLvFT(int shiroRank) { return CastleRules::villagerLevels(shiroRank); }
  int getSoubiShojiNum() const;
  // Makes the waiting villager a hero with owned entry `listNo`.
  void soubiOK(int listNo) { conversation_.handOver(listNo); }
  // Fills the strengthening-complete popup for the current castle rank.
  void kyoka_op_pop_set() { notices_.fillStrengthened(); }
  // Hides the strengthening-complete popup.
  void _kyoka_pop_ok() { notices_.closeStrengthened(); }
  // Repaints the header: a reward was paid while the castle was up.
  void stateChanged() override;
  // Fills both copies of the header from the game state.
  void showHeader();
  // Party counter at look yushaNum + 1.
  void showBokenNum();
  // The ending calls this when it has finished.
  void ed_remove() { notices_.endingDone(); }
  // Shares the conversation's line with the picture of whoever speaks it.
  void _tw_btn() { share_.shareLine(); }
  // Shares the game's fixed line (the settings' share button).
  void _tw_btn2() { share_.shareGame(); }

  // CastleHost
  CastleRules& rules() override { return rules_; }
  const GameState& state() const override;
  void repaintHeader() override { showHeader(); }
  void showHeaderCopy(bool withStones) override;
  void hideHeaderCopy() override;
  void showSpeed(int flg) override;
  // Shows backdrop look `look` and wires that look's buttons.
  void setBackdrop(int look) override;
  void openStory(int shiroRank) override;
  void playOpening() override;
  bool strengthenedNoticeUp() const override;
  bool strengthening() const override { return kyokaChuFlg != 0; }
  void startStrengthening() override { notices_.startStrengthening(); }
  platform::DisplayObject& strengthenedNoticeOk() override;
  void closeStrengthenedNotice() override { _kyoka_pop_ok(); }
  void shareGame() override { _tw_btn2(); }
  const Murabito& waitingVillager() const override { return *murabito; }
  void handOver(int listNo) override { soubiOK(listNo); }

  // Murabito::Owner
  const platform::DisplayObject& entryMarker() const override { return *target2; }
  const platform::DisplayObject& kingMarker() const override { return *target; }
  bool fastPace() const override { return speedFlg == 1; }
  void villagerAtKing() override;
  void villagerEquipped() override;
  int nextVillagerNo() override { return getMurabitoNo(); }

  // CastleScreen
  Main& game() override { return main; }
  platform::Container& screen() override { return *this; }
  void playBanner() override;
  bool popupOpen() const override;
  void followPopupsWithIcon(bool popFlg) override;
  void wire(platform::DisplayObject& element, std::function<void()> action) override;
  void unwire(platform::DisplayObject& element) override;

 private:
  template <typename T = platform::DisplayObject>
  T* need(const std::string& path) const {
    return bind::need<T>(*this, path, layoutSource_);
  }
  // The symbol the screen's children came from, for messages.
  platform::SymbolSource layoutSource_;
  std::vector<ModalPopup*> popups() const;
  // Gives each popup of the layer the game and the castle: the castle's own
  // through _ini, those of other folders through attach.
  void attachPopups(platform::Container& layer);
  void fitToDisplay();
  void clamp();
  void fillHeader(platform::Clip& h);
  void fillBanner();

  void wire(platform::DisplayObject& element, void (GameScene::*handler)());
  platform::Clip* backdropLook() const;
  void wireBackdrop();
  void unwireBackdrop();
  // Puts the icon advert at the shown look's marker with the address for
  // the castle rank; `load` also loads it when its page is missing or old.
  void placeIconAd(bool load);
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

  CastleRules rules_;
  CastleConversation conversation_{*this};
  CastleNotices notices_{*this};
  CastleShare share_{*this};
  bool asobuHidden_ = false;
  // The per-tick loop, from _start to _remove.
  HandlerSet loop_;
  // The screen's own controls; popups wire theirs.
  HandlerSet controls_;
};
