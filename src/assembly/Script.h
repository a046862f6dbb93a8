#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A headless run's script, read and checked as a whole before the game runs a
// tick: every line is a known command with the right words, and every number
// is a whole number in its range. See ScriptRunner for what the commands do.
class Script {
 public:
  enum class Kind {
    Wait,
    WaitExpedition,
    Tap,
    Press,
    Release,
    Drag,
    Key,
    Pad,
    Away,
    Kill,
    Quit,
    Shot,
    PrintStore,
    PrintElement,
    PrintCamera,
    PrintSounds,
    PrintBrowser,
    PrintTexts,
    PrintFocus
  };

  struct Command {
    Kind kind = Kind::Quit;
    // 1-based line in the file, and the line as written (for messages).
    int line = 0;
    std::string text;
    // wait: ticks; wait expedition: the rules' tick; tap/press/release at a point: X Y; drag: X1 Y1
    // X2 Y2 STEPS; away: seconds; key, pad: the platform::KeyAction it asks for.
    std::vector<std::int64_t> numbers;
    // The element path (tap, press, release, print element), the file (shot)
    // or the store name (print store).
    std::string target;
    // print store: the key, when one is named.
    std::optional<std::string> key;
  };

  struct Error {
    int line = 0;
    std::string message;
    std::string text;
  };

  // The longest script read: far past any real one, small enough to hold.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  // The ranges numbers are checked against.
  static constexpr std::int64_t kMaxWaitTicks = 1'000'000;
  static constexpr std::int64_t kMaxCoordinate = 10'000;
  static constexpr std::int64_t kMaxDragSteps = 10'000;
  static constexpr std::int64_t kMaxAwaySeconds = 3'155'760'000;  // a hundred years

  // Reads a whole script: lines end with "\n" (a "\r" before it is dropped), a
  // UTF-8 byte-order mark at the start is skipped, "#" starts a comment. The
  // first bad line is returned as the error.
  static std::optional<Script> parse(std::string_view text, Error& error);

  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};
