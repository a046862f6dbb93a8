#pragma once

namespace platform {

// While one lives, X input methods opened by this process read an empty
// compose table instead of the locale's: libX11 parses that file (thousands
// of lines) character by character when SDL opens video, and the game takes
// no typed text that a compose sequence could help with. A table the player
// named (XCOMPOSEFILE) is kept. The variable is put back when it goes, so
// programs the game starts later (the browser) see the player's own. Made on
// the main thread around opening video; no other thread of the process reads
// the environment meanwhile.
class EmptyComposeTable {
 public:
  EmptyComposeTable();
  ~EmptyComposeTable();
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  bool set_ = false;
};

}  // namespace platform
