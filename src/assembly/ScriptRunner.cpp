#include "assembly/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "assembly/GameApp.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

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

// Follows names[i..] down through direct visible children, topmost first.
platform::DisplayObject* follow(platform::DisplayObject& from,
                                const std::vector<std::string>& names, size_t i) {
  if (i == names.size()) return &from;
  if (!from.isContainer()) return nullptr;
  auto& c = static_cast<platform::Container&>(from);
  for (int k = c.numChildren() - 1; k >= 0; --k) {
    platform::DisplayObject* child = c.childAt(k);
    if (!child->visible || child->name != names[i]) continue;
    if (auto* hit = follow(*child, names, i + 1)) return hit;
  }
  return nullptr;
}

platform::DisplayObject* search(platform::DisplayObject& at,
                                const std::vector<std::string>& names) {
  if (!at.visible) return nullptr;
  if (!at.isContainer()) return nullptr;
  auto& c = static_cast<platform::Container&>(at);
  for (int k = c.numChildren() - 1; k >= 0; --k) {
    platform::DisplayObject* child = c.childAt(k);
    if (!child->visible) continue;
    // Deeper (drawn later within the child) before the child itself.
    if (auto* deep = search(*child, names)) return deep;
    if (child->name == names[0]) {
      if (auto* hit = follow(*child, names, 1)) return hit;
    }
  }
  return nullptr;
}

platform::Store* storeNamed(Main& main, const std::string& name) {
  if (name == main.so->name()) return main.so.get();
  if (main.stageSo && name == main.stageSo->name()) return main.stageSo.get();
  for (int n = 1; n <= Main::yushaMax; ++n) {
    if (main.yushaSoArr[n] && name == main.yushaSoArr[n]->name()) return main.yushaSoArr[n].get();
  }
  return nullptr;
}

}  // namespace

platform::DisplayObject* ScriptRunner::findPath(platform::DisplayObject& root,
                                                const std::string& path) {
  return search(root, parts(path));
}

int ScriptRunner::run(const std::filesystem::path& script) {
  std::ifstream in(script);
  if (!in) {
    err_ << "zemo: cannot read script " << script.string() << "\n";
    return 2;
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return runLines(lines, script.string());
}

int ScriptRunner::runLines(const std::vector<std::string>& lines, const std::string& source) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto words = split(line);
    if (words.empty()) continue;
    bool stop = false;
    int code = 0;
    const std::string problem = execute(words, stop, code);
    if (!problem.empty()) {
      err_ << source << ":" << (i + 1) << ": " << problem << ": " << lines[i] << "\n";
      out_.flush();
      return 2;
    }
    if (app_.exitCode) return *app_.exitCode;
    if (stop) return code;
  }
  // The end of the script is a normal exit.
  if (app_.stage().onExiting) app_.stage().onExiting();
  return app_.exitCode.value_or(0);
}

std::string ScriptRunner::point(const std::vector<std::string>& words, size_t at, double& x,
                                double& y) {
  if (words.size() == at + 2 && number(words[at], x) && number(words[at + 1], y)) return {};
  if (words.size() != at + 1) return "expected an element path or X Y";
  platform::DisplayObject* el = findPath(app_.stage(), words[at]);
  if (!el) return "no visible element at " + words[at];
  const platform::Rect b = el->stageBounds();
  x = b.x + b.width / 2;
  y = b.y + b.height / 2;
  return {};
}

std::string ScriptRunner::execute(const std::vector<std::string>& w, bool& stop, int& code) {
  auto& stage = app_.stage();
  auto& input = stage.input();
  const std::string& cmd = w[0];
  double a = 0, b = 0;
  if (cmd == "wait") {
    double n = 0;
    if (w.size() != 2 || !number(w[1], n) || n < 0) return "wait needs a number of ticks";
    for (int i = 0; i < int(n) && !app_.exitCode; ++i) app_.tickManual();
    return {};
  }
  if (cmd == "tap" || cmd == "press" || cmd == "release") {
    if (auto p = point(w, 1, a, b); !p.empty()) return p;
    if (cmd != "release") input.down(a, b);
    if (cmd != "press") input.up(a, b);
    stage.runPosted();
    return {};
  }
  if (cmd == "drag") {
    double x1, y1, x2, y2, steps;
    if (w.size() != 6 || !number(w[1], x1) || !number(w[2], y1) || !number(w[3], x2) ||
        !number(w[4], y2) || !number(w[5], steps) || steps < 1) {
      return "drag needs X1 Y1 X2 Y2 STEPS";
    }
    input.down(x1, y1);
    for (int i = 1; i <= int(steps); ++i) {
      input.move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
      app_.tickManual();
    }
    input.up(x2, y2);
    return {};
  }
  if (cmd == "away") {
    double s = 0;
    if (w.size() != 2 || !number(w[1], s) || s < 0) return "away needs a number of seconds";
    if (stage.onDeactivate) stage.onDeactivate();
    if (auto* m = app_.manualClock()) m->skipWall(static_cast<std::int64_t>(s));
    if (stage.onActivate) stage.onActivate();
    stage.runPosted();
    return {};
  }
  if (cmd == "kill") {
    // As a killed process: nothing more is written.
    out_.flush();
    std::fflush(stdout);
    std::_Exit(0);
  }
  if (cmd == "quit") {
    if (w.size() != 1) return "quit takes nothing";
    if (stage.onExiting) stage.onExiting();
    stop = true;
    code = app_.exitCode.value_or(0);
    return {};
  }
  if (cmd == "shot") {
    if (w.size() != 2) return "shot needs a file";
    app_.backend().present(stage);
    if (!app_.backend().writePng(w[1])) return "cannot write " + w[1];
    return {};
  }
  if (cmd == "print" && w.size() >= 3 && w[1] == "store") {
    platform::Store* s = storeNamed(app_.main(), w[2]);
    if (!s) return "no store named " + w[2];
    if (w.size() == 4) {
      out_ << s->get(w[3]).dump() << "\n";
    } else if (w.size() == 3) {
      out_ << s->data().dump() << "\n";
    } else {
      return "print store NAME [KEY]";
    }
    out_.flush();
    return {};
  }
  if (cmd == "print" && w.size() == 3 && w[1] == "element") {
    platform::DisplayObject* el = findPath(stage, w[2]);
    if (!el) return "no visible element at " + w[2];
    nlohmann::json j;
    j["path"] = w[2];
    j["visible"] = el->visibleOnStage();
    const platform::Point p =
        el->parent() ? el->parent()->localToStage({el->x, el->y}) : platform::Point{el->x, el->y};
    j["x"] = el->x;
    j["y"] = el->y;
    j["stageX"] = p.x;
    j["stageY"] = p.y;
    if (auto* clip = el->asClip()) {
      j["frame"] = clip->currentFrame();
      j["totalFrames"] = clip->totalFrames();
    }
    if (auto* tf = dynamic_cast<platform::TextField*>(el)) j["text"] = tf->text();
    out_ << j.dump() << "\n";
    out_.flush();
    return {};
  }
  return "unknown command " + cmd;
}
