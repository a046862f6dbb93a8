#pragma once

#include "platform/display/DisplayObject.h"
#include "state/CastleRules.h"
#include "state/GameState.h"

class Murabito;

// What a castle popup may ask of the castle screen: the header and its copy
// above the popups, the backdrop, and the popups and shows the screen holds
// (the story, the opening, the strengthening, a share, the waiting villager).
// A popup changes the game only through rules() and repaints from state().
class CastleHost {
 public:
  virtual CastleRules& rules() = 0;
  virtual const GameState& state() const = 0;

  // The header with every counter from the state.
  virtual void repaintHeader() = 0;
  // The header's copy over the open popup, fresh, its stones shown or hidden.
  virtual void showHeaderCopy(bool withStones) = 0;
  virtual void hideHeaderCopy() = 0;
  // The villager pace, 0 normal or 1 fast, and its header button.
  virtual void showSpeed(int speedFlg) = 0;
  // Backdrop look `look`, 1 to 10, with that look's buttons.
  virtual void setBackdrop(int look) = 0;

  // The story of castle rank `shiroRank` over the popups.
  virtual void openStory(int shiroRank) = 0;
  // The opening, played again over the castle.
  virtual void playOpening() = 0;
  // Whether the strengthening-complete notice is up.
  virtual bool strengthenedNoticeUp() const = 0;
  // Whether a strengthening is under way.
  virtual bool strengthening() const = 0;
  // Starts the construction over the castle for the rank just paid: the gold
  // shows at once, the new rank when the construction reaches it.
  virtual void startStrengthening() = 0;
  // The strengthening-complete notice's button, and what it does.
  virtual platform::DisplayObject& strengthenedNoticeOk() = 0;
  virtual void closeStrengthenedNotice() = 0;
  // Shares the game's fixed line.
  virtual void shareGame() = 0;

  // The villager waiting at the king.
  virtual const Murabito& waitingVillager() const = 0;
  // Hands owned entry `listNo` to the waiting villager.
  virtual void handOver(int listNo) = 0;

 protected:
  ~CastleHost() = default;
};
