/*
 * Runs a checked script against the game, one command after another, and gives back the exit code.
 * run reads the file, runText parses it and passes the commands to execute, which sends input to
 * the stage, advances ticks or prints a line of JSON. Element paths are resolved by a depth-first
 * search of the display tree, which taps, printing and pathOf share. Helpers return an empty
 * string on success; other text ends the run with code 2. Ticks go through runTick, which uses the
 * count of coming print sounds to decide whether recorded plays are kept.
 */
#include "assembly/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/MainSound.h"
#include "assembly/GameApp.h"
#include "expedition/BokenScene.h"
#include "expedition/FloorCamera.h"
#include "expedition/ListAllD.h"
#include "expedition/model/Expedition.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/sound/RecordingSound.h"

namespace fs = std::filesystem;

namespace {

// "a.b" gives two names and "a..b" three, the middle one empty. An empty path gives one empty
// name, so names[0] exists for search.
std::vector<std::string> parts(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    out.push_back(path.substr(start, dot == std::string::npos ? dot : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

bool shown(const platform::DisplayObject& o, bool visibleOnly) {
  return o.visible || !visibleOnly;
}

// Follows names[i..] down through direct children, topmost first.
platform::DisplayObject* follow(platform::DisplayObject& from,
                                const std::vector<std::string>& names, size_t i, bool visibleOnly) {
  // All names are used up, so the element reached is the answer.
  if (i == names.size()) return &from;
  if (!from.isContainer()) return nullptr;
  auto& c = static_cast<platform::Container&>(from);
  // Children are drawn in index order, so counting down meets the topmost first.
  for (int k = c.numChildren() - 1; k >= 0; --k) {
    platform::DisplayObject* child = c.childAt(k);
    if (!shown(*child, visibleOnly) || child->name != names[i]) continue;
    // A failed branch does not end the search. For "a.b" with two siblings named a, where the
    // upper one has no b, the loop goes on to the lower one.
    if (auto* hit = follow(*child, names, i + 1, visibleOnly)) return hit;
  }
  return nullptr;
}

// Looks for the first name at any depth below `at`, then lets follow match the other names
// strictly parent to child. The name of `at` itself is not compared. Since a child's subtree is
// searched before the child, "ok" finds an ok nested inside another ok.
platform::DisplayObject* search(platform::DisplayObject& at, const std::vector<std::string>& names,
                                bool visibleOnly) {
  if (!shown(at, visibleOnly)) return nullptr;
  if (!at.isContainer()) return nullptr;
  auto& c = static_cast<platform::Container&>(at);
  for (int k = c.numChildren() - 1; k >= 0; --k) {
    platform::DisplayObject* child = c.childAt(k);
    // Skips the whole subtree, so a visible element under a hidden parent does not match in a
    // visible-only search.
    if (!shown(*child, visibleOnly)) continue;
    // Deeper (drawn later within the child) before the child itself.
    if (auto* deep = search(*child, names, visibleOnly)) return deep;
    if (child->name == names[0]) {
      if (auto* hit = follow(*child, names, 1, visibleOnly)) return hit;
    }
  }
  return nullptr;
}

platform::Store* storeNamed(Main& main, const std::string& name) {
  return main.state().byName(name);
}

bool isMusic(const std::string& name) {
  for (const std::string& m : MainSound::musicAssetNames()) {
    if (m == name) return true;
  }
  return false;
}

}  // namespace

platform::DisplayObject* ScriptRunner::findPath(platform::DisplayObject& root,
                                                const std::string& path) {
  return search(root, parts(path), true);
}

platform::DisplayObject* ScriptRunner::findAnyPath(platform::DisplayObject& root,
                                                   const std::string& path) {
  // Two passes, because a single search that accepts hidden elements could return a hidden one
  // lying above the visible match.
  if (auto* el = findPath(root, path)) return el;
  return search(root, parts(path), false);
}

int ScriptRunner::run(const fs::path& script) {
  std::string text;
  const std::string problem = readScript(script, text);
  if (!problem.empty()) {
    err_ << "zemo: the script " << script.string() << " " << problem << "\n";
    return 2;
  }
  return runText(text, script.string());
}

// Only a regular file is read, and only up to the size a script may have: a
// device would give bytes for ever and a pipe with no writer would hold the
// run up before its first tick. Opening does not wait for a pipe's writer.
std::string ScriptRunner::readScript(const fs::path& script, std::string& text) {
  const int fd = ::open(script.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
  // The checks are made on the open descriptor rather than on the path, so they concern the very
  // file that is read below.
  struct stat st {};
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
  } else if (S_ISDIR(st.st_mode)) {
    // Opening a folder for reading succeeds, so it has to be caught here.
    problem = "is a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    problem = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > Script::kMaxBytes) {
    problem = "is larger than " + std::to_string(Script::kMaxBytes) + " bytes";
  }
  char buf[8192];
  // Skipped when a check above has failed, so all outcomes reach the single close below.
  while (problem.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data came; this is no error, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem =
          "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<std::size_t>(n) > Script::kMaxBytes) {
      // Checked again while reading, since the file may have grown after fstat. Exactly kMaxBytes
      // is accepted; one byte more is not.
      problem = "is larger than " + std::to_string(Script::kMaxBytes) + " bytes";
    } else {
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  // With a problem, `text` may hold part of the file, so the caller tests the problem first.
  return problem;
}

int ScriptRunner::runText(const std::string& text, const std::string& source) {
  Script::Error error;
  const auto script = Script::parse(text, error);
  if (!script) {
    err_ << source << ":" << error.line << ": " << error.message << ": " << error.text << "\n";
    return 2;
  }
  // Plays are kept only for a print sounds still to come.
  soundsAhead_ = 0;
  // The comparison adds 1 or 0. The count must be complete before the first command runs, as
  // runTick relies on it from the first tick.
  for (const Script::Command& c : script->commands())
    soundsAhead_ += c.kind == Script::Kind::PrintSounds;
  // After a command the order of the tests matters: a failed command gives 2 even if the game has
  // also set an exit code, then the game's own code ends the run, and last comes a quit. When the
  // game ends the run itself, onExiting is not called from here.
  for (const Script::Command& c : script->commands()) {
    bool stop = false;
    int code = 0;
    const std::string problem = execute(c, stop, code);
    if (!problem.empty()) {
      err_ << source << ":" << c.line << ": " << problem << ": " << c.text << "\n";
      // Pushes out the lines printed by earlier commands before the run ends.
      out_.flush();
      return 2;
    }
    if (app_.exitCode) return *app_.exitCode;
    if (stop) return code;
  }
  // The end of the script is a normal exit.
  if (app_.stage().onExiting) app_.stage().onExiting();
  // Read after onExiting, so a code set by that handler is the one returned.
  return app_.exitCode.value_or(0);
}

// Gives the stage position a tap, press or release acts on. A box at x 100 with width 40 gives
// 120. Hidden elements are not found, so a script cannot tap one by path.
std::string ScriptRunner::point(const Script::Command& c, double& x, double& y) {
  if (c.numbers.size() == 2) {
    x = double(c.numbers[0]);
    y = double(c.numbers[1]);
    return {};
  }
  platform::DisplayObject* el = findPath(app_.stage(), c.target);
  if (!el) return "no visible element at " + c.target;
  const platform::Rect b = el->stageBounds();
  x = b.x + b.width / 2;
  y = b.y + b.height / 2;
  return {};
}

std::string ScriptRunner::execute(const Script::Command& c, bool& stop, int& code) {
  auto& stage = app_.stage();
  auto& input = stage.input();
  using Kind = Script::Kind;
  switch (c.kind) {
    case Kind::Wait:
      // Stops early once the game has asked to exit; runText then returns that code.
      for (std::int64_t i = 0; i < c.numbers[0] && !app_.exitCode; ++i) runTick();
      return {};
    case Kind::WaitExpedition:
      return waitExpedition(c.numbers[0]);
    case Kind::Tap:
    case Kind::Press:
    case Kind::Release: {
      double x = 0, y = 0;
      // Resolved before any input is sent, so a missing element leaves no half-made touch behind.
      if (auto p = point(c, x, y); !p.empty()) return p;
      stage.focus().pointerUsed();
      // Tap passes both tests, press only this one and release only the next. No tick is run here,
      // so a script that needs time to pass after a touch adds a wait.
      if (c.kind != Kind::Release) input.down(x, y);
      if (c.kind != Kind::Press) input.up(x, y);
      stage.runPosted();
      return {};
    }
    case Kind::Drag: {
      const double x1 = double(c.numbers[0]), y1 = double(c.numbers[1]);
      const double x2 = double(c.numbers[2]), y2 = double(c.numbers[3]);
      const std::int64_t steps = c.numbers[4];
      stage.focus().pointerUsed();
      input.down(x1, y1);
      for (std::int64_t i = 1; i <= steps; ++i) {
        // Counting from 1 puts the last move exactly on the end point: from 0 to 100 in 4 steps
        // the moves go to 25, 50, 75 and 100, with the release at 100 after the last tick.
        input.move(x1 + (x2 - x1) * double(i) / double(steps),
                   y1 + (y2 - y1) * double(i) / double(steps));
        runTick();
      }
      input.up(x2, y2);
      return {};
    }
    case Kind::Key:
    case Kind::Pad:
      // Undoes the cast made in the parser, which stored the looked-up action as a number.
      stage.focus().act(static_cast<platform::KeyAction>(c.numbers[0]));
      stage.runPosted();
      return {};
    case Kind::PrintFocus:
      printFocus();
      return {};
    case Kind::Away:
      // The clock moves between the two notices, so the activate handler already sees the later
      // time. Without a manual clock just the notices are sent.
      if (stage.onDeactivate) stage.onDeactivate();
      if (auto* m = app_.manualClock()) m->skipWall(c.numbers[0]);
      if (stage.onActivate) stage.onActivate();
      stage.runPosted();
      return {};
    case Kind::Kill:
      // As a killed process: nothing more is written.
      out_.flush();
      // _Exit runs no destructors or atexit handlers and need not flush open streams, so output
      // already printed is flushed by hand first.
      std::fflush(stdout);
      std::_Exit(0);
    case Kind::Quit:
      // The handler runs before exitCode is read, so a code it sets becomes the result.
      if (stage.onExiting) stage.onExiting();
      stop = true;
      code = app_.exitCode.value_or(0);
      return {};
    case Kind::Shot:
      // Draws the current state first, so the picture includes what the commands before it
      // changed.
      app_.backend().present(stage);
      if (!app_.backend().writePng(c.target)) return "cannot write " + c.target;
      return {};
    case Kind::PrintStore: {
      platform::Store* s = storeNamed(app_.main(), c.target);
      if (!s) return "no store named " + c.target;
      out_ << (c.key ? s->get(*c.key) : s->data()).dump() << "\n";
      out_.flush();
      return {};
    }
    case Kind::PrintElement:
      return printElement(c.target);
    case Kind::PrintCamera:
      return printCamera();
    case Kind::PrintSounds:
      return printSounds();
    case Kind::PrintTexts:
      printTexts();
      return {};
    case Kind::PrintBrowser: {
      const auto& opened = app_.browserOpened();
      nlohmann::json list = nlohmann::json::array();
      // The app's list is left alone and an index remembers how far it was printed. With two shown
      // and three opened, this prints the third; a further print gives an empty array.
      for (size_t i = browserShown_; i < opened.size(); ++i) list.push_back(opened[i]);
      browserShown_ = opened.size();
      out_ << list.dump() << "\n";
      out_.flush();
      return {};
    }
  }
  // Reached only by a value outside the enum, as the cases above cover all kinds.
  return "unknown command";
}

std::string ScriptRunner::pathOf(platform::DisplayObject& root, platform::DisplayObject& el) {
  std::vector<std::string> names;
  for (platform::DisplayObject* o = &el; o && o != &root; o = o->parent()) {
    // Unnamed ancestors add nothing. As follow steps through direct children, a path that skips an
    // unnamed parent may lead nowhere, and the check below then rejects it.
    if (!o->name.empty()) names.insert(names.begin(), o->name);
  }
  // Tries the shortest ending first: for menu, list, ok it tests "ok", then "list.ok", then
  // "menu.list.ok". Counting down inside the condition keeps the unsigned index from wrapping.
  for (size_t first = names.size(); first-- > 0;) {
    std::string path;
    for (size_t i = first; i < names.size(); ++i) path += (path.empty() ? "" : ".") + names[i];
    // A path that finds some other element of the same name is not good enough, so the pointers
    // are compared.
    if (findPath(root, path) == &el) return path;
  }
  return {};
}

void ScriptRunner::printFocus() {
  platform::Focus& focus = app_.stage().focus();
  if (focus.shown()) focus.refresh();
  // shown() is asked again after the refresh, so a focus that the refresh hides prints null.
  platform::DisplayObject* el = focus.shown() ? focus.focused() : nullptr;
  nlohmann::json j = nullptr;
  if (el) {
    const std::string path = pathOf(app_.stage(), *el);
    // With no path leading back to the element its bare name is printed, so null still means no
    // focus.
    j = path.empty() ? nlohmann::json(el->name) : nlohmann::json(path);
  }
  out_ << j.dump() << "\n";
  out_.flush();
}

std::string ScriptRunner::printElement(const std::string& path) {
  platform::DisplayObject* el = findAnyPath(app_.stage(), path);
  if (!el) return "no element at " + path;
  nlohmann::json j;
  j["path"] = path;
  j["visible"] = el->visibleOnStage();
  // x and y are in the parent's coordinates, so the parent converts them. An element without a
  // parent keeps its own values.
  const platform::Point p =
      el->parent() ? el->parent()->localToStage({el->x, el->y}) : platform::Point{el->x, el->y};
  j["x"] = el->x;
  j["y"] = el->y;
  j["stageX"] = p.x;
  j["stageY"] = p.y;
  // The frame keys appear for clips and the text key for text fields; for other elements they are
  // left out.
  if (auto* clip = el->asClip()) {
    j["frame"] = clip->currentFrame();
    j["totalFrames"] = clip->totalFrames();
  }
  if (auto* tf = dynamic_cast<platform::TextField*>(el)) j["text"] = tf->text();
  out_ << j.dump() << "\n";
  out_.flush();
  return {};
}

// The expedition screen's floor column: its window and offset, whether the
// camera follows, and the hero it follows with its figure's box, on the
// stage.
std::string ScriptRunner::printCamera() {
  const BokenScene* bs = app_.main().bokenScene();
  if (!bs) return "no expedition screen is up";
  auto box = [](platform::Rect r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); };
  const ListAllD& list = *bs->list_all_d;
  const Expedition& rules = bs->model();
  const int lead = FloorCamera::lead(rules);
  nlohmann::json j;
  j["tick"] = rules.ticks();
  // The mask is in the list's own coordinates and is mapped to the stage here. Without a mask an
  // empty rectangle goes through the same transform.
  j["window"] = box(list.stageTransform().apply(list.mask.value_or(platform::Rect{})));
  j["offset"] = list.objContainer ? list.objContainer->y : 0.0;
  j["following"] = bs->camera().following();
  j["lead"] = lead;
  // A lead of 0 means no hero, so the rules are not asked for one and the floor prints as 0.
  j["floor"] = lead ? rules.yusha(lead).zemoNo : 0;
  const platform::DisplayObject* fig = bs->leadFigure();
  j["figure"] = fig ? box(fig->stageBounds()) : nlohmann::json();
  j["shown"] = fig && fig->visibleOnStage();
  j["clear"] = rules.clearFlg();
  out_ << j.dump() << "\n";
  out_.flush();
  return {};
}

void ScriptRunner::printTexts() {
  nlohmann::json list = nlohmann::json::array();
  // Every text field drawn on the stage: shown through its ancestors, not
  // faded out, its box at least partly on the stage, and not blank.
  std::function<void(const platform::DisplayObject&, const std::string&, double)> walk =
      [&](const platform::DisplayObject& at, const std::string& path, double alpha) {
        // Alpha multiplies on the way down: 0.5 inside 0.5 gives 0.25, and a single 0 drops the
        // whole subtree.
        if (!at.visible || alpha * at.alpha <= 0) return;
        // The stage and unnamed elements add no name, so a path printed here can skip levels.
        const std::string here = at.name.empty() || &at == &app_.stage()
                                     ? path
                                     : (path.empty() ? "" : path + ".") + at.name;
        if (const auto* tf = dynamic_cast<const platform::TextField*>(&at)) {
          const std::string& text = tf->text();
          if (text.find_first_not_of(" \r\n\t") == std::string::npos) return;
          const platform::Point a = tf->localToStage({0, 0});
          const platform::Point b = tf->localToStage({tf->width, tf->height});
          // A mirrored field has its corners swapped on the stage, so the smaller value is the
          // edge and the size is taken without sign.
          const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
          const double w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
          // A box that merely touches an edge counts as outside: x -40 with width 40 ends at 0 and
          // is left out.
          if (x + w <= 0 || y + h <= 0 || x >= Main::stageWidth || y >= Main::stageHeight) return;
          // Half a unit of slack for rounding. A box's height bounds only a
          // wrapped text; other texts end their lines where they say.
          const bool over = tf->textWidth() > tf->width + 0.5 ||
                            (tf->wordWrap && tf->textHeight() > tf->height + 0.5);
          list.push_back(
              {{"path", here}, {"text", text}, {"box", {x, y, w, h}}, {"overflow", over}});
          return;
        }
        if (!at.isContainer()) return;
        const auto& c = static_cast<const platform::Container&>(at);
        // Walks in drawing order, so texts further back come first in the list.
        for (int k = 0; k < c.numChildren(); ++k) walk(*c.childAt(k), here, alpha * at.alpha);
      };
  walk(app_.stage(), "", 1);
  out_ << list.dump() << "\n";
  out_.flush();
}

// Taps after this land between the rules' tick `tick` and the next, where
// zemo-sim applies a command of that tick.
std::string ScriptRunner::waitExpedition(std::int64_t tick) {
  const std::string at = std::to_string(tick);
  // The state is tested before a tick is run, so a script already at the wanted tick goes on at
  // once. `waited` is the number of ticks run so far.
  for (std::int64_t waited = 0;; ++waited) {
    // Not a failure: runText sees the exit code and ends the run with it.
    if (app_.exitCode) return {};
    const BokenScene* bs = app_.main().bokenScene();
    if (bs && bs->started()) {
      const Expedition& rules = bs->model();
      const long long now = rules.ticks();
      // Tested before the ended phases below, so an expedition that ended exactly on the wanted
      // tick still counts as reached.
      if (now == tick) return {};
      if (now > tick)
        return "the expedition is past tick " + at + " already (" + std::to_string(now) + ")";
      // The wanted tick is still ahead, but in these phases waiting is given up rather than run to
      // the limit.
      if (rules.phase() == Expedition::ended || rules.phase() == Expedition::toCastle) {
        return "the expedition ended at tick " + std::to_string(now) + ", before tick " + at;
      }
    }
    // With the castle up and no switch under way, only a tap could set out,
    // and none comes while the script waits.
    if (!bs && app_.main().gameScene() && !app_.main().switching()) {
      return "no expedition is under way and the castle is up, before tick " + at;
    }
    // Comes after the tests above, so the state left by the last permitted tick is still looked
    // at.
    if (waited == Script::kMaxWaitTicks) {
      return "no expedition reached tick " + at + " in " + std::to_string(waited) + " ticks";
    }
    runTick();
  }
}

void ScriptRunner::runTick() {
  app_.tickManual();
  // With no print sounds to come, nothing will read what the recorder keeps;
  // a run of millions of ticks would otherwise hold every play.
  platform::RecordingSound* rec = app_.soundRecord();
  // While a print sounds is still to come the plays pile up untouched, as that command shows them
  // all.
  if (soundsAhead_ == 0 && rec && !rec->plays().empty()) rec->clear();
}

std::string ScriptRunner::printSounds() {
  platform::RecordingSound* rec = app_.soundRecord();
  if (!rec) return "this run does not record its sounds";
  // Each counted command passes here at most once, so the count cannot drop below zero. After the
  // last one it is 0 and runTick starts to discard plays.
  --soundsAhead_;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : rec->plays()) {
    list.push_back({{"name", p.name},
                    {"music", isMusic(p.name)},
                    {"startMs", p.startMs},
                    {"plays", p.plays},
                    {"volume", p.volume},
                    {"atMs", p.atMs}});
  }
  // What is shown is not shown again: the next print starts after it.
  rec->clear();
  out_ << list.dump() << "\n";
  out_.flush();
  return {};
}
