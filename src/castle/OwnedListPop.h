#pragma once

#include <array>
#include <string>
#include <vector>

#include "castle/CastlePop.h"
#include "platform/display/TextField.h"
#include "ui/Binding.h"

// What the two popups over the owned equipment list share: slots
// "list1".."listN" showing one page of the list, previous and next page
// buttons, the page and owned counts, and a confirm panel `kakunin` for the
// piece tapped.
class OwnedListPop : public CastlePop {
 public:
  static constexpr int kMaxSlots = 5;

  // The children the list binds.
  std::vector<platform::RequiredChild> requiredChildren() const;

  void _ini(Main& main, CastleHost& castle) override;
  void _open() override { _open(1); }
  virtual void _open(int page) = 0;
  // A tap on slot `slot` of the page: opens the confirm panel for its piece.
  virtual void _list(int slot);
  virtual void _ok_btn() = 0;
  void _ng_btn();
  void _mae();
  void _tugi();

  const int slots;
  const int pages;
  int page = 1;
  int selectNo = 0;

  platform::Container* kakunin = nullptr;

 protected:
  OwnedListPop(int slots, int pages) : slots(slots), pages(pages) {}
  void ready() override;
  // Shows page `p` of the owned list in the slots, with the page buttons and
  // counts; the confirm panel is closed.
  void fillPage(int p);
  // The piece in the slot just chosen (empty when the slot is).
  SaveData::ShojiSoubi selected() const;
  platform::TextField* text(const std::string& path) const {
    return bind::need<platform::TextField>(*this, path);
  }

 private:
  std::array<platform::Container*, kMaxSlots + 1> list_{};
  platform::DisplayObject* mae_btn_ = nullptr;
  platform::DisplayObject* tugi_btn_ = nullptr;
};
