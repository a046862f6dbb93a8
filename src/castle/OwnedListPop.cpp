/*
 * Pages through the owned equipment and lets the player pick one piece for a confirm step. ready()
 * binds the slots and buttons, and it must have run before _ini() dereferences them to wire the
 * taps. A subclass's _open(page) calls fillPage(), which stores the page number; a tap then turns
 * page and slot into selectNo, and the subclass's _ok_btn() acts on that number.
 */
#include "castle/OwnedListPop.h"

#include "app/Main.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

std::vector<platform::RequiredChild> OwnedListPop::requiredChildren() const {
  using platform::RequiredChild;
  std::vector<RequiredChild> r = {RequiredChild::of<platform::Container>("kakunin"),
                                  RequiredChild::of("kakunin.ok_btn"),
                                  RequiredChild::of("kakunin.ng_btn"),
                                  RequiredChild::of("mae_btn"),
                                  RequiredChild::of("tugi_btn"),
                                  RequiredChild::of("close_btn"),
                                  RequiredChild::of<platform::TextField>("page_txt"),
                                  RequiredChild::of<platform::TextField>("num_txt")};
  for (int i = 1; i <= slots; ++i) {
    const std::string slot = "list" + std::to_string(i);
    r.push_back(RequiredChild::of<platform::Container>(slot));
    r.push_back(RequiredChild::of(slot + ".lock"));
    r.push_back(RequiredChild::of<platform::Container>(slot + ".soubi_box"));
    r.push_back(RequiredChild::of<platform::TextField>(slot + ".no_txt"));
  }
  return r;
}

void OwnedListPop::ready() {
  // Slot names count from 1, so element 0 of list_ stays null and the array has one element more
  // than kMaxSlots.
  for (int i = 1; i <= slots; ++i)
    list_[i] = bind::need<platform::Container>(*this, "list" + std::to_string(i));
  kakunin = bind::need<platform::Container>(*this, "kakunin");
  mae_btn_ = bind::need(*this, "mae_btn");
  tugi_btn_ = bind::need(*this, "tugi_btn");
  StagePlacement::park(*this);
}

void OwnedListPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  wire(*mae_btn_, [this] { _mae(); });
  wire(*tugi_btn_, [this] { _tugi(); });
  for (int i = 1; i <= slots; ++i) wire(*list_[i], [this, i] { _list(i); });
  wire(*bind::need(*kakunin, "ok_btn"), [this] { _ok_btn(); });
  wire(*bind::need(*kakunin, "ng_btn"), [this] { _ng_btn(); });
}

void OwnedListPop::fillPage(int p) {
  page = p;
  const auto& state = castle->state();
  for (int i = 1; i <= slots; ++i) {
    // Entries are numbered from 1 across all pages: with five slots, slot 3 of page 2 is (2 - 1) *
    // 5 + 3 = 8.
    const int e = (page - 1) * slots + i;
    auto& slot = *list_[i];
    auto* lock = bind::need(slot, "lock");
    auto* box = bind::need<platform::Container>(slot, "soubi_box");
    bind::need<platform::TextField>(slot, "no_txt")->setText(std::to_string(e));
    const auto piece = state.owned(e);
    // A soubiNo of 0 means the entry is empty. The lock then replaces the box, which is left
    // unfilled while hidden.
    lock->visible = piece.soubiNo == 0;
    box->visible = piece.soubiNo != 0;
    if (piece.soubiNo != 0) fillSoubiBox(*box, piece);
  }
  mae_btn_->visible = page > 1;
  tugi_btn_->visible = page < pages;
  text("page_txt")->setText(std::to_string(page) + " / " + std::to_string(pages));
  text("num_txt")->setText(std::to_string(state.ownedCount()) + "/" +
                           std::to_string(Limits::shojiSoubiMax));
  // The panel belongs to a piece picked on the page shown before, so it must not stay up over a
  // new one.
  kakunin->visible = false;
}

SaveData::ShojiSoubi OwnedListPop::selected() const {
  return castle->state().owned(selectNo);
}

void OwnedListPop::_list(int slot) {
  // Set before the empty check, so after a tap on an empty slot selected() yields soubiNo 0.
  // Overrides and confirm handlers test for that.
  selectNo = (page - 1) * slots + slot;
  const auto piece = selected();
  if (piece.soubiNo == 0) return;
  main->sound().clickSound.play();
  fillSoubiBox(*kakunin, piece);
  kakunin->visible = true;
}

void OwnedListPop::_ng_btn() {
  main->sound().clickSound.play();
  kakunin->visible = false;
}

void OwnedListPop::_mae() {
  if (page <= 1) return;
  main->sound().clickSound.play();
  // Goes through the virtual _open() rather than fillPage(), so whatever a subclass adds to a page
  // is refreshed too.
  _open(page - 1);
}

void OwnedListPop::_tugi() {
  if (page >= pages) return;
  main->sound().clickSound.play();
  _open(page + 1);
}
