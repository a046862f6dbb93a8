/*
 * Sells equipment designs and lets the player unlock them and rank them up. _soubi_open() draws a
 * page of slots from the design state; a tap goes through _btn() to the detail panel for an
 * unlocked design or to the unlock panel for one that is merely available. The panels' buttons act
 * on selectSoubiNo through the castle's rules, which decide whether the action succeeds, and the
 * views are then redrawn from the changed state. ready() must bind the children before _ini()
 * wires them.
 */
#include "castle/ShopPop.h"

#include <algorithm>

#include "app/Main.h"
#include "platform/display/Msg.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

namespace {

std::string gold(int n) {
  return std::to_string(n) + " G";
}

std::string stones(int n) {
  return platform::Msg("{1} コ").arg(n);
}

}  // namespace

std::vector<platform::RequiredChild> ShopPop::requiredChildren() const {
  using platform::Clip;
  using platform::Container;
  using platform::RequiredChild;
  using platform::TextField;
  std::vector<RequiredChild> r = {
      RequiredChild::of("mae"),
      RequiredChild::of("tugi"),
      RequiredChild::of("motenai"),
      RequiredChild::of("close_btn"),
      RequiredChild::of<TextField>("page_txt"),
      RequiredChild::of<TextField>("num_txt"),
      RequiredChild::of<Clip>("shosai.ok_btn.coin_mc"),
      RequiredChild::of<Clip>("shosai.rankup_ng"),
      RequiredChild::of("shosai.ok_btn2"),
      RequiredChild::of("shosai.fusoku_mc"),
      RequiredChild::of<TextField>("shosai.motteru_txt"),
      RequiredChild::of<TextField>("shosai.hp_next_txt"),
      RequiredChild::of("kaiho.sekkei_nashi"),
      RequiredChild::of<Container>("rankup._in_mae"),
      RequiredChild::of<Container>("rankup._in_ima"),
      RequiredChild::of<TextField>("rankup.money_name_mae"),
      RequiredChild::of<TextField>("rankup.money_name_ima"),
  };
  // Adds the three stone pictures and their texts under a path prefix, for example
  // "btn1.kaiho_mc.ishi2". The marks are asked for just in the panels that showCosts() fills; the
  // slot covers have none.
  auto stones = [&r](const std::string& at, bool marks) {
    for (int k = 1; k <= 3; ++k) {
      const std::string ks = std::to_string(k);
      r.push_back(RequiredChild::of<Clip>(at + "ishi" + ks));
      r.push_back(RequiredChild::of<TextField>(at + "ishi_txt" + ks));
      if (marks) r.push_back(RequiredChild::of<Clip>(at + "mark" + ks));
    }
  };
  for (int i = 1; i <= kSlots; ++i) {
    const std::string slot = "btn" + std::to_string(i) + ".";
    r.push_back(RequiredChild::of<Container>(slot + "soubi_box"));
    r.push_back(RequiredChild::of<TextField>(slot + "money_txt"));
    r.push_back(RequiredChild::of<Container>(slot + "kaiho_mc"));
    r.push_back(RequiredChild::of(slot + "lock_mc"));
    stones(slot + "kaiho_mc.", false);
  }
  for (const std::string panel : {"shosai", "kaiho", "kaiho_ok", "rankup"}) {
    r.push_back(RequiredChild::of<Container>(panel));
    r.push_back(RequiredChild::of(panel + ".close_btn"));
  }
  for (const std::string panel : {"shosai", "kaiho", "kaiho_ok"}) {
    r.push_back(RequiredChild::of<Container>(panel + ".soubi_box"));
  }
  for (const std::string panel : {"shosai", "kaiho"}) {
    r.push_back(RequiredChild::of(panel + ".ok_btn"));
    r.push_back(RequiredChild::of<TextField>(panel + ".name_txt"));
    stones(panel + ".", true);
  }
  r.push_back(RequiredChild::of<TextField>("shosai.money_txt"));
  r.push_back(RequiredChild::of<TextField>("kaiho_ok.money_txt"));
  return r;
}

void ShopPop::ready() {
  // Slots count from 1 to match the child names, which leaves btn_[0] null.
  for (int i = 1; i <= kSlots; ++i)
    btn_[i] = bind::need<platform::Container>(*this, "btn" + std::to_string(i));
  mae_ = bind::need(*this, "mae");
  tugi_ = bind::need(*this, "tugi");
  motenai_ = bind::need(*this, "motenai");
  shosai = bind::need<platform::Container>(*this, "shosai");
  kaiho = bind::need<platform::Container>(*this, "kaiho");
  kaiho_ok = bind::need<platform::Container>(*this, "kaiho_ok");
  rankup = bind::need<platform::Container>(*this, "rankup");
  coin_mc = bind::need<platform::Clip>(*this, "shosai.ok_btn.coin_mc");
  rankup_ng_ = bind::need<platform::Clip>(*this, "shosai.rankup_ng");
  StagePlacement::park(*this);
}

void ShopPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  wire(*mae_, [this] { _mae(); });
  wire(*tugi_, [this] { _tugi(); });
  // The slot number is captured by value, because the handler runs long after the loop variable is
  // gone.
  for (int i = 1; i <= kSlots; ++i) wire(*btn_[i], [this, i] { _btn(i); });
  wire(*bind::need(*shosai, "close_btn"), [this] { _shosai_close(); });
  wire(*bind::need(*shosai, "ok_btn"), [this] { _shosai_ok(); });
  wire(*bind::need(*shosai, "ok_btn2"), [this] { _shosai_ok2(); });
  wire(*bind::need(*kaiho, "close_btn"), [this] { _kaiho_close(); });
  wire(*bind::need(*kaiho, "ok_btn"), [this] { _kaiho_ok(); });
  wire(*bind::need(*kaiho_ok, "close_btn"), [this] { _kaiho_ok_close(); });
  wire(*bind::need(*rankup, "close_btn"), [this] { _rankup_close(); });

  // Every stone picture shows its kind once and for all.
  auto stonesOf = [this](platform::Container& in) {
    for (int k = 1; k <= 3; ++k) {
      bind::need<platform::Clip>(in, "ishi" + std::to_string(k))->gotoAndStop(k);
    }
  };
  for (int i = 1; i <= kSlots; ++i)
    stonesOf(*bind::need<platform::Container>(*btn_[i], "kaiho_mc"));
  stonesOf(*shosai);
  stonesOf(*kaiho);
}

// ---- reading the tables and the state ------------------------------------------

bool ShopPop::unlocked(int n) const {
  return castle->state().designUnlocked(n);
}

int ShopPop::rank(int n) const {
  return castle->state().designRank(n);
}

int ShopPop::price(int n, int r) const {
  return main->tables().soubiMoney(n, r);
}

int ShopPop::strength(int n, int r) const {
  return main->tables().soubiHP(n, r);
}

int ShopPop::stoneCost(int n, int r, int k) const {
  return main->tables().soubiIshi(n, r, k);
}

// ---- filling --------------------------------------------------------------------

void ShopPop::showBox(platform::Container& box, int n, int r) const {
  fillSoubiBox(box, {n, r});
}

void ShopPop::showCosts(platform::Container& panel, int n, int r) const {
  for (int k = 1; k <= 3; ++k) {
    const std::string ks = std::to_string(k);
    const int cost = stoneCost(n, r, k);
    bind::setText(panel, "ishi_txt" + ks, stones(cost));
    // Frame 2 flags a shortage and frame 1 means enough. Holding exactly the cost is enough: cost
    // 5 with 5 stones gives frame 1.
    bind::need<platform::Clip>(panel, "mark" + ks)
        ->gotoAndStop(cost > castle->state().stones(k) ? 2 : 1);
  }
}

void ShopPop::showOwnedCount() {
  const int owned = castle->state().ownedCount();
  // The notice shows once the list is at its limit, when there is no room for another piece.
  motenai_->visible = owned >= Limits::shojiSoubiMax;
  bind::need<platform::TextField>(*this, "num_txt")
      ->setText(std::to_string(owned) + "/" + std::to_string(Limits::shojiSoubiMax));
}

void ShopPop::_open() {
  showAtCentre();
  showHeaderCopy(true);
  // Closing the shop leaves its panels as they were, so they are hidden here to start again from
  // the bare list.
  for (auto* p : {kaiho_ok, kaiho, shosai, rankup}) p->visible = false;
  _soubi_open(1);
}

void ShopPop::_close() {
  CastlePop::_close();
  hideHeaderCopy();
}

void ShopPop::_soubi_open(int p) {
  // Out-of-range pages are pulled to the nearest end: 0 becomes 1 and 9 becomes 5. The design
  // numbers below therefore stay within 1 to 30.
  page = std::clamp(p, 1, kPages);
  mae_->visible = page > 1;
  tugi_->visible = page < kPages;
  bind::need<platform::TextField>(*this, "page_txt")
      ->setText(std::to_string(page) + " / " + std::to_string(kPages));
  for (int i = 1; i <= kSlots; ++i) {
    // Designs run on from page to page: slot 2 of page 3 is (3 - 1) * 6 + 2 = 14.
    const int n = (page - 1) * kSlots + i;
    const int r = rank(n);
    auto& slot = *btn_[i];
    auto& box = *bind::need<platform::Container>(slot, "soubi_box");
    auto& money = *bind::need<platform::TextField>(slot, "money_txt");
    auto& cover = *bind::need<platform::Container>(slot, "kaiho_mc");
    auto& lock = *bind::need(slot, "lock_mc");
    const bool sells = unlocked(n);
    // A slot is in one of three states. Unlocked shows box and price, available but not unlocked
    // shows box and stone cover, and anything else shows the lock. An unlocked design counts as
    // open even if available() would say no.
    const bool open = sells || castle->rules().available(n);
    box.visible = open;
    if (open) showBox(box, n, r);
    money.visible = sells;
    money.setText(gold(price(n, r)));
    cover.visible = !sells && open;
    lock.visible = !open;
    for (int k = 1; k <= 3; ++k) {
      // The stone cost stored under rank 0 is the price of unlocking; costs under higher ranks are
      // for ranking up to that rank.
      bind::setText(cover, "ishi_txt" + std::to_string(k), stones(stoneCost(n, 0, k)));
    }
  }
  showOwnedCount();
}

void ShopPop::_btn(int slot) {
  selectSoubiNo = (page - 1) * kSlots + slot;
  // A locked slot is silent and opens nothing, though selectSoubiNo has already moved to it.
  if (!castle->rules().available(selectSoubiNo) && !unlocked(selectSoubiNo)) return;
  main->sound().clickSound.play();
  if (unlocked(selectSoubiNo)) {
    soubiShosai_open(selectSoubiNo);
  } else {
    soubiKaiho_open(selectSoubiNo);
  }
}

void ShopPop::soubiShosai_open(int n) {
  selectSoubiNo = n;
  // Everything in the panel is worked out afresh from the state, so buying and ranking up call
  // this method again to refresh an open panel.
  const int r = rank(n);
  bind::setText(*shosai, "name_txt", main->tables().soubiName(n));
  showBox(*bind::need<platform::Container>(*shosai, "soubi_box"), n, r);
  bind::setText(*shosai, "money_txt", gold(price(n, r)));
  shosai->visible = true;

  // Counts pieces of this design at whatever rank they were bought. The whole list is scanned, and
  // empty entries drop out because their soubiNo is 0, which no design uses.
  int mine = 0;
  for (int e = 1; e <= Limits::shojiSoubiMax; ++e) {
    if (castle->state().owned(e).soubiNo == n) ++mine;
  }
  bind::setText(*shosai, "motteru_txt", platform::Msg("{1z}コもってる").arg(mine));
  // Strictly greater, so gold equal to the price does not raise the shortage sign.
  bind::need(*shosai, "fusoku_mc")->visible = price(n, r) > castle->state().gold();

  // Design 1 cannot be ranked up even below the top rank. It still shows the next rank's costs and
  // strength, but under the sign; the two flags keep these cases apart.
  const bool ranksUp = n != 1 && r < Limits::rankMax;
  const bool nextRank = r < Limits::rankMax;
  if (nextRank) {
    // Costs are stored under the rank they lead to, so a design at rank 2 shows the costs of rank
    // 3.
    showCosts(*shosai, n, r + 1);
    bind::setText(*shosai, "hp_next_txt", std::to_string(strength(n, r + 1)));
  } else {
    // At the highest rank there is no next rank to cost: the texts are
    // blanked rather than left showing another design's figures.
    for (int k = 1; k <= 3; ++k) bind::setText(*shosai, "ishi_txt" + std::to_string(k), "");
    bind::setText(*shosai, "hp_next_txt", "");
  }
  for (int k = 1; k <= 3; ++k) bind::need(*shosai, "mark" + std::to_string(k))->visible = nextRank;
  // The sign lies over the rank-up part, button included, and says why it
  // cannot be used.
  rankup_ng_->visible = !ranksUp;
  // Frame 1 is for design 1 below the top rank and frame 2 for a design at the top. The frame is
  // set even while the sign is hidden, which does no harm.
  rankup_ng_->gotoAndStop(nextRank ? 1 : 2);
}

void ShopPop::soubiKaiho_open(int n) {
  selectSoubiNo = n;
  bind::setText(*kaiho, "name_txt", main->tables().soubiName(n));
  // Unlocking is shown at rank 0 throughout: the picture and the stone costs both use it.
  showBox(*bind::need<platform::Container>(*kaiho, "soubi_box"), n, 0);
  showCosts(*kaiho, n, 0);
  bind::need(*kaiho, "sekkei_nashi")->visible = false;
  kaiho->visible = true;
}

// ---- buying, ranking up, unlocking -------------------------------------------------

void ShopPop::_shosai_ok() {
  // A tap while the coin clip is visible buys nothing, so a quick double tap does not pay twice.
  if (coin_mc->visible) return;
  const int n = selectSoubiNo;
  // The rules have the last word on the purchase. On refusal the shop plays the refusal sound and
  // leaves the display as it was.
  if (!castle->rules().buy(n)) {
    main->sound().ngSound.play();
    return;
  }
  castle->repaintHeader();
  showOwnedCount();
  main->sound().paySound.play();
  coin_mc->visible = true;
  coin_mc->gotoAndPlay(2);
  // Redraws the panel because the purchase changed the number owned and the gold that the shortage
  // sign is judged by.
  soubiShosai_open(n);
}

void ShopPop::_shosai_ok2() {
  // Under the no-rank-up sign the button does nothing.
  if (rankup_ng_->visible) return;
  const int n = selectSoubiNo;
  const auto done = castle->rules().rankUp(n);
  // The result tests false when the rank-up was refused; otherwise it carries the ranks before and
  // after.
  if (!done) {
    main->sound().ngSound.play();
    return;
  }
  castle->repaintHeader();
  main->sound().rankUpSound.play();
  // Both pictures and prices use the ranks in the result, so the "before" side does not depend on
  // a state that has already changed.
  showBox(*bind::need<platform::Container>(*rankup, "_in_ima"), n, done.rankAfter);
  bind::setText(*rankup, "money_name_ima", gold(price(n, done.rankAfter)));
  showBox(*bind::need<platform::Container>(*rankup, "_in_mae"), n, done.rankBefore);
  bind::setText(*rankup, "money_name_mae", gold(price(n, done.rankBefore)));
  rankup->visible = true;
  // Refreshes the detail panel beneath the result, so it shows the new rank's price and next costs
  // once the result is closed.
  soubiShosai_open(n);
}

void ShopPop::_kaiho_ok() {
  const int n = selectSoubiNo;
  // A refusal leaves the unlock panel open and unchanged, so the player can still close it or try
  // again.
  if (!castle->rules().unlockDesign(n)) {
    main->sound().ngSound.play();
    return;
  }
  castle->repaintHeader();
  showBox(*bind::need<platform::Container>(*kaiho_ok, "soubi_box"), n, 0);
  bind::setText(*kaiho_ok, "money_txt", gold(price(n, 0)));
  kaiho_ok->visible = true;
  main->sound().rankUpSound.play();
}

void ShopPop::_shosai_close() {
  main->sound().clickSound.play();
  // The page needs no refill here: a purchase has already updated the count, and closing the
  // rank-up result refills the slots.
  shosai->visible = false;
}

void ShopPop::_kaiho_close() {
  main->sound().clickSound.play();
  kaiho->visible = false;
}

void ShopPop::_rankup_close() {
  main->sound().clickSound.play();
  rankup->visible = false;
  // The slots still show the old rank's picture and price, so the current page is drawn again.
  _soubi_open(page);
}

void ShopPop::_kaiho_ok_close() {
  main->sound().clickSound.play();
  kaiho_ok->visible = false;
  // The unlock panel lies under the result and is finished with, so both close. The refill then
  // shows the design with its price in place of the stone cover.
  kaiho->visible = false;
  _soubi_open(page);
}

void ShopPop::_mae() {
  if (page <= 1) return;
  main->sound().clickSound.play();
  _soubi_open(page - 1);
}

void ShopPop::_tugi() {
  if (page >= kPages) return;
  main->sound().clickSound.play();
  _soubi_open(page + 1);
}
