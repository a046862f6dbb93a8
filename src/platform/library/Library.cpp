#include "platform/library/Library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/display/Shape.h"
#include "platform/display/TextMetrics.h"
#include "platform/library/AssetError.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int kMaxDepth = 32;

std::uint32_t parseColor(const json& v, const std::string& file, const std::string& entry) {
  if (v.is_number_unsigned() || v.is_number_integer()) return v.get<std::uint32_t>();
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    try {
      size_t used = 0;
      const unsigned long c = std::stoul(s, &used, 16);
      if (used == s.size() && s.size() == 6) return static_cast<std::uint32_t>(c);
    } catch (const std::exception&) {
    }
  }
  throw AssetError(file, entry, "colour must be \"#rrggbb\"");
}

FrameAction parseAction(const json& a, const std::string& file, const std::string& entry) {
  using K = FrameAction::Kind;
  FrameAction fa;
  if (a.is_string()) {
    const std::string s = a.get<std::string>();
    if (s == "stop")
      fa.kind = K::Stop;
    else if (s == "play")
      fa.kind = K::Play;
    else if (s == "hide")
      fa.kind = K::Hide;
    else if (s == "show")
      fa.kind = K::Show;
    else if (s == "park")
      fa.kind = K::Park;
    else
      throw AssetError(file, entry, "unknown frame action \"" + s + "\"");
    return fa;
  }
  if (!a.is_object() || a.empty())
    throw AssetError(file, entry, "frame action must be a name or an object");
  const auto childOf = [&](const char* key) {
    if (!a.at(key).is_string())
      throw AssetError(file, entry, std::string(key) + " needs a child name");
    return a.at(key).get<std::string>();
  };
  if (a.contains("moveTo")) {
    const auto& p = a.at("moveTo");
    if (!p.is_array() || p.size() != 2) throw AssetError(file, entry, "moveTo needs [x, y]");
    fa.kind = K::MoveTo;
    fa.x = p[0].get<double>();
    fa.y = p[1].get<double>();
  } else if (a.contains("alpha")) {
    fa.kind = K::Alpha;
    fa.value = a.at("alpha").get<double>();
  } else if (a.contains("showChild")) {
    fa.kind = K::ShowChild;
    fa.child = childOf("showChild");
  } else if (a.contains("hideChild")) {
    fa.kind = K::HideChild;
    fa.child = childOf("hideChild");
  } else if (a.contains("playChild")) {
    fa.kind = K::PlayChild;
    fa.child = childOf("playChild");
  } else if (a.contains("stopChild")) {
    fa.kind = K::StopChild;
    fa.child = childOf("stopChild");
  } else if (a.contains("removeChild")) {
    fa.kind = K::RemoveChild;
    fa.child = childOf("removeChild");
  } else {
    throw AssetError(file, entry, "unknown frame action " + a.dump());
  }
  if (a.contains("frame")) fa.frame = a.at("frame").get<int>();
  return fa;
}

std::vector<std::pair<int, int>> parsePresence(const json& c) {
  std::vector<std::pair<int, int>> out;
  if (c.contains("frame")) {
    const int f = c.at("frame").get<int>();
    out.push_back({f, f});
  }
  if (c.contains("frames")) {
    for (const auto& r : c.at("frames")) {
      if (r.is_number()) {
        out.push_back({r.get<int>(), r.get<int>()});
      } else {
        out.push_back({r.at(0).get<int>(), r.at(1).get<int>()});
      }
    }
  }
  return out;
}

std::optional<double> opt(const json& k, const char* key) {
  if (!k.contains(key)) return std::nullopt;
  return k.at(key).get<double>();
}

}  // namespace

void applyTextStyle(TextField& field, const json& def) {
  field.fontSize = def.value("size", field.fontSize);
  if (def.contains("color")) field.color = parseColor(def.at("color"), "", "text");
  field.bold = def.value("bold", field.bold);
  const std::string align = def.value("align", std::string("left"));
  field.align = align == "center"  ? TextField::Align::Center
                : align == "right" ? TextField::Align::Right
                                   : TextField::Align::Left;
  field.width = def.value("width", field.width);
  field.height = def.value("height", field.fontSize * 1.4);
  field.wordWrap = def.value("wrap", field.wordWrap);
  field.leading = def.value("leading", field.leading);
  field.font = def.value("font", field.font);
  if (def.contains("html")) {
    field.setHtmlText(def.at("html").get<std::string>());
  } else {
    field.setText(def.value("text", std::string()));
  }
}

Library& Library::shared() {
  static Library lib;
  return lib;
}

void Library::load(const std::filesystem::path& libraryDir, const std::filesystem::path& artDir) {
  artDir_ = artDir;
  assetsRoot_ = libraryDir.parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(libraryDir, ec)) {
    throw AssetError(libraryDir.string(), "library", "folder not found");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(libraryDir)) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) loadFile(f);
  validate();
}

void Library::loadFile(const std::filesystem::path& file) {
  const std::string fname = file.string();
  std::ifstream in(file);
  if (!in) throw AssetError(fname, "file", "cannot be read");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    throw AssetError(fname, "json", e.what());
  }
  if (!doc.is_object() || !doc.contains("symbols") || !doc.at("symbols").is_object()) {
    throw AssetError(fname, "symbols", "the file must hold an object \"symbols\"");
  }
  for (const auto& [name, def] : doc.at("symbols").items()) {
    if (symbols_.count(name)) {
      throw AssetError(fname, name, "symbol already defined in " + symbols_.at(name).file);
    }
    try {
      parseSymbol(fname, name, def);
    } catch (const AssetError&) {
      throw;
    } catch (const std::exception& e) {
      throw AssetError(fname, name, e.what());
    }
  }
}

void Library::parseSymbol(const std::string& file, const std::string& name, const json& def) {
  if (!def.is_object()) throw AssetError(file, name, "a symbol must be an object");
  auto tl = std::make_shared<Timeline>();
  int maxFrame = 1;
  if (def.contains("actions")) {
    for (const auto& [frameStr, list] : def.at("actions").items()) {
      int frame = 0;
      try {
        frame = std::stoi(frameStr);
      } catch (const std::exception&) {
      }
      if (frame < 1)
        throw AssetError(file, name, "action frame \"" + frameStr + "\" is not a frame number");
      auto& actions = tl->actions[frame];
      const json items = list.is_array() ? list : json::array({list});
      for (const auto& a : items)
        actions.push_back(parseAction(a, file, name + " frame " + frameStr));
      maxFrame = std::max(maxFrame, frame);
    }
  }
  if (def.contains("children")) {
    if (!def.at("children").is_array()) throw AssetError(file, name, "children must be a list");
    for (const auto& c : def.at("children")) {
      if (!c.is_object()) throw AssetError(file, name, "a child must be an object");
      const std::string cname = c.value("name", std::string());
      const std::string entry = name + "." + (cname.empty() ? "(unnamed)" : cname);
      const int kinds = int(c.contains("picture")) + int(c.contains("text")) +
                        int(c.contains("shape")) + int(c.contains("symbol")) +
                        int(c.contains("textFile"));
      if (kinds != 1) {
        throw AssetError(file, entry,
                         "a child is exactly one of picture, text, textFile, shape, symbol");
      }
      PlacementTrack track;
      track.child = cname;
      track.presence = parsePresence(c);
      if (c.contains("keys")) {
        for (const auto& k : c.at("keys")) {
          PlacementKey key;
          key.frame = k.at("frame").get<int>();
          key.x = opt(k, "x");
          key.y = opt(k, "y");
          key.alpha = opt(k, "alpha");
          key.scaleX = opt(k, "scaleX");
          key.scaleY = opt(k, "scaleY");
          track.keys.push_back(key);
          maxFrame = std::max(maxFrame, key.frame);
        }
        std::sort(track.keys.begin(), track.keys.end(),
                  [](const PlacementKey& a, const PlacementKey& b) { return a.frame < b.frame; });
      }
      for (const auto& [from, to] : track.presence) maxFrame = std::max({maxFrame, from, to});
      if (!track.presence.empty() || !track.keys.empty()) {
        if (cname.empty()) throw AssetError(file, entry, "a child placed per frame needs a name");
        tl->tracks.push_back(std::move(track));
      }
      if (c.contains("shape")) {
        const auto& sh = c.at("shape");
        if (!sh.contains("rect") || !sh.at("rect").is_array() || sh.at("rect").size() != 4) {
          throw AssetError(file, entry, "shape needs \"rect\": [x, y, w, h]");
        }
        parseColor(sh.value("color", json("#000000")), file, entry);
      }
      if (c.contains("text") && c.at("text").contains("color")) {
        parseColor(c.at("text").at("color"), file, entry);
      }
      if (c.contains("text") && c.at("text").contains("font")) {
        const auto& roles = TextMetrics::roles();
        const std::string role = c.at("text").at("font").get<std::string>();
        if (std::find(roles.begin(), roles.end(), role) == roles.end()) {
          throw AssetError(file, entry, "unknown font role \"" + role + "\"");
        }
      }
    }
  }
  if (def.contains("labels")) {
    for (const auto& [label, frame] : def.at("labels").items())
      tl->labels[label] = frame.get<int>();
  }
  tl->totalFrames = std::max(maxFrame, def.value("frames", 1));
  symbols_[name] = Symbol{name, file, def, tl};
}

void Library::validate() const {
  for (const auto& [name, sym] : symbols_) {
    if (!sym.def.contains("children")) continue;
    for (const auto& c : sym.def.at("children")) {
      const std::string entry = name + "." + c.value("name", std::string("(unnamed)"));
      if (c.contains("symbol")) {
        const std::string ref = c.at("symbol").get<std::string>();
        if (!symbols_.count(ref))
          throw AssetError(sym.file, entry, "unknown symbol \"" + ref + "\"");
      }
      if (c.contains("picture")) {
        const std::string pic = c.at("picture").get<std::string>();
        if (!hasImage(pic)) {
          throw AssetError(sym.file, entry,
                           "missing picture \"" + pic + "\" (" + imagePath(pic).string() + ")");
        }
      }
      if (c.contains("textFile")) {
        const auto path = assetsRoot_ / c.at("textFile").get<std::string>();
        if (!std::filesystem::exists(path))
          throw AssetError(sym.file, entry, "missing text file " + path.string());
      }
    }
  }
}

std::vector<std::string> Library::symbolNames() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : symbols_) out.push_back(n);
  return out;
}

void Library::registerClass(const std::string& symbol, Factory factory) {
  factories_[symbol] = std::move(factory);
}

std::unique_ptr<Clip> Library::create(const std::string& symbol) const {
  return instantiate(symbol, 0, nullptr);
}

std::unique_ptr<Clip> Library::instantiate(const std::string& symbol, int depth,
                                           const json* placement) const {
  auto it = symbols_.find(symbol);
  if (it == symbols_.end()) throw AssetError("library", symbol, "unknown symbol");
  if (depth > kMaxDepth)
    throw AssetError(it->second.file, symbol, "symbols nest too deep (a cycle?)");
  const Symbol& sym = it->second;
  const std::string cls = sym.def.value("class", symbol);
  std::unique_ptr<Clip> clip;
  if (auto f = factories_.find(cls); f != factories_.end()) {
    clip = f->second();
  } else {
    clip = std::make_unique<Clip>();
  }
  // The layout's placement comes first, so that frame 1 (which may hide or
  // park the clip) has the last word.
  if (placement) place(*clip, *placement);
  populate(*clip, sym, depth);
  if (placement) {
    // The layout may override the symbol's own touch settings and start or
    // stop the instance.
    const json& c = *placement;
    if (c.contains("mouseEnabled")) clip->mouseEnabled = c.at("mouseEnabled").get<bool>();
    if (c.contains("mouseChildren")) clip->mouseChildren = c.at("mouseChildren").get<bool>();
    if (c.contains("play")) c.at("play").get<bool>() ? clip->play() : clip->stop();
  }
  return clip;
}

void Library::populate(Clip& clip, const Symbol& sym, int depth) const {
  clip.setTimeline(sym.timeline);
  if (sym.def.contains("mouseChildren"))
    clip.mouseChildren = sym.def.at("mouseChildren").get<bool>();
  if (sym.def.contains("mouseEnabled")) clip.mouseEnabled = sym.def.at("mouseEnabled").get<bool>();
  if (sym.def.contains("mask")) {
    const auto& m = sym.def.at("mask");
    clip.mask = Rect{m.at(0).get<double>(), m.at(1).get<double>(), m.at(2).get<double>(),
                     m.at(3).get<double>()};
  }
  if (sym.def.contains("children")) {
    for (const auto& c : sym.def.at("children")) clip.addChild(makeChild(sym, c, depth));
  }
  // Children are ready before their parent enters frame 1.
  clip.enterCurrentFrame();
  clip.ready();
}

std::unique_ptr<DisplayObject> Library::makeChild(const Symbol& owner, const json& c,
                                                  int depth) const {
  std::unique_ptr<DisplayObject> obj;
  const std::string cname = c.value("name", std::string());
  const std::string entry = owner.name + "." + cname;
  if (c.contains("picture")) {
    obj = std::make_unique<Picture>(image(c.at("picture").get<std::string>()));
  } else if (c.contains("text") || c.contains("textFile")) {
    auto tf = std::make_unique<TextField>();
    const json style = c.contains("text") ? c.at("text") : c.value("style", json::object());
    applyTextStyle(*tf, style);
    if (c.contains("textFile")) {
      const auto path = assetsRoot_ / c.at("textFile").get<std::string>();
      std::ifstream in(path, std::ios::binary);
      if (!in) throw AssetError(owner.file, entry, "missing text file " + path.string());
      std::stringstream ss;
      ss << in.rdbuf();
      tf->setText(ss.str());
    }
    obj = std::move(tf);
  } else if (c.contains("shape")) {
    const auto& sh = c.at("shape");
    const auto& r = sh.at("rect");
    auto shape = std::make_unique<Shape>(
        Rect{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()},
        parseColor(sh.value("color", json("#000000")), owner.file, entry), sh.value("alpha", 1.0));
    shape->cornerRadius = sh.value("radius", 0.0);
    obj = std::move(shape);
  } else {
    return instantiate(c.at("symbol").get<std::string>(), depth + 1, &c);
  }
  place(*obj, c);
  return obj;
}

void Library::place(DisplayObject& obj, const json& c) {
  obj.name = c.value("name", std::string());
  obj.x = c.value("x", 0.0);
  obj.y = c.value("y", 0.0);
  obj.scaleX = c.value("scaleX", 1.0);
  obj.scaleY = c.value("scaleY", 1.0);
  obj.alpha = c.value("alpha", 1.0);
  obj.visible = c.value("visible", true);
  obj.mouseEnabled = c.value("mouseEnabled", obj.mouseEnabled);
  if (c.contains("mouseChildren") && obj.isContainer()) {
    static_cast<Container&>(obj).mouseChildren = c.at("mouseChildren").get<bool>();
  }
}

std::filesystem::path Library::imagePath(const std::string& name) const {
  return artDir_ / (name + ".png");
}

bool Library::hasImage(const std::string& name) const {
  if (images_.count(name)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(imagePath(name), ec);
}

std::shared_ptr<const Image> Library::image(const std::string& name) const {
  if (auto it = images_.find(name); it != images_.end()) return it->second;
  const auto path = imagePath(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw AssetError(path.string(), name, "missing picture");
  }
  std::shared_ptr<const Image> img;
  try {
    img = Image::loadPng(path, name);
  } catch (const std::exception& e) {
    throw AssetError(path.string(), name, e.what());
  }
  images_[name] = img;
  return img;
}

}  // namespace platform
