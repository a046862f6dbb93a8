#include "ui/TreasureChest.h"

#include <string>

#include "platform/library/AssetError.h"

namespace {
platform::Clip* requireClip(const platform::Clip& owner, const std::string& name) {
  auto* clip = owner.childAs<platform::Clip>(name);
  if (!clip) throw platform::AssetError("ui_effects.json", "TreasureChest", "missing clip " + name);
  return clip;
}
}  // namespace

void TreasureChest::ready() {
  takara1 = requireClip(*this, "takara1");
  takara2 = requireClip(*this, "takara2");
  nakami = requireClip(*this, "nakami");
  // The library's frame actions swap the chests; the contents depend on game state.
  addFrameScript(kOpenFrame, [this] { open(); });
}

void TreasureChest::open() {
  const int stage = stageSource ? stageSource() : 0;
  if (stage == kLastStage) nakami->gotoAndStop(2);
}
