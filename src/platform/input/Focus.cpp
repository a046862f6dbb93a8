/*
 * Lets keys drive an interface built for touch: it keeps a focus among the buttons that can be
 * reached and turns key actions into touches sent through touch_. act is the entry point; it
 * refreshes the focus against the buttons now on stage, then moves it, presses a control or
 * scrolls a column. Presses and drags go to the middle of an element's visible part, the same
 * point that is hit-tested when deciding whether it can be reached. A scroll leaves its finger
 * down in finger_, so endTick must follow in each tick to lift it. The focus and the last seen
 * list hold life tokens beside their pointers, because elements may be destroyed in between.
 */
#include "platform/input/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/Container.h"
#include "platform/display/HitTest.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

Point centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool plays(FocusRole has, FocusRole wanted) {
  // DefaultBack stands for both roles, so one button can take the first focus and also answer the
  // Back key.
  return has == wanted || (has == FocusRole::DefaultBack &&
                           (wanted == FocusRole::Default || wanted == FocusRole::Back));
}

// The hit may be a descendant of `o`, so the walk goes up through the parents. When something else
// covers the point, the walk does not pass `o` and the answer is false.
bool reaches(const Container& root, const DisplayObject& o, Point p) {
  for (const DisplayObject* t = hitTest(root, p.x, p.y); t; t = t->parent()) {
    if (t == &o) return true;
  }
  return false;
}

// Every visible element of the tree in drawing order (a later one is drawn
// above an earlier one), or only the buttons among them.
void collect(const Container& c, std::vector<DisplayObject*>& out, bool buttonsOnly = false) {
  for (const auto& child : c.children()) {
    // An invisible container hides its whole subtree, so its children are not visited.
    if (!child->visible) continue;
    if (!buttonsOnly || child->isButton()) out.push_back(child.get());
    if (child->isContainer()) collect(static_cast<const Container&>(*child), out, buttonsOnly);
  }
}

}  // namespace

// The part of the element that can be seen: its stage bounds cut by the screen and by the mask of
// each ancestor, taken to stage coordinates. Empty when it is scrolled or masked fully out of
// view.
Rect Focus::shownRect(const DisplayObject& o) const {
  Rect r = o.stageBounds().intersected(screen);
  for (const Container* p = o.parent(); p; p = p->parent()) {
    if (p->mask) r = r.intersected(p->stageTransform().apply(*p->mask));
  }
  return r;
}

FocusRole Focus::roleOf(const DisplayObject& o) const {
  // A role set on the object itself wins; the name table is asked only for ByName, and a name it
  // lacks is Plain.
  if (o.focusRole != FocusRole::ByName) return o.focusRole;
  const auto it = roles.find(o.name);
  return it == roles.end() ? FocusRole::Plain : it->second;
}

// The buttons that can be pressed now, in reading order: rows from top to bottom, each from left
// to right. A button whose visible centre is covered by something else is left out.
std::vector<DisplayObject*> Focus::controls() const {
  std::vector<DisplayObject*> all;
  collect(root_, all, true);
  struct Placed {
    DisplayObject* o;
    Point c;
    double h;
  };
  std::vector<Placed> placed;
  for (DisplayObject* o : all) {
    const Rect r = shownRect(*o);
    if (r.empty() || !reaches(root_, *o, centre(r))) continue;
    placed.push_back({o, centre(r), r.height});
  }
  // Rows: controls whose centres lie within half the smaller height of the
  // row's first control share its row.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.c.y < b.c.y; });
  std::vector<DisplayObject*> out;
  for (size_t i = 0; i < placed.size();) {
    size_t j = i + 1;
    // Compared with the row's first control, not the previous one, so a slanting line of buttons
    // does not merge into one row. With heights of 40 and centres at 100, 115 and 125, the first
    // two share a row (15 <= 20) and the third starts another (25 > 20).
    while (j < placed.size() &&
           placed[j].c.y - placed[i].c.y <= std::min(placed[i].h, placed[j].h) / 2) {
      ++j;
    }
    std::stable_sort(placed.begin() + i, placed.begin() + j,
                     [](const Placed& a, const Placed& b) { return a.c.x < b.c.x; });
    for (size_t k = i; k < j; ++k) out.push_back(placed[k].o);
    i = j;
  }
  return out;
}

DisplayObject* Focus::focused() const {
  // The token is checked before the pointer is handed out, since the object may have been
  // destroyed since setFocus.
  return focus_.alive.expired() ? nullptr : focus_.object;
}

void Focus::setFocus(DisplayObject* o) {
  focus_ = {o, o ? o->lifeToken() : std::weak_ptr<int>{}};
}

DisplayObject* Focus::defaultOf(const std::vector<DisplayObject*>& list) const {
  DisplayObject* best = nullptr;
  size_t bestRank = std::numeric_limits<size_t>::max();
  for (DisplayObject* o : list) {
    const FocusRole role = roleOf(*o);
    if (role != FocusRole::Default && role != FocusRole::DefaultBack) continue;
    const auto at = std::find(defaultOrder.begin(), defaultOrder.end(), o->name);
    // A name not in defaultOrder ranks after all listed ones. On equal rank the earlier control in
    // `list` stays, as the comparison is strict.
    const size_t rank = at - defaultOrder.begin();
    if (!best || rank < bestRank) best = o, bestRank = rank;
  }
  return best;
}

void Focus::liftFinger() {
  if (!finger_) return;
  const Point at = *finger_;
  // Cleared before the touch is sent, so a call that comes back here while it is handled finds no
  // finger to lift.
  finger_.reset();
  touch_.up(at.x, at.y, kFinger);
}

void Focus::endTick() {
  liftFinger();
  if (shown_) refresh();
}

// Brings the focus in line with the controls now on stage. A default control that has just
// appeared takes the focus even from one still present; otherwise the focus changes only when its
// control is gone or unreachable, and then goes to a default or to none.
void Focus::refresh() {
  const std::vector<DisplayObject*> list = controls();
  const auto wasThere = [&](DisplayObject* o) {
    // The token is checked as well as the address: a new object may sit where a destroyed one was,
    // and must count as new.
    return std::any_of(last_.begin(), last_.end(),
                       [o](const Tracked& t) { return t.object == o && !t.alive.expired(); });
  };
  std::vector<DisplayObject*> fresh;
  for (DisplayObject* o : list) {
    if (!wasThere(o)) fresh.push_back(o);
  }
  DisplayObject* now = focused();
  const bool lost = !now || std::find(list.begin(), list.end(), now) == list.end();
  if (DisplayObject* d = defaultOf(fresh)) {
    setFocus(d);
  } else if (lost) {
    setFocus(defaultOf(list));
  }
  last_.clear();
  for (DisplayObject* o : list) last_.push_back({o, o->lifeToken()});
}

void Focus::act(KeyAction action) {
  if (!shown_) {
    shown_ = true;
    // With the list empty every control counts as new, so the refresh below gives the focus to a
    // default control if there is one. The same key then acts at once: a first Press presses that
    // default.
    last_.clear();
  }
  refresh();
  const std::vector<DisplayObject*> list = controls();
  DisplayObject* now = focused();
  switch (action) {
    case KeyAction::None:
      return;
    case KeyAction::Next:
    case KeyAction::Previous: {
      if (list.empty()) return;
      const auto at = std::find(list.begin(), list.end(), now);
      const long n = static_cast<long>(list.size());
      // With nothing focused, Next starts at -1 and lands on the first control, and Previous
      // starts at 0 and wraps to the last. Stepping back adds n - 1 to keep the remainder from
      // going negative: of 5, index 0 goes to 4.
      long i = at == list.end() ? (action == KeyAction::Next ? -1 : 0) : at - list.begin();
      i = (i + (action == KeyAction::Next ? 1 : n - 1)) % n;
      setFocus(list[static_cast<size_t>(i)]);
      return;
    }
    case KeyAction::Up:
    case KeyAction::Down:
      // While a scroll column is reachable, Up and Down scroll it; otherwise they move the focus
      // as Left and Right do.
      if (topmostWithRole(FocusRole::Scroll, false)) {
        scroll(action == KeyAction::Up ? kScrollStep : -kScrollStep);
        return;
      }
      [[fallthrough]];
    case KeyAction::Left:
    case KeyAction::Right:
      move(action, list);
      return;
    case KeyAction::Press:
      if (now) press(*now);
      return;
    case KeyAction::Back:
    case KeyAction::Item1:
    case KeyAction::Item2:
    case KeyAction::Speed: {
      const FocusRole role = action == KeyAction::Back    ? FocusRole::Back
                             : action == KeyAction::Item1 ? FocusRole::Item1
                             : action == KeyAction::Item2 ? FocusRole::Item2
                                                          : FocusRole::Speed;
      // The shortcut presses its control without moving the focus there, and does nothing when no
      // such control can be reached.
      if (DisplayObject* o = topmostWithRole(role, true)) press(*o);
      return;
    }
    case KeyAction::PageUp:
    case KeyAction::PageDown:
    case KeyAction::Home:
    case KeyAction::End: {
      DisplayObject* column = topmostWithRole(FocusRole::Scroll, false);
      if (!column) return;
      // The 40 matches the limit scroll puts on one drag, so a page passes through uncut: a column
      // showing 300 moves by 260.
      const double page = std::max(0.0, shownRect(*column).height - 40);
      const double up = action == KeyAction::PageUp || action == KeyAction::Home ? 1 : -1;
      // To an end: page after page, far past it; the column springs back.
      const int pages = action == KeyAction::Home || action == KeyAction::End ? 20 : 1;
      for (int i = 0; i < pages; ++i) scroll(up * page);
      return;
    }
  }
}

void Focus::move(KeyAction direction, const std::vector<DisplayObject*>& list) {
  DisplayObject* now = focused();
  if (!now) {
    // With no focus there is no place to measure from, so the first control in reading order takes
    // it.
    if (!list.empty()) setFocus(list.front());
    return;
  }
  const Point from = centre(shownRect(*now));
  DisplayObject* best = nullptr;
  double bestScore = std::numeric_limits<double>::max();
  for (DisplayObject* o : list) {
    if (o == now) continue;
    const Point to = centre(shownRect(*o));
    const double dx = to.x - from.x, dy = to.y - from.y;
    // `along` is the distance in the direction asked and `across` the distance to the side.
    double along = 0, across = 0;
    switch (direction) {
      case KeyAction::Left:
        along = -dx, across = dy;
        break;
      case KeyAction::Right:
        along = dx, across = dy;
        break;
      case KeyAction::Up:
        along = -dy, across = dx;
        break;
      default:
        along = dy, across = dx;
        break;
    }
    // Leaves out controls behind or level with the focus. If none remain, the focus stays where it
    // is.
    if (along < 1) continue;
    // Straight ahead wins over a nearer control far to the side, and one
    // within 45 degrees of the way asked over any outside it.
    const bool inCone = std::abs(across) <= along;
    // A control 200 straight ahead scores 200; one 100 ahead and 90 aside scores 280 and loses.
    // One 60 ahead and 80 aside is outside the cone and gets the extra million, so it wins only
    // when no control lies inside.
    const double score = along + 2 * std::abs(across) + (inCone ? 0 : 1e6);
    if (score < bestScore) best = o, bestScore = score;
  }
  if (best) setFocus(best);
}

void Focus::press(DisplayObject& o) {
  // A drag still held down is ended first, so that the press does not overlap it.
  liftFinger();
  const Point c = centre(shownRect(o));
  logDebug("focus: press on ", o.name.empty() ? "(unnamed)" : o.name, " at ", c.x, ",", c.y);
  touch_.down(c.x, c.y);
  touch_.up(c.x, c.y);
}

void Focus::scroll(double dy) {
  DisplayObject* column = topmostWithRole(FocusRole::Scroll, false);
  if (!column || dy == 0) return;
  const Rect r = shownRect(*column);
  // Keeps both ends of the drag at least 20 inside the visible part of the column; one showing 40
  // or less is not scrolled.
  const double span = std::min(std::abs(dy), std::max(0.0, r.height - 40));
  if (span <= 0) return;
  const double dir = dy > 0 ? 1 : -1;
  // A finger drawn slowly across the middle of the column: it goes down,
  // moves in the direction asked, comes to rest and is lifted, so the column
  // moves by the length of the drag and hardly glides on.
  // The last drag of a key's stays down until the tick has seen it, as a
  // finger does, so whatever watches the column for a drag sees one.
  liftFinger();
  const Point c = centre(r);
  // A positive `dy` drags downwards. With the centre at 200 and a span of 100 the finger goes down
  // at 150, moves to 249 and ends at 250; the short last step is what brings it to rest.
  const double y0 = c.y - dir * span / 2, y1 = c.y + dir * span / 2;
  touch_.down(c.x, y0, kFinger);
  touch_.move(c.x, y1 - dir, kFinger);
  touch_.move(c.x, y1, kFinger);
  finger_ = Point{c.x, y1};
}

DisplayObject* Focus::topmostWithRole(FocusRole role, bool mustBeControl) const {
  // A control must be among the reachable buttons, and the last match in drawing order is the
  // topmost. Other elements, such as scroll columns, need not be buttons, so they are tested
  // directly from the top down.
  if (mustBeControl) {
    DisplayObject* found = nullptr;
    std::vector<DisplayObject*> all;
    collect(root_, all);
    const std::vector<DisplayObject*> list = controls();
    for (DisplayObject* o : all) {
      if (plays(roleOf(*o), role) && std::find(list.begin(), list.end(), o) != list.end())
        found = o;
    }
    return found;
  }
  std::vector<DisplayObject*> all;
  collect(root_, all);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    DisplayObject* o = *it;
    if (!plays(roleOf(*o), role)) continue;
    const Rect r = shownRect(*o);
    if (!r.empty() && reaches(root_, *o, centre(r))) return o;
  }
  return nullptr;
}

}  // namespace platform
