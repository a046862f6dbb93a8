#include "assembly/GameStart.h"

#include "app/MainSound.h"
#include "assembly/GameAssembly.h"

GameStart::Parts GameStart::open(const Options& options) {
  Parts parts;
  parts.library = std::make_unique<platform::Library>();
  parts.library->startLoad(options.assets / "library", options.generated / "art");
  parts.scenes = GameAssembly::addParts(*parts.library);
  parts.backend = options.window ? platform::Backend::window(options.device, options.renderer)
                                 : platform::Backend::headless(options.device);
  // After the backend, which sets SDL up for the kind of run it is.
  platform::SdlMixerSound::Options sound;
  sound.mute = options.mute;
  // Music is checked at start-up but decoded when first played: only the
  // music that plays takes memory.
  const auto& music = MainSound::musicAssetNames();
  sound.decodeOnFirstPlay = {music.begin(), music.end()};
  parts.sound = std::make_unique<platform::SdlMixerSound>(options.generated / "sound",
                                                          MainSound::assetNames(), sound);
  parts.library->finishLoad();
  return parts;
}
