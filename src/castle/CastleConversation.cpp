/*
 * Runs the talk at the king as a state machine on the scene's `stat` and `statCnt`. The scene adds
 * one to `statCnt` before each call of step(), and step() starts a state's line when the count
 * reaches that state's delay. tap() and handOver() move to another state and set the count back to
 * 0, so the next line waits its own delay. The villager has a separate `stat`, which decides in
 * state 5 whether it moves or the line is shown.
 */
#include "castle/CastleConversation.h"

#include "app/Main.h"
#include "castle/CastleScreen.h"
#include "castle/Murabito.h"
#include "castle/SoubiPop.h"
#include "platform/display/Msg.h"
#include "ui/Binding.h"
#include "ui/PicHolder.h"

namespace {

// Both delays are compared for equality with `statCnt`, so a line starts once per state. A state
// entered without setting the count back could miss its line.
constexpr int kMsgDelay = 10;
constexpr int kPartyFullDelay = 36;

}  // namespace

void CastleConversation::talk() {
  scene_.game().sound().hanasuSound.play();
}

std::string CastleConversation::villagerName(platform::Msg name) const {
  return name.arg(scene_.game().tables().murabitoLetter2(scene_.murabito->murabitoNo));
}

void CastleConversation::showTemplate(int look, const std::string& a, const std::string& b) {
  auto& s = scene_;
  // The layout's fields `txt1`, `txt2` and so on hold the wording and its markup; a missing one
  // gives an empty message.
  const auto* tpl = s.msg_masta->childAs<platform::TextField>("txt" + std::to_string(look));
  // Translated first, then filled, so the names land where each language puts them.
  const std::string html =
      platform::Msg(tpl ? tpl->htmlText() : std::string()).arg("AAAAAA", a).arg("BBBBBB", b);
  bind::need<platform::TextField>(*s.msg_mc, "msg_txt")->setHtmlText(html);
  s.msg_mc->visible = true;
}

void CastleConversation::step() {
  auto& s = scene_;
  auto& murabito = *s.murabito;
  switch (s.stat) {
    case 0:
      // Tested on count 36 alone. The count is not set back for state 6, since that state reads
      // none.
      if (s.statCnt == kPartyFullDelay && s.state().yushaNum() >= Limits::yushaMax) {
        talk();
        showTemplate(6);
        s.daijin->gotoAndPlay(1);
        s.stat = 6;
      }
      murabito.play_loop();
      break;
    case 1:
      if (s.statCnt == kMsgDelay) {
        talk();
        showTemplate(1, villagerName(platform::Msg("村人{1}")));
        s.osama->gotoAndPlay(1);
      }
      break;
    case 2:
      if (s.statCnt == kMsgDelay) {
        talk();
        showTemplate(2, s.game().tables().soubiName(murabito.soubiNo),
                     villagerName(platform::Msg("村人{1}")));
        s.soubi_mc->visible = true;
      }
      break;
    case 3:
      if (s.statCnt == kMsgDelay) {
        talk();
        bind::need<platform::TextField>(*s.msg_mc, "msg_txt")
            ->setHtmlText(s.game().tables().soubiMsg(murabito.soubiNo));
        s.msg_mc->visible = true;
        s.osama->gotoAndPlay(1);
      }
      break;
    case 5:
      // The scene's villagerEquipped() restarts the count, so the new hero's line comes ten ticks
      // after that call.
      if (murabito.stat == 3) {
        murabito.play_loop();
      } else if (murabito.stat == 4 && s.statCnt == kMsgDelay) {
        talk();
        showTemplate(5, villagerName(platform::Msg("村人{1}")),
                     villagerName(platform::Msg("勇者{1}")));
        s.daijin->gotoAndPlay(1);
      }
      break;
    case 6:
      murabito.play_loop();
      break;
    default:
      break;
  }
}

void CastleConversation::tap() {
  auto& s = scene_;
  s.game().sound().clickSound.play();
  switch (s.stat) {
    case 1:
      // The state stays 1 until handOver() succeeds, so closing the popup without a choice leaves
      // the villager waiting.
      s.soubiPop->_open(1);
      break;
    case 2:
      s.stat = 3;
      s.statCnt = 0;
      s.msg_mc->visible = false;
      break;
    case 3:
      s.stat = 5;
      s.statCnt = 0;
      s.msg_mc->visible = false;
      s.murabito->stat = 3;
      s.murabito->statCnt = 0;
      s.soubi_mc->visible = false;
      s.osama->gotoAndStop(1);
      break;
    case 5:
      // Back at count 0, the party is tested again 36 ticks later; a hero who filled it leads to
      // state 6.
      s.stat = 0;
      s.statCnt = 0;
      s.msg_mc->visible = false;
      s.murabito->stat = 5;
      s.murabito->statCnt = 0;
      s.soubi_mc->visible = false;
      s.daijin->gotoAndStop(1);
      break;
    case 6:
      if (s.bokenPop) s.bokenPop->_open();
      break;
    default:
      break;
  }
  // A popup opened from the message box takes the icon away at once.
  if (s.popupOpen()) s.followPopupsWithIcon(true);
}

void CastleConversation::handOver(int listNo) {
  auto& s = scene_;
  auto& murabito = *s.murabito;
  const auto made = s.rules().makeHero(listNo, {murabito.murabitoNo, murabito.murabitoLv});
  // Nothing on the screen has changed yet, so a refused entry leaves the villager and the message
  // as they were.
  if (!made) return;
  s.stat = 2;
  s.statCnt = 0;
  s.msg_mc->visible = false;
  s.osama->gotoAndStop(1);
  // Kept on the villager because step() reads the number again for the lines of states 2 and 3.
  murabito.soubiNo = made.piece.soubiNo;
  murabito.soubiRank = made.piece.soubiRank;
  bind::need<PicHolder>(*s.soubi_mc, "holder")
      ->bitmap->setImage(s.game().pictures().getSoubiBitMapDataIcon(made.piece.soubiNo));
}
