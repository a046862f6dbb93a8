/*
 * Dresses the castle grounds: the placeholder children go, the level's backdrop is inserted at
 * index 0 so that it lies behind the castle clip, and that clip stops on the frame numbered like
 * the castle rank.
 */
#include "expedition/ListMenuDT.h"

#include "platform/display/Picture.h"

std::vector<platform::RequiredChild> ListMenuDT::requiredChildren() const {
  using platform::RequiredChild;
  return {RequiredChild::of("dummy"), RequiredChild::of("end_a"), RequiredChild::of("end_b"),
          RequiredChild::of<platform::Clip>("siro")};
}

void ListMenuDT::_ini(std::shared_ptr<const platform::Image> haikeiBit, int shiroRank) {
  for (const char* n : {"dummy", "end_a", "end_b"}) removeChild(platform::requireChild(*this, n));
  auto pic = std::make_unique<platform::Picture>(std::move(haikeiBit));
  pic->name = "haikei";
  pic->x = -320;
  pic->y = -75;
  addChildAt(std::move(pic), 0);
  platform::requireChild<platform::Clip>(*this, "siro")->gotoAndStop(shiroRank);
}
