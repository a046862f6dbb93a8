/*
 * Finds the three clips of a chest and picks the look of its contents on the opening frame. The
 * stage is asked for at that moment, so a source set after ready() still counts.
 */
#include "ui/TreasureChest.h"

#include <string>

namespace {
// ready() picks the clips by index, so the order must stay.
constexpr const char* kChests[] = {"takara1", "takara2", "nakami"};
}  // namespace

std::vector<platform::RequiredChild> TreasureChest::requiredChildren() const {
  std::vector<platform::RequiredChild> r;
  for (const char* name : kChests) r.push_back(platform::RequiredChild::of<platform::Clip>(name));
  return r;
}

void TreasureChest::ready() {
  takara1 = platform::requireChild<platform::Clip>(*this, kChests[0]);
  takara2 = platform::requireChild<platform::Clip>(*this, kChests[1]);
  nakami = platform::requireChild<platform::Clip>(*this, kChests[2]);
  // The library's frame actions swap the chests; the contents depend on game state.
  addFrameScript(kOpenFrame, [this] { open(); });
}

void TreasureChest::open() {
  const int stage = stageSource ? stageSource() : 0;
  // Stage 10 moves the contents to frame 2; any other value leaves their frame alone.
  if (stage == kLastStage) nakami->gotoAndStop(2);
}
