#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One declarative frame action from the library.
struct FrameAction {
  enum class Kind {
    Stop,
    Play,
    Hide,
    Show,
    Park,        // hide and move to x = -3000
    MoveTo,      // x, y
    Alpha,       // value
    ShowChild,   // child
    HideChild,   // child
    PlayChild,   // child, from frame `frame` when given
    StopChild,   // child, at frame `frame` when given
    RemoveChild  // child
  };
  Kind kind = Kind::Stop;
  std::string child;
  double x = 0, y = 0, value = 0;
  int frame = 0;

  static FrameAction of(Kind kind, std::string child = {}, int frame = 0) {
    FrameAction a;
    a.kind = kind;
    a.child = std::move(child);
    a.frame = frame;
    return a;
  }
};

// A key of a child's placement track: the values it takes on `frame`; between
// two keys each given value moves linearly.
struct PlacementKey {
  int frame = 1;
  std::optional<double> x, y, alpha, scaleX, scaleY;
};

// How one named child is placed frame by frame.
struct PlacementTrack {
  std::string child;
  // Frames on which the child exists on stage (visible); empty = every frame.
  // "Looks" are children present on one frame each.
  std::vector<std::pair<int, int>> presence;
  std::vector<PlacementKey> keys;  // sorted by frame

  bool presentOn(int frame) const;
};

// What the library says about a clip's timeline.
struct Timeline {
  int totalFrames = 1;
  std::map<int, std::vector<FrameAction>> actions;
  std::vector<PlacementTrack> tracks;
  // Frame labels, for readers of the library.
  std::map<std::string, int> labels;
  // The symbol and the file it was read from, for messages about its children.
  std::string symbol;
  std::string file;
};

}  // namespace platform
