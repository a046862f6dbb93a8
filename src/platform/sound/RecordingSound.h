#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace platform {

// A sound system for tests: nothing is heard, everything is written down.
// Each play gets a numbered channel; the channel's stops and volume changes
// are written down too, all stamped with the clock given at construction.
class RecordingSound : public SoundSystem {
 public:
  struct Play {
    int channel = 0;
    std::string name;
    double startMs = 0;
    int plays = 1;
    double volume = 0;
    double atMs = 0;
    // Where the play was asked for: file name (no folder), line and function.
    std::string file;
    int line = 0;
    std::string function;
  };
  struct ChannelEvent {
    enum class Kind { Stop, SetVolume };
    int channel = 0;
    Kind kind = Kind::Stop;
    double volume = 0;
    double atMs = 0;
  };

  // Without a clock every time stamp is 0.
  explicit RecordingSound(std::function<double()> clockMs = {});

  // Only these names exist from now on; until called, every name does.
  void setNames(std::set<std::string> names);
  // A sound of known length: its channel plays until `durationMs` (less the
  // start offset) times its play count has passed on the clock. Sounds of
  // unknown length play until stopped when repeated, and are over at once
  // when played once.
  void setDuration(const std::string& name, double durationMs);

  bool has(const std::string& name) const override;

  const std::vector<Play>& plays() const { return plays_; }
  const std::vector<ChannelEvent>& events() const { return core_->events; }
  // Plays of one sound, in order.
  std::vector<Play> playsOf(const std::string& name) const;
  // The last play, or none when nothing was played.
  std::optional<Play> lastPlay() const;
  // The channel of play number `channel` (as in Play::channel): playing or
  // not, and its volume now.
  bool channelPlaying(int channel) const;
  double channelVolume(int channel) const;
  // Forgets what was recorded and the channels that have finished (they read
  // as not playing, at volume 0); channels handed out stay valid.
  void clear();

 protected:
  std::shared_ptr<SoundChannel> start(const PlayRequest& request) override;

 private:
  class Channel;
  struct ChannelState {
    bool stopped = false;
    double volume = 0;
    // When the sound ends by itself on the clock; none: never (until stopped).
    std::optional<double> endsAtMs;
  };

  // The clock and the event log, shared with the channels so that a channel
  // kept after the recorder is gone stays harmless.
  struct Core {
    std::function<double()> clockMs;
    std::vector<ChannelEvent> events;
    double now() const { return clockMs ? clockMs() : 0; }
    bool playing(const ChannelState& state) const;
  };

  std::shared_ptr<Core> core_;
  std::optional<std::set<std::string>> names_;
  std::map<std::string, double> durations_;
  std::vector<Play> plays_;
  // Shared with the channels so they may outlive a clear().
  std::map<int, std::shared_ptr<ChannelState>> channels_;
  int nextChannel_ = 1;
};

}  // namespace platform
