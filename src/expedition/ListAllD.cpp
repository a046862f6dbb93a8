#include "expedition/ListAllD.h"

#include <algorithm>

#include "app/Main.h"
#include "state/SaveKeys.h"

std::vector<platform::RequiredChild> ListAllD::requiredChildren() const {
  return {platform::RequiredChild::of("haikei"), platform::RequiredChild::of("list_dummy")};
}

void ListAllD::ready() {
  removeChild(platform::requireChild(*this, "list_dummy"));
}

void ListAllD::_ini(Main& main, int level) {
  auto& lib = main.library();
  const std::string l = std::to_string(level);
  auto top = lib.createAs<ListMenuDT>("ListMenuDT");
  top->_ini(lib.image("S" + l + "-1"),
            std::clamp<int>(static_cast<int>(main.state().save().getInt(SaveKeys::shiroRank)), 1,
                            Limits::maxShiroRank));
  listMenuDT = top.get();
  _entry(std::move(top), topHeight);
  std::array<ListMenuD::ImageRef, 13> items{};
  for (int k = 1; k <= 11; ++k) items[k] = lib.image("Item" + std::to_string(k));
  items[12] = lib.image("Takara" + l);
  const auto floorBit = lib.image("S" + l + "-2");
  auto pose = [&](int f, int p) {
    const std::string name = "M-" + l + "-" + std::to_string(f) + "-" + std::to_string(p);
    return lib.hasImage(name) ? lib.image(name) : nullptr;
  };
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    auto row = lib.createAs<ListMenuD>("ListMenuD");
    row->_ini(f, floorBit, {nullptr, pose(f, 1), pose(f, 2)}, {nullptr, pose(11, 1), pose(11, 2)},
              items);
    listMenuArray[f] = row.get();
    _entry(std::move(row), floorHeight);
  }
}

void ListAllD::play_loop(const Expedition& e) {
  for (int f = 1; f <= Limits::zemoMax; ++f) listMenuArray[f]->sync(e.floor(f));
}

void ListAllD::_remove() {
  _scr_remove();
  listMenuDT = nullptr;
  listMenuArray.fill(nullptr);
}

platform::Container* ListAllD::section(int zemoNo) const {
  if (zemoNo <= 0) return listMenuDT;
  return listMenuArray[std::min(zemoNo, 10)];
}

void ListAllD::showSection(int zemoNo) {
  const platform::Container* s = section(zemoNo);
  if (!s || !objContainer) return;
  objContainer->y = std::clamp(-s->y, MIN_Y, MAX_Y);
  _visibleCheck();
}
