/*
 * Turns a script's text into a list of checked commands, without running any of them.
 * Script::parse cuts the text into lines, strips the comment from a line, splits the rest into
 * words and hands them to read, which picks the kind and fills in numbers, target and key. A
 * problem comes back as a plain string, empty meaning success, and parse adds the line number and
 * the line's text to it. The first problem discards the whole script, so a caller gets a full list
 * or nothing.
 */
#include "assembly/Script.h"

#include <charconv>
#include <sstream>

#include "platform/sdl/InputNames.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits on runs of whitespace and knows no quotes, so a file name or an element path with a space
// in it becomes several words. A blank line gives an empty vector.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// A whole decimal number (optional minus sign, digits only) within [lo, hi].
bool whole(const std::string& s, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars takes no leading space or plus sign, so "+5" fails. "12x" parses as 12 but leaves
  // `end` at the x, and a number too big for 64 bits sets `ec`.
  const auto [end, ec] = std::from_chars(first, last, out);
  // `out` may already be overwritten when this is false, so callers use it only after true.
  return !s.empty() && ec == std::errc() && end == last && out >= lo && out <= hi;
}

std::string range(std::int64_t lo, std::int64_t hi) {
  return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

using Command = Script::Command;
using Kind = Script::Kind;

// Fills `c` from the words of one line; returns what is wrong, or nothing.
std::string read(const std::vector<std::string>& w, Command& c) {
  // Needs at least one word; parse skips the lines that have none.
  const std::string& cmd = w[0];
  // Tested before plain wait, which would otherwise take "expedition" for a bad tick count.
  if (cmd == "wait" && w.size() >= 2 && w[1] == "expedition") {
    c.kind = Kind::WaitExpedition;
    std::int64_t n = 0;
    if (w.size() != 3 || !whole(w[2], 0, Script::kMaxWaitTicks, n)) {
      return "wait expedition needs the rules' tick, " + range(0, Script::kMaxWaitTicks);
    }
    c.numbers = {n};
    return {};
  }
  if (cmd == "wait") {
    c.kind = Kind::Wait;
    std::int64_t n = 0;
    if (w.size() != 2 || !whole(w[1], 0, Script::kMaxWaitTicks, n)) {
      return "wait needs a number of ticks, " + range(0, Script::kMaxWaitTicks);
    }
    c.numbers = {n};
    return {};
  }
  if (cmd == "tap" || cmd == "press" || cmd == "release") {
    c.kind = cmd == "tap" ? Kind::Tap : cmd == "press" ? Kind::Press : Kind::Release;
    // The word count alone decides: "tap 5" means an element named 5, while "tap 5 7" is a point.
    // With a path `numbers` stays empty, and ScriptRunner::point tells the two forms apart by
    // that.
    if (w.size() == 2) {
      c.target = w[1];
      return {};
    }
    std::int64_t x = 0, y = 0;
    const std::int64_t m = Script::kMaxCoordinate;
    if (w.size() != 3 || !whole(w[1], -m, m, x) || !whole(w[2], -m, m, y)) {
      return cmd + " needs an element path or X Y, each " + range(-m, m);
    }
    c.numbers = {x, y};
    return {};
  }
  if (cmd == "drag") {
    c.kind = Kind::Drag;
    const std::int64_t m = Script::kMaxCoordinate;
    // `ok` also guards the indexing: with a wrong word count neither the loop nor the test of w[5]
    // below touches a word.
    bool ok = w.size() == 6;
    for (size_t i = 1; ok && i < 5; ++i) {
      std::int64_t v = 0;
      ok = whole(w[i], -m, m, v);
      c.numbers.push_back(v);
    }
    std::int64_t steps = 0;
    // At least one step, because the runner divides by this number.
    if (!ok || !whole(w[5], 1, Script::kMaxDragSteps, steps)) {
      return "drag needs X1 Y1 X2 Y2, each " + range(-m, m) + ", and STEPS, " +
             range(1, Script::kMaxDragSteps);
    }
    c.numbers.push_back(steps);
    return {};
  }
  if (cmd == "key" || cmd == "pad") {
    c.kind = cmd == "key" ? Kind::Key : Kind::Pad;
    if (w.size() < 2) return cmd + " needs a name";
    // SDL's key names may hold spaces ("Keypad Enter").
    std::string name = w[1];
    // Words are joined again with single spaces, so extra blanks inside a key name do no harm.
    for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
    // The name is looked up while parsing, so a misspelt key is reported before the first tick
    // rather than in the middle of a run.
    const auto action =
        cmd == "key" ? platform::InputNames::key(name) : platform::InputNames::padButton(name);
    if (!action) {
      return cmd == "key"
                 ? "unknown key " + name + " (an SDL key name, e.g. Return, Tab, Shift+Tab)"
                 : "unknown pad button " + name + " (e.g. a, b, x, y, dpup, start)";
    }
    c.target = name;
    c.numbers = {static_cast<std::int64_t>(*action)};
    return {};
  }
  if (cmd == "away") {
    c.kind = Kind::Away;
    std::int64_t s = 0;
    if (w.size() != 2 || !whole(w[1], 0, Script::kMaxAwaySeconds, s)) {
      return "away needs a number of seconds, " + range(0, Script::kMaxAwaySeconds);
    }
    c.numbers = {s};
    return {};
  }
  if (cmd == "kill" || cmd == "quit") {
    c.kind = cmd == "kill" ? Kind::Kill : Kind::Quit;
    if (w.size() != 1) return cmd + " takes nothing";
    return {};
  }
  if (cmd == "shot") {
    c.kind = Kind::Shot;
    if (w.size() != 2) return "shot needs a file";
    c.target = w[1];
    return {};
  }
  // A bare "print" does not enter here and ends as an unknown command.
  if (cmd == "print" && w.size() >= 2) {
    if (w[1] == "store") {
      c.kind = Kind::PrintStore;
      if (w.size() != 3 && w.size() != 4) return "print store NAME [KEY]";
      c.target = w[2];
      // Without a fourth word the key stays unset, and the runner then prints the whole store.
      if (w.size() == 4) c.key = w[3];
      return {};
    }
    if (w[1] == "element") {
      c.kind = Kind::PrintElement;
      if (w.size() != 3) return "print element PATH";
      c.target = w[2];
      return {};
    }
    if (w[1] == "camera") {
      c.kind = Kind::PrintCamera;
      if (w.size() != 2) return "print camera takes nothing more";
      return {};
    }
    if (w[1] == "sounds") {
      c.kind = Kind::PrintSounds;
      if (w.size() != 2) return "print sounds takes nothing more";
      return {};
    }
    if (w[1] == "browser") {
      c.kind = Kind::PrintBrowser;
      if (w.size() != 2) return "print browser takes nothing more";
      return {};
    }
    if (w[1] == "texts") {
      c.kind = Kind::PrintTexts;
      if (w.size() != 2) return "print texts takes nothing more";
      return {};
    }
    if (w[1] == "focus") {
      c.kind = Kind::PrintFocus;
      if (w.size() != 2) return "print focus takes nothing more";
      return {};
    }
    return "print store, print element, print camera, print sounds, print browser, print texts "
           "or print focus";
  }
  return "unknown command " + cmd;
}

}  // namespace

std::optional<Script> Script::parse(std::string_view text, Error& error) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Script script;
  int lineNo = 0;
  while (!text.empty()) {
    // A last line without a newline is read too: `nl` is then npos, substr takes the rest and the
    // text becomes empty.
    const size_t nl = text.find('\n');
    std::string line(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string code = line;
    // A "#" cuts even inside a word: "shot a#1.png" is read as "shot a". The cut is made on a
    // copy, so messages still show the full line.
    if (const size_t hash = code.find('#'); hash != std::string::npos) code.erase(hash);
    const auto words = split(code);
    if (words.empty()) continue;
    Command c;
    c.line = lineNo;
    c.text = line;
    if (std::string problem = read(words, c); !problem.empty()) {
      error = Error{lineNo, std::move(problem), line};
      return std::nullopt;
    }
    script.commands_.push_back(std::move(c));
  }
  // A text with nothing but comments gives a valid script with no commands.
  return script;
}
