/*
 * Scrolls a column of entries by moving one holder, objContainer, whose y is the scroll position,
 * at rest between MIN_Y and MAX_Y. _scr_ini has to run first: it measures the window and makes the
 * holder that _entry fills. The touch handlers keep the finger state and drag the holder directly,
 * leaving the last step in loopMovementY. On each tick scr_loop turns that step into a glide or a
 * spring back, then refreshes which entries show.
 */
#include "ui/scroll2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/display/TouchEvent.h"

namespace {

// Truncation toward zero to a 32-bit integer, saturating instead of wrapping.
std::int32_t toInt32(double v) {
  // Casting NaN or an out-of-range double to an integer is undefined in C++, so these cases are
  // settled before the cast.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

}  // namespace

scroll2::~scroll2() = default;

double scroll2::ownHeight(const platform::DisplayObject& obj) {
  return obj.localBounds().height * std::abs(obj.scaleY);
}

double scroll2::entriesHeight() const {
  // The box around every entry, hidden ones included: the visibility pass
  // must not shrink the bounds of entries added later.
  bool any = false;
  double top = 0, bottom = 0;
  for (const platform::DisplayObject* entry : containerArray) {
    if (!entry) continue;
    const platform::Rect b = entry->localBounds();
    // A negative scaleY puts t below e, hence the min and max of both edges.
    const double t = entry->y + b.y * entry->scaleY, e = t + b.height * entry->scaleY;
    top = any ? std::min(top, std::min(t, e)) : std::min(t, e);
    bottom = any ? std::max(bottom, std::max(t, e)) : std::max(t, e);
    any = true;
  }
  return any ? bottom - top : 0;
}

void scroll2::_scr_ini() {
  if (objContainer) return;
  // Measured before the holder is added, so the entries can't count towards the window's height.
  myHeight = toInt32(ownHeight(*this));
  auto holder = std::make_unique<platform::Container>();
  holder->name = "objContainer";
  objContainer = addChild(std::move(holder));
  // The list takes every touch inside it as one target, so "leaving" means
  // leaving the window, not passing from one entry to the next; the entries
  // take no touches of their own.
  mouseChildren = false;
  using Type = platform::TouchEvent::Type;
  touchKeys_.push_back(addTouchListener(Type::Down, [this](auto& e) { _tapDown(e.stageY); }));
  touchKeys_.push_back(addTouchListener(Type::Move, [this](auto& e) { _move(e.stageY); }));
  touchKeys_.push_back(addTouchListener(Type::Up, [this](auto&) { _noTouch(); }));
  touchKeys_.push_back(addTouchListener(Type::Leave, [this](auto&) { _noTouchOUT(); }));
}

// The entry is taken over even when refused: it is then destroyed on return.
bool scroll2::_entry(std::unique_ptr<platform::DisplayObject> obj, double layoutHeight, double) {
  if (!obj || !objContainer) return false;
  platform::DisplayObject* entry = objContainer->addChild(std::move(obj));
  // The first empty slot is reused before the arrays grow; both arrays share one index.
  std::size_t slot = 0;
  while (slot < containerArray.size() && containerArray[slot]) ++slot;
  if (slot == containerArray.size()) {
    containerArray.push_back(nullptr);
    heightArray.push_back(0);
  }
  const double own = ownHeight(*entry);
  const double h = layoutHeight > 0 ? layoutHeight : own;
  containerArray[slot] = entry;
  heightArray[slot] = h;
  if (slot == 0) {
    entry->x = 0;
    // The entry's top edge meets the window's: with a window of 400 and h of 100, y is -200 + 50 =
    // -150.
    entry->y = -myHeight / 2.0 + h / 2;
  } else {
    const platform::DisplayObject* prev = containerArray[slot - 1];
    entry->x = prev ? prev->x : 0;
    entry->y = (prev ? prev->y : 0) + heightArray[slot - 1] / 2 + h / 2;
  }
  MAX_Y = 0;
  // The own - h term takes out the overhang of the entry just added. Six entries drawn 120 high
  // but stacked at 100 fill a box of 620, so in a window of 400 MIN_Y is -620 + 400 + 20 = -200.
  MIN_Y = -entriesHeight() + myHeight + (own - h);
  // A column shorter than the window has nowhere to scroll, so both ends become 0.
  if (MIN_Y > MAX_Y) MIN_Y = MAX_Y;
  return true;
}

void scroll2::_tapDown(double stageY) {
  // Refused while zeroFlg holds a return, so that a new finger does not cut the spring back short.
  if (mouseDownFlg == kPressed || zeroFlg != kNoReturn) return;
  movementY = 0;
  loopMovementY = 0;
  click_Y = def_click_Y = stageY;
  mouseDownFlg = kPressed;
}

void scroll2::_move(double stageY) {
  if (mouseDownFlg == kPressed) {
    // The distance is truncated first: 10.9 is still a press, 11 starts a drag. The wider type
    // below keeps abs from overflowing on the lowest 32-bit value.
    const std::int32_t d = toInt32(def_click_Y - stageY);
    if (std::abs(static_cast<std::int64_t>(d)) <= kDragThreshold) return;
    mouseDownFlg = kDragging;
  }
  if (mouseDownFlg != kDragging || !objContainer) return;
  // click_Y still holds the press position on the first drag step, so the list catches up with the
  // whole threshold distance at once.
  movementY = click_Y - stageY;
  objContainer->y -= movementY;
  click_Y = def_click_Y = stageY;
  loopMovementY = -movementY;
}

void scroll2::_noTouch() {
  mouseDownFlg = kIdle;
}

void scroll2::_noTouchOUT() {
  mouseDownFlg = kIdle;
}

void scroll2::_deactivate() {
  mouseDownFlg = kIdle;
}

void scroll2::scr_loop() {
  if (!objContainer) return;
  double y = objContainer->y;
  double v = loopMovementY;
  const bool fingerDown = mouseDownFlg != kIdle;
  if (!fingerDown && zeroFlg == kNoReturn) {
    if (y < MIN_Y) {
      // An eighth of the overshoot, damped below before it is used: 80 past the end gives 10, then
      // a first step of 9.5.
      v = (MIN_Y - y) / 8;
      zeroFlg = kToMin;
    }
    if (y > MAX_Y) {
      v = (MAX_Y - y) / 8;
      zeroFlg = kToMax;
    }
  }
  if (v != 0 && !fingerDown) {
    const double a = std::abs(static_cast<double>(toInt32(movementY)));
    v *= 0.95;
    // After a last drag step of less than one pixel the return state is dropped, so the next tick
    // works out the spring afresh from the distance left.
    if (a < 0.5) {
      movementY = 0;
      zeroFlg = kNoReturn;
    }
    if (v > -0.1 && v < 0.1) {
      v = 0;
      zeroFlg = kNoReturn;
    }
    y += v;
    // Stops exactly at the end instead of overshooting it; a plain glide has no return state and
    // passes through here unclamped.
    if (zeroFlg == kToMin && y >= MIN_Y) {
      y = MIN_Y;
      v = 0;
      zeroFlg = kNoReturn;
    } else if (zeroFlg == kToMax && y <= MAX_Y) {
      y = MAX_Y;
      v = 0;
      zeroFlg = kNoReturn;
    }
  }
  objContainer->y = y;
  loopMovementY = v;
  _visibleCheck();
}

void scroll2::_visibleCheck() {
  if (!objContainer) return;
  const double half = myHeight / 2.0;
  for (platform::DisplayObject* entry : containerArray) {
    if (!entry) continue;
    const double c = entry->y + objContainer->y;
    // An entry centred inside the window shows whatever its height: only
    // those centred outside need their bounds, the costly part of the pass.
    if (c > -half && c < half) {
      entry->visible = true;
      continue;
    }
    const double h = ownHeight(*entry);
    // Touching the edge is not overlap: in a window of 400, an entry 100 high shows with its
    // centre at 249 and hides at 250.
    entry->visible = c + h / 2 > -half && c - h / 2 < half;
  }
}

void scroll2::_scr_remove() {
  for (int key : touchKeys_) removeTouchListener(key);
  touchKeys_.clear();
  mouseDownFlg = kIdle;
  zeroFlg = kNoReturn;
  movementY = loopMovementY = 0;
  if (objContainer) {
    objContainer->removeChildren();
    removeChild(objContainer);
    objContainer = nullptr;
  }
  // These are plain pointers to entries the holder owned, so they must not outlast it.
  containerArray.clear();
  heightArray.clear();
  MAX_Y = MIN_Y = 0;
}
