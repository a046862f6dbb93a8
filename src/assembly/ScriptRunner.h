#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "assembly/Script.h"
#include "platform/display/DisplayObject.h"

class GameApp;

// Plays a plain-text script against the game on the manual clock, as fast as
// the machine allows. One command a line, "#" starts a comment:
//   wait N                     run N ticks (each 1000/24 ms)
//   wait expedition T          run ticks until the expedition screen is started
//                              and its rules have run T ticks since it was built
//                              (the ticks of zemo-sim and of the event log);
//                              with the castle up and no expedition it fails
//   tap PATH | tap X Y         touch down and up on an element's centre or a point
//   press PATH|X Y, release PATH|X Y
//   drag X1 Y1 X2 Y2 STEPS     down, STEPS moves (a tick each), up
//   key NAME                   a key pressed and let go (an SDL key name, such
//                              as Return, Escape, Tab, Shift+Tab, Left, 1)
//   pad BUTTON                 a pad button pressed and let go (an SDL game
//                              controller button name: a, b, x, dpup, start)
//   away SECONDS               deactivate, the wall clock moves on, activate
//   kill                       stop at once: no exiting notice, no flush
//   quit                       the exiting notice, then exit
//   shot FILE                  a PNG of the screen
//   print store NAME [KEY]     the store (or one key) as one line of JSON
//   print element PATH         visibility, position, frame and text as JSON
//   print camera               the expedition's floor column: window, offset,
//                              whether it follows, the lead hero and its box
//   print sounds               the sounds started since the last print sounds
//   print browser              the addresses opened in the browser since the
//                              last print browser (a headless run opens none)
//   print focus                the focused control's path as JSON (null: none)
// Numbers are whole and within the ranges in Script. A PATH is instance names
// joined by dots, matched against the visible tree, topmost first; the first
// name may be anywhere in the tree (print element also finds hidden elements).
// The script must be a regular file of at most Script::kMaxBytes. The whole
// script is checked before it runs; a bad line, or a command that
// cannot be carried out, ends the run with exit code 2 and names the line.
// The end of the script is the same as "quit".
class ScriptRunner {
 public:
  ScriptRunner(GameApp& app, std::ostream& out, std::ostream& err)
      : app_(app), out_(out), err_(err) {}

  // Returns the exit code of the run.
  int run(const std::filesystem::path& script);
  // Runs a script's text; `source` names it in messages.
  int runText(const std::string& text, const std::string& source);

  // The element a dotted path names, topmost visible match first; null if none.
  static platform::DisplayObject* findPath(platform::DisplayObject& root, const std::string& path);
  // As findPath, but hidden elements match too (a visible match still wins).
  static platform::DisplayObject* findAnyPath(platform::DisplayObject& root,
                                              const std::string& path);
  // The shortest dotted path of instance names that findPath takes back to
  // `el`; empty when there is none.
  static std::string pathOf(platform::DisplayObject& root, platform::DisplayObject& el);

 private:
  // Empty string on success, else what went wrong.
  // Reads the script file into `text`; empty on success, else what is wrong
  // with it.
  static std::string readScript(const std::filesystem::path& script, std::string& text);
  std::string execute(const Script::Command& c, bool& stop, int& code);
  std::string point(const Script::Command& c, double& x, double& y);
  std::string printElement(const std::string& path);
  std::string printCamera();
  std::string printSounds();
  // One JSON line: every text on screen with its path, its box in stage
  // units and whether the drawn text overflows the box.
  void printTexts();
  void printFocus();
  std::string waitExpedition(std::int64_t tick);
  // One tick of the game, forgetting the sounds no print sounds will show.
  void runTick();
  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  // How many print sounds commands of the script are still to run.
  std::size_t soundsAhead_ = 0;
  // How many browser openings the last print browser has shown.
  std::size_t browserShown_ = 0;
};
