#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"

class CastleScreen;

// Sharing from the castle: the conversation's line with the picture of
// whoever speaks it, or the game's fixed line with its picture, through the
// device's share sheet; the share page in the browser where there is none.
// The sheet of the latest share is the scene's `socialTW`.
class CastleShare {
 public:
  explicit CastleShare(CastleScreen& scene) : scene_(scene) {}

  // The conversation's line.
  void shareLine();
  // The game's fixed line (the settings' share button).
  void shareGame();

 private:
  // Drops the previous share sheet and makes a new one.
  void replaceSocailUI();
  // A sheet's outcome: nothing follows from it.
  void onConmpleteTW(bool shared);
  // The picture shared with the line of the current conversation state; null
  // in a state that shows no line.
  std::shared_ptr<const platform::Image> sharePicture() const;
  // Fills and launches a new sheet with the text, the app's page and the
  // picture (made only once the sheet exists); a failed step ends it.
  void shareOnSheet(const std::string& text,
                    const std::function<std::shared_ptr<const platform::Image>()>& picture);

  CastleScreen& scene_;
};
