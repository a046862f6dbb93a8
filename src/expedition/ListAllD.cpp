#include "expedition/ListAllD.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "platform/display/TouchEvent.h"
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
  listenForLabelTaps();
}

void ListAllD::listenForLabelTaps() {
  using Type = platform::TouchEvent::Type;
  labelKeys_.push_back(addTouchListener(Type::Down, [this](auto& e) {
    labelPress_ = true;
    pressX_ = e.stageX;
    pressY_ = e.stageY;
  }));
  // A finger that moves as far as a drag needs is no tap.
  labelKeys_.push_back(addTouchListener(Type::Move, [this](auto& e) {
    if (std::abs(std::trunc(pressY_ - e.stageY)) > kDragThreshold) labelPress_ = false;
  }));
  labelKeys_.push_back(addTouchListener(Type::Up, [this](auto& e) {
    if (labelPress_ && labelAt(pressX_, pressY_) && labelAt(e.stageX, e.stageY)) {
      labelTapped_ = true;
    }
    labelPress_ = false;
  }));
  labelKeys_.push_back(addTouchListener(Type::Leave, [this](auto&) { labelPress_ = false; }));
}

bool ListAllD::labelAt(double stageX, double stageY) const {
  auto hit = [&](const platform::Container* section, const char* plate) {
    if (!section || !section->visibleOnStage()) return false;
    const platform::DisplayObject* p = section->child(plate);
    if (!p) return false;
    return p->stageBounds().contains(stageX, stageY);
  };
  if (hit(listMenuDT, "label_plate")) return true;
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    if (hit(listMenuArray[f], "floor_plate")) return true;
  }
  return false;
}

bool ListAllD::takeLabelTap() {
  return std::exchange(labelTapped_, false);
}

void ListAllD::scrollTo(double offset) {
  if (!objContainer) return;
  loopMovementY = 0;
  movementY = 0;
  zeroFlg = kNoReturn;
  // A camera at rest asks for the same place every tick: the rows shown
  // are those of the last pass.
  if (objContainer->y == offset) return;
  objContainer->y = offset;
  _visibleCheck();
}

std::pair<double, double> ListAllD::span(const platform::DisplayObject& el) const {
  const platform::Rect b = el.stageBounds();
  if (!objContainer) return {b.y, b.y + b.height};
  const double top = objContainer->stageToLocal({b.x, b.y}).y;
  const double bottom = objContainer->stageToLocal({b.x, b.y + b.height}).y;
  return {std::min(top, bottom), std::max(top, bottom)};
}

void ListAllD::play_loop(const Expedition& e) {
  for (int f = 1; f <= Limits::zemoMax; ++f) listMenuArray[f]->sync(e.floor(f));
}

void ListAllD::_remove() {
  for (int key : labelKeys_) removeTouchListener(key);
  labelKeys_.clear();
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
  // A section lower in the column needs the container higher, hence the minus sign: a row at y 400
  // asks for -400 before the limits apply.
  objContainer->y = std::clamp(-s->y, MIN_Y, MAX_Y);
  _visibleCheck();
}
