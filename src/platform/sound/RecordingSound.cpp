/*
 * Nothing is sounded here: each request becomes a record, and whether it is still playing is
 * worked out from the clock when someone asks. start() logs the play, fixes the moment the sound
 * will end and puts one state object both in the recorder's map and in the channel it returns, so
 * either side sees a stop or volume change at once. Channels co-own the clock and event log, and
 * so still work once the recorder is destroyed.
 */
#include "platform/sound/RecordingSound.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace platform {

class RecordingSound::Channel : public SoundChannel {
 public:
  Channel(std::shared_ptr<Core> core, int id, std::shared_ptr<ChannelState> state)
      : core_(std::move(core)), id_(id), state_(std::move(state)) {}

  void stop() override {
    // Logged even when the sound has already ended or been stopped, so repeated stops each leave
    // an event.
    core_->events.push_back({id_, ChannelEvent::Kind::Stop, state_->volume, core_->now()});
    state_->stopped = true;
  }
  void setVolume(double volume) override {
    state_->volume = volume;
    core_->events.push_back({id_, ChannelEvent::Kind::SetVolume, volume, core_->now()});
  }
  bool playing() const override { return core_->playing(*state_); }

 private:
  std::shared_ptr<Core> core_;
  int id_;
  std::shared_ptr<ChannelState> state_;
};

RecordingSound::RecordingSound(std::function<double()> clockMs)
    : core_(std::make_shared<Core>(Core{std::move(clockMs), {}})) {}

void RecordingSound::setNames(std::set<std::string> names) {
  names_ = std::move(names);
}

void RecordingSound::setDuration(const std::string& name, double durationMs) {
  durations_[name] = durationMs;
}

bool RecordingSound::has(const std::string& name) const {
  return !names_ || names_->contains(name);
}

std::vector<RecordingSound::Play> RecordingSound::playsOf(const std::string& name) const {
  std::vector<Play> out;
  std::copy_if(plays_.begin(), plays_.end(), std::back_inserter(out),
               [&](const Play& p) { return p.name == name; });
  return out;
}

std::optional<RecordingSound::Play> RecordingSound::lastPlay() const {
  if (plays_.empty()) return std::nullopt;
  return plays_.back();
}

bool RecordingSound::channelPlaying(int channel) const {
  auto found = channels_.find(channel);
  return found != channels_.end() && core_->playing(*found->second);
}

double RecordingSound::channelVolume(int channel) const {
  auto found = channels_.find(channel);
  return found == channels_.end() ? 0 : found->second->volume;
}

// Names, durations and the channel counter survive, so numbers from before a clear are not handed
// out again.
void RecordingSound::clear() {
  plays_.clear();
  core_->events.clear();
  // A channel that has finished stays finished; only playing ones are kept.
  std::erase_if(channels_, [&](const auto& c) { return !core_->playing(*c.second); });
}

bool RecordingSound::Core::playing(const ChannelState& state) const {
  if (state.stopped) return false;
  // The end itself counts as over, so a sound whose end equals its start is finished even on a
  // clock that stands still.
  return !state.endsAtMs || now() < *state.endsAtMs;
}

std::shared_ptr<SoundChannel> RecordingSound::start(const PlayRequest& request) {
  const int id = nextChannel_++;
  const double at = core_->now();
  // A count below 1 is timed as one play, while the record keeps the count as requested.
  const int plays = std::max(1, request.plays);
  plays_.push_back(Play{id, request.name, request.startMs, request.plays, request.volume, at,
                        std::filesystem::path(request.from.file_name()).filename().string(),
                        static_cast<int>(request.from.line()), request.from.function_name()});

  auto state = std::make_shared<ChannelState>();
  state->volume = request.volume;
  auto duration = durations_.find(request.name);
  if (duration != durations_.end()) {
    // A 1000 ms sound started 200 ms in, three times, at clock 500 ends at 500 + 800 * 3 = 2900.
    // An offset past the sound's length gives 0, so it ends at once.
    state->endsAtMs = at + std::max(0.0, duration->second - request.startMs) * plays;
  } else if (plays == 1) {
    state->endsAtMs = at;
  }
  channels_[id] = state;
  return std::make_shared<Channel>(core_, id, std::move(state));
}

}  // namespace platform
