#include "platform/sdl/SdlMixerSound.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/library/AssetError.h"
#include "platform/log/Log.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/SoundFile.h"
#include "platform/sound/SilentChannel.h"

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kMaxMixChannels = 256;

int mixVolume(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * AudioMixer::kMaxVolume));
}

// Runs on whichever thread posts the event: it only raises the flag, and the
// next play on the main thread acts on it.
int watchDeviceRemoval(void* flag, SDL_Event* event) {
  if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
  }
  return 0;
}

}  // namespace

// One sound file and where its decoding stands.
struct SdlMixerSound::Sound {
  enum class State {
    // Waiting for the worker: an effect to decode, a piece of music whose
    // headers it reads.
    queued,
    // Being decoded or read, by the worker or by a play.
    busy,
    // Music with sound headers, decoded on its first play.
    checked,
    decoded,
    // Failed to decode: a broken asset.
    failed,
    // Music that read well at start-up and failed to decode since: silent.
    lost,
  };
  std::string name;
  std::filesystem::path file;
  bool effect = true;
  State state = State::queued;
  std::vector<std::uint8_t> pcm;
};

// State shared by the system and the channels it handed out, so a channel that
// outlives the system stays harmless.
struct SdlMixerSound::Mixer {
  bool open = false;
  AudioMixer audio;
  // Set when the output device is unplugged or fails while running.
  std::atomic<bool> deviceRemoved = false;
  SampleFormat format;
  int frameBytes = 0;
  // Bumped each time a mixer channel starts a sound: a handle whose number no
  // longer matches belongs to a sound that is over, and may not touch the
  // channel's new sound.
  std::vector<std::uint64_t> generation;
};

// The worker that decodes the effects and reads the music's headers in the
// background, and the table of sounds it shares with the main thread. A
// sound's samples are written only by whoever moved it to busy, and read
// only once it is decoded; its state changes under the lock.
class SdlMixerSound::Decoder {
 public:
  Decoder(std::vector<Sound> sounds, SampleFormat format)
      : format_(format), sounds_(std::move(sounds)) {
    for (Sound& s : sounds_) byName_[s.name] = &s;
    SoundFile::prepareConverters(format_);
    worker_ = std::thread([this] { run(); });
  }
  ~Decoder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    worker_.join();
  }

  // The sound's samples, decoded here if the worker has not reached it;
  // null for a name it does not have or music that can no longer be
  // decoded. Throws the AssetError of a file that fails to decode.
  const std::vector<std::uint8_t>* samples(const std::string& name) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return nullptr;
    Sound& s = *found->second;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return s.state != Sound::State::busy; });
    switch (s.state) {
      case Sound::State::decoded:
        return &s.pcm;
      case Sound::State::lost:
        return nullptr;
      case Sound::State::failed:
        throw *failure_;
      case Sound::State::queued:
      case Sound::State::checked:
      case Sound::State::busy:
        break;
    }
    const bool checked = s.state == Sound::State::checked;
    s.state = Sound::State::busy;
    lock.unlock();
    std::string problem = decode(s);
    lock.lock();
    finish(s, problem, checked);
    if (s.state == Sound::State::failed) throw *failure_;
    if (s.state == Sound::State::lost) return nullptr;
    logDebug("sound: decoded ", name, " on its first play");
    return &s.pcm;
  }

  void check() const {
    if (!broken_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    throw *failure_;
  }

  void finishAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_; });
    if (failure_) throw *failure_;
  }

  std::size_t decodedBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (const Sound& s : sounds_) {
      if (s.state == Sound::State::decoded) bytes += s.pcm.size();
    }
    return bytes;
  }

  std::size_t decodedCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        sounds_.begin(), sounds_.end(), [](auto& s) { return s.state == Sound::State::decoded; }));
  }

 private:
  // Music headers first (a moment's work), then the effects in their order.
  void run() {
    std::vector<Sound*> order;
    for (Sound& s : sounds_) {
      if (!s.effect) order.push_back(&s);
    }
    for (Sound& s : sounds_) {
      if (s.effect) order.push_back(&s);
    }
    for (Sound* s : order) {
      std::unique_lock lock(mutex_);
      if (stop_) break;
      if (s->state != Sound::State::queued) continue;
      s->state = Sound::State::busy;
      lock.unlock();
      std::string problem;
      if (s->effect) {
        problem = decode(*s);
      } else {
        problem = SoundFile::checkHeaders(s->file);
      }
      lock.lock();
      if (!s->effect && problem.empty()) {
        s->state = Sound::State::checked;
        changed_.notify_all();
      } else {
        finish(*s, problem, false);
      }
    }
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }

  // Fills the sound's samples; what went wrong, or empty.
  std::string decode(Sound& s) const {
    try {
      s.pcm = SoundFile::decode(s.file, format_);
      return {};
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  // Under the lock: the outcome of a decode of `s`, which was `checked` when
  // it started.
  void finish(Sound& s, const std::string& problem, bool checked) {
    if (problem.empty()) {
      s.state = Sound::State::decoded;
    } else if (checked) {
      // It read well at start-up; whatever happened since, the game goes on.
      logError("sound: ", s.file.string(), ": ", s.name, ": ", problem);
      s.pcm.clear();
      s.state = Sound::State::lost;
    } else {
      s.pcm.clear();
      s.state = Sound::State::failed;
      if (!failure_) {
        failure_.emplace(s.file.string(), s.name, problem);
        broken_.store(true, std::memory_order_release);
      }
    }
    changed_.notify_all();
  }

  const SampleFormat format_;
  std::vector<Sound> sounds_;
  std::map<std::string, Sound*> byName_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  bool done_ = false;
  // The first file that failed to decode.
  std::optional<AssetError> failure_;
  std::atomic<bool> broken_ = false;
  std::thread worker_;
};

class SdlMixerSound::Channel : public SoundChannel {
 public:
  Channel(std::shared_ptr<Mixer> mixer, int channel)
      : mixer_(std::move(mixer)), channel_(channel), generation_(mixer_->generation[channel]) {}

  void stop() override {
    if (ours()) mixer_->audio.halt(channel_);
  }
  void setVolume(double volume) override {
    if (ours()) mixer_->audio.setVolume(channel_, mixVolume(volume));
  }
  bool playing() const override { return ours() && mixer_->audio.playing(channel_); }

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
  // Every file is there and starts like a sound file, heard or not: a sound
  // missing from the build is the build's fault and stops start-up.
  std::vector<Sound> sounds;
  for (const std::string& name : names) {
    if (std::any_of(sounds.begin(), sounds.end(), [&](auto& s) { return s.name == name; }))
      continue;
    Sound& s = sounds.emplace_back();
    s.name = name;
    s.file = checkFile(dir, name);
    s.effect = !options.decodeOnFirstPlay.contains(name);
  }
  if (options.mute) {
    logInfo("sound: muted");
  } else {
    openDevice(options);
  }
  if (!mixer_->open) return;
  decoder_ = std::make_unique<Decoder>(std::move(sounds), mixer_->format);
  logInfo("sound: ", names_.size(), " sounds checked; effects decoding in the background");
}

std::filesystem::path SdlMixerSound::checkFile(const std::filesystem::path& dir,
                                               const std::string& name) const {
  std::filesystem::path file = dir / (name + ".ogg");
  if (!std::filesystem::exists(file) && std::filesystem::exists(dir / (name + ".wav")))
    file = dir / (name + ".wav");
  if (const std::string problem = SoundFile::checkMagic(file); !problem.empty())
    throw AssetError(file.string(), name, problem);
  return file;
}

SdlMixerSound::~SdlMixerSound() {
  shutDown();
}

void SdlMixerSound::openDevice(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarn("sound: no audio driver, playing silently: ", SDL_GetError());
    return;
  }
  const SampleFormat want{kFrequency, AUDIO_S16SYS, std::clamp(options.outputChannels, 1, 2)};
  std::string error;
  if (!mixer_->audio.open(want, kBufferFrames, std::max(1, options.channels), error)) {
    logWarn("sound: cannot open the audio device, playing silently: ", error);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const SampleFormat& got = mixer_->audio.output();
  mixer_->format = got;
  mixer_->frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(got.format) / 8) * got.channels;
  mixer_->generation.assign(static_cast<std::size_t>(mixer_->audio.voices()), 0);
  mixer_->open = true;
  SDL_AddEventWatch(watchDeviceRemoval, &mixer_->deviceRemoved);
  logInfo("sound: device open at ", got.frequency, " Hz, ", got.channels, " channels");
}

const std::vector<std::uint8_t>* SdlMixerSound::samplesFor(const std::string& name) {
  return decoder_ ? decoder_->samples(name) : nullptr;
}

void SdlMixerSound::shutDown() {
  if (!mixer_->open) return;
  SDL_DelEventWatch(watchDeviceRemoval, &mixer_->deviceRemoved);
  mixer_->audio.close();
  mixer_->open = false;
  decoder_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerSound::has(const std::string& name) const {
  return names_.contains(name);
}

bool SdlMixerSound::silent() const {
  return !mixer_->open;
}

std::size_t SdlMixerSound::decodedBytes() const {
  return decoder_ ? decoder_->decodedBytes() : 0;
}

void SdlMixerSound::checkDecodes() const {
  if (decoder_) decoder_->check();
}

void SdlMixerSound::finishDecoding() {
  if (decoder_) decoder_->finishAll();
}

void SdlMixerSound::deviceLost() {
  if (!mixer_->open) return;
  logWarn("sound: audio device lost, playing silently from now on");
  shutDown();
}

std::shared_ptr<SoundChannel> SdlMixerSound::start(const PlayRequest& request) {
  if (mixer_->deviceRemoved) deviceLost();
  if (!mixer_->open) return std::make_shared<SilentChannel>();
  checkDecodes();
  const std::vector<std::uint8_t>* samples = samplesFor(request.name);
  if (samples == nullptr) {
    logError("sound: nothing to play for ", request.name, " (asked at ", request.from.file_name(),
             ":", request.from.line(), ")");
    return std::make_shared<SilentChannel>();
  }

  // A start offset plays the decoded samples from that frame on.
  const double startMs = std::max(0.0, request.startMs);
  const auto frames =
      static_cast<std::uint64_t>(std::llround(startMs * mixer_->format.frequency / 1000.0));
  const std::uint64_t offset = frames * static_cast<std::uint64_t>(mixer_->frameBytes);
  if (offset >= samples->size()) return std::make_shared<SilentChannel>();

  AudioMixer& audio = mixer_->audio;
  int channel = audio.freeVoice();
  if (channel < 0 && audio.voices() < kMaxMixChannels) {
    audio.addVoices(std::min(kMaxMixChannels, audio.voices() * 2));
    mixer_->generation.resize(static_cast<std::size_t>(audio.voices()), 0);
    channel = audio.freeVoice();
  }
  if (channel < 0) {
    logWarn("sound: every channel is busy, dropping ", request.name);
    return std::make_shared<SilentChannel>();
  }

  ++mixer_->generation[static_cast<std::size_t>(channel)];
  audio.play(channel, samples->data() + offset,
             static_cast<std::uint32_t>(samples->size() - offset), std::max(1, request.plays),
             mixVolume(request.volume));
  return std::make_shared<Channel>(mixer_, channel);
}

}  // namespace platform
