#include "castle/ShopPop.h"

#include <algorithm>

#include "app/Main.h"
#include "castle/GameScene.h"
#include "common/MyUtil.h"
#include "state/SaveKeys.h"
#include "ui/StagePlacement.h"

namespace {

std::string gold(int n) {
  return std::to_string(n) + " G";
}

std::string stones(int n) {
  return std::to_string(n) + " コ";
}

const char* const kIshi[] = {"", SaveKeys::ishi1, SaveKeys::ishi2, SaveKeys::ishi3};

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
  for (int i = 1; i <= kSlots; ++i) btn_[i] = need<platform::Container>("btn" + std::to_string(i));
  mae_ = need("mae");
  tugi_ = need("tugi");
  motenai_ = need("motenai");
  shosai = need<platform::Container>("shosai");
  kaiho = need<platform::Container>("kaiho");
  kaiho_ok = need<platform::Container>("kaiho_ok");
  rankup = need<platform::Container>("rankup");
  coin_mc = need<platform::Clip>("shosai.ok_btn.coin_mc");
  rankup_ng_ = need<platform::Clip>("shosai.rankup_ng");
  StagePlacement::park(*this);
}

void ShopPop::_ini(Main& m, GameScene& scene) {
  CastlePop::_ini(m, scene);
  wire(*need("close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  wire(*mae_, [this] { _mae(); });
  wire(*tugi_, [this] { _tugi(); });
  for (int i = 1; i <= kSlots; ++i) wire(*btn_[i], [this, i] { _btn(i); });
  wire(*needIn(*shosai, "close_btn"), [this] { _shosai_close(); });
  wire(*needIn(*shosai, "ok_btn"), [this] { _shosai_ok(); });
  wire(*needIn(*shosai, "ok_btn2"), [this] { _shosai_ok2(); });
  wire(*needIn(*kaiho, "close_btn"), [this] { _kaiho_close(); });
  wire(*needIn(*kaiho, "ok_btn"), [this] { _kaiho_ok(); });
  wire(*needIn(*kaiho_ok, "close_btn"), [this] { _kaiho_ok_close(); });
  wire(*needIn(*rankup, "close_btn"), [this] { _rankup_close(); });

  // Every stone picture shows its kind once and for all.
  auto stonesOf = [this](platform::Container& in) {
    for (int k = 1; k <= 3; ++k) {
      needIn<platform::Clip>(in, "ishi" + std::to_string(k))->gotoAndStop(k);
    }
  };
  for (int i = 1; i <= kSlots; ++i) stonesOf(*needIn<platform::Container>(*btn_[i], "kaiho_mc"));
  stonesOf(*shosai);
  stonesOf(*kaiho);
}

// ---- reading the tables and the store ------------------------------------------

int ShopPop::kaihou(int n) const {
  return main->so->getInt(SaveKeys::soubi_kaihou(n));
}

int ShopPop::rank(int n) const {
  return std::clamp(static_cast<int>(main->so->getInt(SaveKeys::soubi_rank(n))), 0,
                    Limits::rankMax);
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

bool ShopPop::available(int n) const {
  return n >= 1 && n <= Limits::soubiMax &&
         n <= main->pro().getResipi(main->so->getInt(SaveKeys::now_stage));
}

bool ShopPop::stonesCover(int n, int r) const {
  for (int k = 1; k <= 3; ++k) {
    if (stoneCost(n, r, k) > main->so->getInt(kIshi[k])) return false;
  }
  return true;
}

// ---- filling --------------------------------------------------------------------

void ShopPop::setText(platform::Container& in, const std::string& path,
                      const std::string& text) const {
  needIn<platform::TextField>(in, path)->setText(text);
}

void ShopPop::showBox(platform::Container& box, int n, int r) const {
  fillSoubiBox(box, {n, r});
}

void ShopPop::showCosts(platform::Container& panel, int n, int r) const {
  for (int k = 1; k <= 3; ++k) {
    const std::string ks = std::to_string(k);
    const int cost = stoneCost(n, r, k);
    setText(panel, "ishi_txt" + ks, stones(cost));
    needIn<platform::Clip>(panel, "mark" + ks)
        ->gotoAndStop(cost > main->so->getInt(kIshi[k]) ? 2 : 1);
  }
}

void ShopPop::showOwnedCount() {
  const int owned = gameScene->getSoubiShojiNum();
  motenai_->visible = owned >= Limits::shojiSoubiMax;
  need<platform::TextField>("num_txt")->setText(std::to_string(owned) + "/" +
                                                std::to_string(Limits::shojiSoubiMax));
}

void ShopPop::_open() {
  showAtCentre();
  showHeaderCopy(true);
  for (auto* p : {kaiho_ok, kaiho, shosai, rankup}) p->visible = false;
  _soubi_open(1);
}

void ShopPop::_close() {
  CastlePop::_close();
  hideHeaderCopy();
}

void ShopPop::_soubi_open(int p) {
  page = std::clamp(p, 1, kPages);
  mae_->visible = page > 1;
  tugi_->visible = page < kPages;
  need<platform::TextField>("page_txt")
      ->setText(std::to_string(page) + " / " + std::to_string(kPages));
  for (int i = 1; i <= kSlots; ++i) {
    const int n = (page - 1) * kSlots + i;
    const int r = rank(n);
    auto& slot = *btn_[i];
    auto& box = *needIn<platform::Container>(slot, "soubi_box");
    auto& money = *needIn<platform::TextField>(slot, "money_txt");
    auto& cover = *needIn<platform::Container>(slot, "kaiho_mc");
    auto& lock = *needIn(slot, "lock_mc");
    const bool unlocked = kaihou(n) == 1;
    const bool open = unlocked || available(n);
    box.visible = open;
    if (open) showBox(box, n, r);
    money.visible = unlocked;
    money.setText(gold(price(n, r)));
    cover.visible = !unlocked && open;
    lock.visible = !open;
    for (int k = 1; k <= 3; ++k) {
      setText(cover, "ishi_txt" + std::to_string(k), stones(stoneCost(n, 0, k)));
    }
  }
  showOwnedCount();
}

void ShopPop::_btn(int slot) {
  selectSoubiNo = (page - 1) * kSlots + slot;
  if (!available(selectSoubiNo) && kaihou(selectSoubiNo) != 1) return;
  main->sound().clickSound.play();
  if (kaihou(selectSoubiNo) == 1) {
    soubiShosai_open(selectSoubiNo);
  } else {
    soubiKaiho_open(selectSoubiNo);
  }
}

void ShopPop::soubiShosai_open(int n) {
  selectSoubiNo = n;
  const int r = rank(n);
  auto& so = *main->so;
  setText(*shosai, "name_txt", main->tables().soubiName(n));
  showBox(*needIn<platform::Container>(*shosai, "soubi_box"), n, r);
  setText(*shosai, "money_txt", gold(price(n, r)));
  shosai->visible = true;

  int mine = 0;
  for (int e = 1; e <= Limits::shojiSoubiMax; ++e) {
    if (SaveData::shojiSoubiAt(so, e).soubiNo == n) ++mine;
  }
  setText(*shosai, "motteru_txt", MyUtil::Han2Zen(std::to_string(mine)) + "コもってる");
  needIn(*shosai, "fusoku_mc")->visible = price(n, r) > so.getInt(SaveKeys::point);

  const bool ranksUp = n != 1 && r < Limits::rankMax;
  const bool nextRank = r < Limits::rankMax;
  if (nextRank) {
    showCosts(*shosai, n, r + 1);
    setText(*shosai, "hp_next_txt", std::to_string(strength(n, r + 1)));
  } else {
    // At the highest rank there is no next rank to cost: the texts are
    // blanked rather than left showing another design's figures.
    for (int k = 1; k <= 3; ++k) setText(*shosai, "ishi_txt" + std::to_string(k), "");
    setText(*shosai, "hp_next_txt", "");
  }
  for (int k = 1; k <= 3; ++k) needIn(*shosai, "mark" + std::to_string(k))->visible = nextRank;
  rankup_ng_->visible = !ranksUp;
  rankup_ng_->gotoAndStop(nextRank ? 1 : 2);
  needIn(*shosai, "ok_btn2")->visible = ranksUp;
}

void ShopPop::soubiKaiho_open(int n) {
  selectSoubiNo = n;
  setText(*kaiho, "name_txt", main->tables().soubiName(n));
  showBox(*needIn<platform::Container>(*kaiho, "soubi_box"), n, 0);
  showCosts(*kaiho, n, 0);
  needIn(*kaiho, "sekkei_nashi")->visible = false;
  kaiho->visible = true;
}

// ---- buying, ranking up, unlocking -------------------------------------------------

void ShopPop::_shosai_ok() {
  if (coin_mc->visible) return;
  auto& so = *main->so;
  const int n = selectSoubiNo;
  // Only an unlocked design sells, whatever panel the tap came through.
  if (kaihou(n) != 1 || gameScene->getSoubiShojiNum() >= Limits::shojiSoubiMax) {
    main->sound().ngSound.play();
    return;
  }
  const int r = rank(n);
  const int cost = price(n, r);
  if (cost > so.getInt(SaveKeys::point)) {
    main->sound().ngSound.play();
    return;
  }
  so.set(SaveKeys::soubi_pay_num(n), so.getInt(SaveKeys::soubi_pay_num(n)) + 1);
  so.set(SaveKeys::point, so.getInt(SaveKeys::point) - cost);
  SaveData::shojiSoubiInsert(so, n, r);  // writes the store, gold and count with it
  gameScene->showHeader();
  showOwnedCount();
  main->sound().paySound.play();
  coin_mc->visible = true;
  coin_mc->gotoAndPlay(2);
  soubiShosai_open(n);
}

void ShopPop::_shosai_ok2() {
  const int n = selectSoubiNo;
  const int r = rank(n);
  // Design 1 never ranks up, and rank 60 has no next rank in the tables.
  if (kaihou(n) != 1 || n == 1 || r >= Limits::rankMax || !stonesCover(n, r + 1)) {
    main->sound().ngSound.play();
    return;
  }
  payStones(n, r + 1);
  main->so->set(SaveKeys::soubi_rank(n), r + 1);
  main->sound().rankUpSound.play();
  showBox(*needIn<platform::Container>(*rankup, "_in_ima"), n, r + 1);
  setText(*rankup, "money_name_ima", gold(price(n, r + 1)));
  showBox(*needIn<platform::Container>(*rankup, "_in_mae"), n, r);
  setText(*rankup, "money_name_mae", gold(price(n, r)));
  rankup->visible = true;
  soubiShosai_open(n);
}

void ShopPop::_kaiho_ok() {
  const int n = selectSoubiNo;
  // A design is unlocked once: a second tap while the result shows pays nothing.
  if (kaihou(n) == 1 || !available(n) || !stonesCover(n, 0)) {
    main->sound().ngSound.play();
    return;
  }
  auto& so = *main->so;
  so.set(SaveKeys::soubi_kaihou(n), 1);
  payStones(n, 0);
  so.set(SaveKeys::soubi_rank(n), 0);
  showBox(*needIn<platform::Container>(*kaiho_ok, "soubi_box"), n, 0);
  setText(*kaiho_ok, "money_txt", gold(price(n, 0)));
  kaiho_ok->visible = true;
  main->sound().rankUpSound.play();
}

void ShopPop::payStones(int n, int r) {
  auto& so = *main->so;
  for (int k = 1; k <= 3; ++k) so.set(kIshi[k], so.getInt(kIshi[k]) - stoneCost(n, r, k));
  gameScene->showHeader();
}

void ShopPop::_shosai_close() {
  main->sound().clickSound.play();
  shosai->visible = false;
}

void ShopPop::_kaiho_close() {
  main->sound().clickSound.play();
  kaiho->visible = false;
}

void ShopPop::_rankup_close() {
  main->sound().clickSound.play();
  rankup->visible = false;
  _soubi_open(page);
}

void ShopPop::_kaiho_ok_close() {
  main->sound().clickSound.play();
  kaiho_ok->visible = false;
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
