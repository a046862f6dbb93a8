#pragma once

#include <string>

#include "platform/display/Msg.h"

class CastleScreen;

// The conversation at the king: the villager arrives, is handed a piece of
// equipment, hears the king's line on it, becomes a hero and leaves; or the
// minister says the party is full. Its state is the scene's `stat` and
// `statCnt`; this part steps it and answers the message box.
class CastleConversation {
 public:
  explicit CastleConversation(CastleScreen& scene) : scene_(scene) {}

  // One tick while no popup is open.
  void step();
  // The message box was tapped.
  void tap();
  // Hands owned entry `listNo` to the waiting villager, who becomes the next
  // hero; nothing when the entry is empty or the party is full.
  void handOver(int listNo);

 private:
  void talk();
  void showTemplate(int look, const std::string& a = {}, const std::string& b = {});
  std::string villagerName(platform::Msg name) const;

  CastleScreen& scene_;
};
