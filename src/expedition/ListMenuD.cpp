#include "expedition/ListMenuD.h"

#include "platform/display/Msg.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"
#include "ui/PicHolder.h"
#include "ui/PicHolderCentered.h"

namespace {

constexpr int kShift = 30;
// Space between a monster's head and its HP bar.
constexpr int kBarGap = 10;

}  // namespace

std::vector<platform::RequiredChild> ListMenuD::requiredChildren() const {
  using platform::RequiredChild;
  std::vector<RequiredChild> r = {RequiredChild::of("dummy"),
                                  RequiredChild::of("end_a"),
                                  RequiredChild::of("end_b"),
                                  RequiredChild::of<platform::Clip>("cover"),
                                  RequiredChild::of<PicHolder>("cover._in"),
                                  RequiredChild::of("kanban1"),
                                  RequiredChild::of("kanban2"),
                                  RequiredChild::of<platform::TextField>("floor_txt")};
  for (int k = 1; k <= 4; ++k) {
    r.push_back(RequiredChild::of<platform::Clip>("m" + std::to_string(k)));
    r.push_back(RequiredChild::of("m" + std::to_string(k) + "._in"));
    r.push_back(RequiredChild::of<platform::Clip>("m" + std::to_string(k) + ".mater._in"));
  }
  for (int k = 1; k <= 5; ++k) {
    r.push_back(RequiredChild::of<platform::Clip>("c" + std::to_string(k)));
    r.push_back(RequiredChild::of<PicHolder>("c" + std::to_string(k) + "._in"));
  }
  return r;
}

void ListMenuD::_ini(int floor, const ImageRef& haikeiBit, std::array<ImageRef, 3> monsPoses,
                     std::array<ImageRef, 3> bossPoses, const std::array<ImageRef, 13>& items) {
  listNo = floor;
  poses_ = monsPoses;
  boss_ = bossPoses;
  items_ = items;
  removeChild(platform::requireChild(*this, "dummy"));
  auto pic = std::make_unique<platform::Picture>(haikeiBit);
  pic->name = "haikei";
  pic->x = -320;
  pic->y = -50;
  addChildAt(std::move(pic), 0);
  cover = platform::requireChild<platform::Clip>(*this, "cover");
  platform::requireChild<PicHolder>(*cover, "_in")->bitmap->setImage(haikeiBit);
  platform::requireChild<platform::TextField>(*this, "floor_txt")
      ->setText(platform::Msg("地下{1}F").arg(floor));
  for (const char* n : {"end_a", "end_b"}) removeChild(platform::requireChild(*this, n));

  auto m = [this](int k) {
    return platform::requireChild<platform::Clip>(*this, "m" + std::to_string(k));
  };
  auto c = [this](int k) {
    return platform::requireChild<platform::Clip>(*this, "c" + std::to_string(k));
  };
  // Even floors are walked left to right, odd floors right to left.
  if (floor % 2 == 0) {
    platform::requireChild(*this, "kanban2")->visible = false;
    removeChild(m(1));
    for (int k = 1; k <= 3; ++k) {
      monsMC[k] = m(k + 1);
      monsMC[k]->x -= kShift;
      // Only the figure faces left; the HP bar still fills from its left end.
      platform::requireChild(*monsMC[k], "_in")->scaleX = -1;
    }
    removeChild(c(1));
    for (int k = 1; k <= 4; ++k) {
      coinMC[k] = c(k + 1);
      coinMC[k]->x -= k == 4 ? 45 : kShift;
    }
  } else {
    platform::requireChild(*this, "kanban1")->visible = false;
    removeChild(m(4));
    for (int k = 1; k <= 3; ++k) {
      monsMC[k] = m(4 - k);
      monsMC[k]->x += kShift;
    }
    removeChild(c(5));
    for (int k = 1; k <= 4; ++k) {
      coinMC[k] = c(5 - k);
      coinMC[k]->x += kShift;
    }
  }
  for (int k = 1; k <= 4; ++k) coinMC[k]->visible = false;
  // The boss's bar has its own look and stands above its taller figure.
  for (int k = 1; k <= 3; ++k) {
    const bool boss = floor == 10 && k == 3;
    auto* bar = monsBar_[k] = platform::requireChild(*monsMC[k], "mater");
    monsMater_[k] = platform::requireChild<platform::Clip>(*monsMC[k], "mater._in");
    monsMater_[k]->gotoAndStop(boss ? 1 : 2);
    const auto& pose = (boss ? boss_ : poses_)[1];
    if (pose) bar->y = -pose->height() / 2.0 - kBarGap;
  }
}

void ListMenuD::sync(const Expedition::Floor& f) {
  for (int k = 1; k <= 3; ++k) {
    auto& clip = *monsMC[k];
    const auto& mo = f.mons[k];
    clip.x = mo.x;
    clip.visible = mo.shown;
    if (clip.currentFrame() != mo.frame) clip.gotoAndStop(mo.frame);
    // A beaten monster's bar goes at once; its figure fades on.
    monsBar_[k]->visible = mo.stat == 0;
    // A maximum of 0 gives an empty bar instead of a division by zero.
    monsMater_[k]->scaleX = mo.hp_max > 0 ? static_cast<double>(mo.hp_now) / mo.hp_max : 0;
    if (auto* in = dynamic_cast<PicHolderCentered*>(clip.child("_in"))) {
      in->x = mo.inX;
      const auto& poses = listNo == 10 && k == 3 ? boss_ : poses_;
      const auto& img = poses[mo.arukuDotti != 0 ? 2 : 1];
      if (in->bitmap->image() != img) {
        in->bitmap->setImage(img);
        in->bitmap->x = img ? -img->width() / 2.0 : 0;
        in->bitmap->y = img ? -img->height() / 2.0 : 0;
      }
    }
  }
  for (int k = 1; k <= 4; ++k) {
    auto& clip = *coinMC[k];
    const bool shown = f.coinShown[k] && f.coinStat[k] == 1;
    clip.visible = shown;
    if (!shown) continue;
    // The picture is set up again when the slot's kind changes; shownKind_ starts at 0, so the
    // first item shown goes through here.
    if (shownKind_[k] != f.coinDiv[k]) {
      shownKind_[k] = f.coinDiv[k];
      const auto& img = f.coinDiv[k] >= 1 && f.coinDiv[k] <= 12 ? items_[f.coinDiv[k]] : nullptr;
      auto* holder = platform::requireChild<PicHolder>(clip, "_in");
      holder->bitmap->setImage(img);
      // The middle of the picture's bottom edge stands on the slot's origin.
      holder->bitmap->x = img ? -img->width() / 2.0 : 0;
      holder->bitmap->y = img ? -img->height() : 0;
      // Items lie above the cover, so the treasure shows on an unreached floor.
      addChild(&clip);
    }
    clip.gotoAndStop(itemAniCnt);
  }
  // One counter serves the four slots, so the items of a floor animate in step through frames 1 to
  // 33.
  if (++itemAniCnt > itemAniMax) itemAniCnt = 1;
  cover->visible = f.covered;
  cover->alpha = static_cast<double>(f.coverAlpha) / Expedition::fadeTicks;
}
