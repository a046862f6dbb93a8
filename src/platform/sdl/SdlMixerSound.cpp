#include "platform/sdl/SdlMixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <utility>

#include "platform/library/AssetError.h"
#include "platform/log/Log.h"
#include "platform/sound/SilentChannel.h"

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kMaxMixChannels = 256;

int mixVolume(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Runs on whichever thread posts the event: it only raises the flag, and the
// next play on the main thread acts on it.
int watchDeviceRemoval(void* flag, SDL_Event* event) {
  if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
  }
  return 0;
}

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

}  // namespace

// State shared by the system and the channels it handed out, so a channel that
// outlives the system stays harmless.
struct SdlMixerSound::Mixer {
  bool open = false;
  // Set when the output device is unplugged or fails while running.
  std::atomic<bool> deviceRemoved = false;
  int frameBytes = 0;
  int frequency = 0;
  // Bumped each time a mixer channel starts a sound: a handle whose number no
  // longer matches belongs to a sound that is over, and may not touch the
  // channel's new sound.
  std::vector<std::uint64_t> generation;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
  // Checked at start-up, decoded on their first play.
  std::map<std::string, std::filesystem::path> later;
  // Views starting part way into a decoded chunk. They borrow its buffer
  // (allocated = 0, so the mixer never frees it) and live as long as it.
  std::map<std::pair<std::string, std::uint32_t>, std::unique_ptr<Mix_Chunk>> views;
};

class SdlMixerSound::Channel : public SoundChannel {
 public:
  Channel(std::shared_ptr<Mixer> mixer, int channel)
      : mixer_(std::move(mixer)), channel_(channel), generation_(mixer_->generation[channel]) {}

  void stop() override {
    if (ours()) Mix_HaltChannel(channel_);
  }
  void setVolume(double volume) override {
    if (ours()) Mix_Volume(channel_, mixVolume(volume));
  }
  bool playing() const override { return ours() && Mix_Playing(channel_) != 0; }

 private:
  bool ours() const { return mixer_->open && mixer_->generation[channel_] == generation_; }

  std::shared_ptr<Mixer> mixer_;
  int channel_;
  std::uint64_t generation_;
};

SdlMixerSound::SdlMixerSound(std::filesystem::path dir, const std::vector<std::string>& names)
    : SdlMixerSound(std::move(dir), names, Options{}) {}

SdlMixerSound::SdlMixerSound(std::filesystem::path dir, const std::vector<std::string>& names,
                             Options options)
    : names_(names.begin(), names.end()), mixer_(std::make_shared<Mixer>()) {
  if (options.mute) {
    logInfo("sound: muted");
  } else {
    openDevice(options);
  }
  if (!mixer_->open) {
    // Nothing will be heard, but a sound missing from the build is still the
    // build's fault and stops start-up.
    checkFiles(dir);
    return;
  }
  try {
    for (const std::string& name : names_) {
      load(dir, name, !options.decodeOnFirstPlay.contains(name));
    }
  } catch (...) {
    shutDown();
    throw;
  }
  logInfo("sound: ", mixer_->chunks.size(), " of ", names_.size(), " sounds decoded, ",
          decodedBytes() / 1024, " KiB");
}

void SdlMixerSound::checkFiles(const std::filesystem::path& dir) const {
  for (const std::string& name : names_) {
    std::filesystem::path file = dir / (name + ".ogg");
    if (!std::filesystem::exists(file) && std::filesystem::exists(dir / (name + ".wav")))
      file = dir / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in || !in.read(magic, 4))
      throw AssetError(file.string(), name, "sound file missing or unreadable");
    const std::string m(magic, 4);
    if (m != "OggS" && m != "RIFF")
      throw AssetError(file.string(), name, "not an Ogg or WAV sound file");
  }
}

SdlMixerSound::~SdlMixerSound() {
  shutDown();
}

void SdlMixerSound::openDevice(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarn("sound: no audio driver, playing silently: ", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, std::clamp(options.outputChannels, 1, 2),
                          kBufferFrames, nullptr, 0) != 0) {
    logWarn("sound: cannot open the audio device, playing silently: ", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0;
  Uint16 format = 0;
  int deviceChannels = 0;
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  mixer_->frequency = frequency;
  mixer_->frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * deviceChannels;
  mixer_->generation.assign(
      static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, options.channels))), 0);
  mixer_->open = true;
  SDL_AddEventWatch(watchDeviceRemoval, &mixer_->deviceRemoved);
  logInfo("sound: device open at ", frequency, " Hz, ", deviceChannels, " channels");
}

void SdlMixerSound::load(const std::filesystem::path& dir, const std::string& name, bool now) {
  std::filesystem::path file = dir / (name + ".ogg");
  if (!std::filesystem::exists(file) && std::filesystem::exists(dir / (name + ".wav"))) {
    file = dir / (name + ".wav");
  }
  if (!std::filesystem::exists(file)) throw AssetError(file.string(), name, "sound file missing");
  if (now) {
    decode(name, file);
    return;
  }
  // Opening it as a stream reads only its headers: enough to know it will
  // decode later.
  Mix_Music* probe = Mix_LoadMUS(file.string().c_str());
  if (probe == nullptr) throw AssetError(file.string(), name, Mix_GetError());
  Mix_FreeMusic(probe);
  mixer_->later[name] = file;
}

void SdlMixerSound::decode(const std::string& name, const std::filesystem::path& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (chunk == nullptr) throw AssetError(file.string(), name, Mix_GetError());
  mixer_->chunks[name].reset(chunk);
}

Mix_Chunk* SdlMixerSound::chunkFor(const std::string& name) {
  auto found = mixer_->chunks.find(name);
  if (found != mixer_->chunks.end()) return found->second.get();
  auto later = mixer_->later.find(name);
  if (later == mixer_->later.end()) return nullptr;
  const std::filesystem::path file = later->second;
  mixer_->later.erase(later);
  try {
    decode(name, file);
  } catch (const AssetError& e) {
    // It read well at start-up; whatever happened since, the game goes on.
    logError("sound: ", e.what());
    return nullptr;
  }
  logDebug("sound: decoded ", name, " on its first play");
  return mixer_->chunks[name].get();
}

void SdlMixerSound::shutDown() {
  if (!mixer_->open) return;
  SDL_DelEventWatch(watchDeviceRemoval, &mixer_->deviceRemoved);
  Mix_HaltChannel(-1);
  mixer_->open = false;
  mixer_->views.clear();
  mixer_->chunks.clear();
  mixer_->later.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerSound::has(const std::string& name) const {
  return names_.contains(name);
}

bool SdlMixerSound::silent() const {
  return !mixer_->open;
}

std::size_t SdlMixerSound::decodedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, chunk] : mixer_->chunks) bytes += chunk->alen;
  return bytes;
}

void SdlMixerSound::deviceLost() {
  if (!mixer_->open) return;
  logWarn("sound: audio device lost, playing silently from now on");
  shutDown();
}

std::shared_ptr<SoundChannel> SdlMixerSound::start(const PlayRequest& request) {
  if (mixer_->deviceRemoved) deviceLost();
  if (!mixer_->open) return std::make_shared<SilentChannel>();
  Mix_Chunk* chunk = chunkFor(request.name);
  if (chunk == nullptr) {
    logError("sound: nothing to play for ", request.name, " (asked at ", request.from.file_name(),
             ":", request.from.line(), ")");
    return std::make_shared<SilentChannel>();
  }

  const double startMs = std::max(0.0, request.startMs);
  const auto frames =
      static_cast<std::uint64_t>(std::llround(startMs * mixer_->frequency / 1000.0));
  const std::uint64_t offset = frames * static_cast<std::uint64_t>(mixer_->frameBytes);
  if (offset >= chunk->alen) return std::make_shared<SilentChannel>();
  if (offset > 0) {
    auto& view = mixer_->views[{request.name, static_cast<std::uint32_t>(offset)}];
    if (!view) {
      view = std::make_unique<Mix_Chunk>();
      view->allocated = 0;
      view->abuf = chunk->abuf + offset;
      view->alen = chunk->alen - static_cast<Uint32>(offset);
      view->volume = chunk->volume;
    }
    chunk = view.get();
  }

  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 && mixer_->generation.size() < kMaxMixChannels) {
    const int more =
        std::min<int>(kMaxMixChannels, static_cast<int>(mixer_->generation.size()) * 2);
    mixer_->generation.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0) {
    logWarn("sound: every channel is busy, dropping ", request.name);
    return std::make_shared<SilentChannel>();
  }

  // The volume is set before the sound starts so its first samples are
  // already at the right level.
  Mix_Volume(channel, mixVolume(request.volume));
  ++mixer_->generation[static_cast<std::size_t>(channel)];
  if (Mix_PlayChannel(channel, chunk, std::max(1, request.plays) - 1) < 0) {
    logWarn("sound: cannot play ", request.name, ": ", Mix_GetError());
    return std::make_shared<SilentChannel>();
  }
  return std::make_shared<Channel>(mixer_, channel);
}

}  // namespace platform
