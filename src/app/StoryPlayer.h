#pragma once

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/library/RequiredChild.h"
#include "platform/library/SymbolSource.h"
#include "ui/HandlerSet.h"

class Main;

// A story timeline in its holder: the timeline `_in` waits at its tap stops
// with the speech sound and plays on from the following frame at the next
// press; the skip button is offered once the story has been seen. The opening
// and the ending are the two stories.
class StoryPlayer : public platform::Container {
 public:
  ~StoryPlayer() override;

  // Finishes the story (the skip button, or the last frame).
  virtual void _end() = 0;
  // Stops listening to the skip button.
  void _remove();

  Main& main;
  platform::Clip* _in = nullptr;
  platform::Clip* skip_btn = nullptr;
  // True while the timeline waits at a tap stop.
  bool waiting() const { return waiting_; }

  // The children of a story layout that the holder binds.
  static std::vector<platform::RequiredChild> requiredChildren();

 protected:
  // Builds the holder from the layout `symbol`, hidden, with the timeline
  // stopped and a script at every tap stop.
  StoryPlayer(Main& main, const std::string& symbol, const std::vector<int>& tapStops);

  // Shows the holder centred on the stage and plays from frame 1, offering
  // the skip button when the save key `seenKey` is 1; music 1.
  void begin(const char* seenKey);
  // Stops the timeline and marks the story seen (flushed when that changes).
  void finishTimeline(const char* seenKey);
  void hide();
  // A press that is not at a tap stop; true if the story used it.
  virtual bool pressedElsewhere() { return false; }

  // The story's symbol, for messages about its children.
  platform::SymbolSource layoutSource_;

 private:
  void onPress();
  bool waiting_ = false;
  // The skip button, from begin() to _remove().
  HandlerSet skipHandlers_;
  // Presses anywhere on the holder, for its whole life.
  HandlerSet pressHandlers_;
};
