#include "expedition/DispYusha.h"

#include <algorithm>

#include "platform/display/TextField.h"
#include "ui/Binding.h"

namespace {

// The red pulse of the strengthening item: up over ten ticks, down over ten.
double glowRed(int cnt) {
  // Count 5 gives 127.5, count 10 the full 255, count 15 again 127.5 and count 20 gives 0.
  return cnt <= 10 ? 255.0 * cnt * 0.1 : 255.0 * (10 - (cnt - 10)) * 0.1;
}

}  // namespace

std::vector<platform::RequiredChild> DispYusha::requiredChildren() const {
  using platform::RequiredChild;
  return {RequiredChild::of<platform::Clip>("_in"),
          RequiredChild::of("_in.dummy"),
          RequiredChild::of("mater._in"),
          RequiredChild::of<platform::TextField>("name_mc.name1"),
          RequiredChild::of<platform::TextField>("name_mc.name2"),
          RequiredChild::of<platform::Clip>("ani_mc")};
}

void DispYusha::ready() {
  in_ = platform::requireChild<platform::Clip>(*this, "_in");
  auto* dummy = platform::requireChild(*in_, "dummy");
  const int depth = in_->indexOf(dummy);
  in_->removeChild(dummy);
  for (int k = 1; k <= 5; ++k) {
    auto pic = std::make_unique<platform::Picture>();
    pic->name = "bitmap" + std::to_string(k);
    bitmap[k] = pic.get();
    in_->addChildAt(std::move(pic), depth + k - 1);
  }
  materIn_ = platform::requireChild(*this, "mater._in");
  name_ = platform::requireChild(*this, "name_mc");
  ani_ = platform::requireChild<platform::Clip>(*this, "ani_mc");
}

void DispYusha::_ini(const std::vector<ImageRef>& murabito, const std::vector<ImageRef>& soubi,
                     const std::string& letter, int level) {
  auto at = [](const std::vector<ImageRef>& v, std::size_t i) {
    return i < v.size() ? v[i] : nullptr;
  };
  bind::centre(*bitmap[1], at(murabito, 6));
  bind::centre(*bitmap[2], at(soubi, 3));
  bind::centre(*bitmap[3], at(soubi, 4));
  bind::centre(*bitmap[4], at(murabito, 7));
  bind::centre(*bitmap[5], at(soubi, 5));
  platform::requireChild<platform::TextField>(*this, "name_mc.name1")->setText(letter);
  platform::requireChild<platform::TextField>(*this, "name_mc.name2")
      ->setText(std::to_string(level));
}

void DispYusha::sync(const Expedition::Yusha& h) {
  x = h.x;
  y = h.y;
  // Only the figure turns round; its name tag and bar stay readable.
  in_->scaleX = h.muki == 2 ? -1 : 1;
  alpha = static_cast<double>(h.alpha) / Expedition::fadeTicks;
  in_->x = h.inX;
  // At the start of a floor the tag moves right, off the floor's name plate.
  name_->x = std::max(0, nameTagMinX - h.x);
  const bool fallen = h.stat == 2;
  const bool second = h.arukuDotti != 0;
  bitmap[1]->visible = !fallen;
  bitmap[2]->visible = !fallen && !second;
  bitmap[3]->visible = !fallen && second;
  bitmap[4]->visible = fallen;
  bitmap[5]->visible = fallen;
  const double restY = bitmap[1]->image() ? -bitmap[1]->image()->height() / 2.0 : 0;
  bitmap[1]->y = restY + (!fallen && second ? 3 : 0);
  materIn_->scaleX = h.hp_max > 0 ? static_cast<double>(h.hp_now) / h.hp_max : 0;
  in_->colorTransform.redOffset = h.doPing == 1 ? glowRed(h.doPingAniCnt) : 0;
  if (h.blinkFrame != lastBlink_) {
    lastBlink_ = h.blinkFrame;
    if (h.blinkFrame == 2) gotoAndPlay(2);
  }
}

void DispYusha::itemAni(int n) {
  // The inner clip picks the picture for the item while the outer one plays the movement.
  if (auto* inner = dynamic_cast<platform::Clip*>(ani_->child("_in"))) inner->gotoAndStop(n);
  ani_->gotoAndPlay(2);
}
