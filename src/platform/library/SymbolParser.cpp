/*
 * Turns the JSON text of one layout file into SymbolDef values and stops at the first wrong entry
 * with an AssetError. parse limits the nesting, runs the JSON parser and hands each member of
 * "symbols" to a FileReader. That reader works downwards: symbol reads the children before the
 * actions, because an action may name a child, and both add to one Timeline that the symbol takes
 * over at the end. The small readers check a value and return it converted, with entry and key
 * passed along for the message. Between symbols the reader keeps nothing but the file name.
 */
#include "platform/library/SymbolParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/json/JsonNesting.h"
#include "platform/display/TextMetrics.h"
#include "platform/library/AssetError.h"

namespace platform {
namespace {

using nlohmann::json;

// A short picture of a wrong value for a message.
std::string shown(const json& v) {
  // The replace handler makes dump substitute invalid UTF-8 instead of throwing, so building an
  // error message does not fail on it. A dump of 60 characters is cut to 37 plus three dots, 40 in
  // all; one of exactly 40 stays whole.
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Expects six digits without the '#', which colour strips first. The lambda takes an unsigned char
// because std::isxdigit is undefined for negative values.
bool isHexColour(const std::string& s) {
  return s.size() == 6 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The checks of one file, each naming the entry it is about.
class FileReader {
 public:
  // Keeps a reference and no copy, so the string must outlive the reader; parse meets this with
  // its own argument.
  explicit FileReader(const std::string& file) : file_(file) {}

  // Being [[noreturn]], it may end a function that has to return a value, as in colour, and the
  // readers can use a value right after its check.
  [[noreturn]] void fail(const std::string& entry, const std::string& what) const {
    throw AssetError(file_, entry, what);
  }

  [[noreturn]] void wrongType(const std::string& entry, const std::string& key, const char* type,
                              const json& v) const {
    fail(entry, "\"" + key + "\" must be " + type + ", not " + shown(v));
  }

  // Refuses a misspelt key that would otherwise be skipped unnoticed. A key that a reader learns
  // to handle must also be added to its list here, or files using it are refused. The prefix gives
  // the place inside the entry: with "shape." a stray "colour" is reported as "shape.colour".
  void onlyKeys(const json& obj, std::initializer_list<const char*> keys, const std::string& entry,
                const std::string& prefix = "") const {
    for (const auto& item : obj.items()) {
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }))
        fail(entry, "unknown entry \"" + prefix + item.key() + "\"");
    }
  }

  // Returns the argument itself and not a copy, so a loop over the result, as symbol runs for
  // "labels", walks the document that parse holds.
  const json& object(const json& v, const std::string& entry, const std::string& key) const {
    if (!v.is_object()) wrongType(entry, key, "an object", v);
    return v;
  }

  // Integers and fractions both pass and come back as double. The finite check keeps infinity and
  // NaN out of positions, scales and sizes.
  double number(const json& v, const std::string& entry, const std::string& key) const {
    if (!v.is_number() || !std::isfinite(v.get<double>())) wrongType(entry, key, "a number", v);
    return v.get<double>();
  }

  bool boolean(const json& v, const std::string& entry, const std::string& key) const {
    if (!v.is_boolean()) wrongType(entry, key, "true or false", v);
    return v.get<bool>();
  }

  std::string string(const json& v, const std::string& entry, const std::string& key) const {
    if (!v.is_string()) wrongType(entry, key, "a string", v);
    return v.get<std::string>();
  }

  std::string name(const json& v, const std::string& entry, const std::string& key) const {
    std::string s = string(v, entry, key);
    if (s.empty()) fail(entry, "\"" + key + "\" must not be empty");
    return s;
  }

  // Reads the value as a double first, so 3.0 is taken as frame 3 while 2.5 fails the floor
  // comparison. The range is tested before the cast because converting a double outside the range
  // of int is undefined.
  int frame(const json& v, const std::string& entry, const std::string& key) const {
    if (!v.is_number()) wrongType(entry, key, "a frame number", v);
    const double d = v.get<double>();
    // The range is written as a negated "inside" test so that NaN, for which both comparisons are
    // false, is refused as well.
    if (!(d >= 1 && d <= SymbolParser::kMaxFrame) || d != std::floor(d))
      fail(entry, "\"" + key + "\" must be a whole frame number from 1 to " +
                      std::to_string(SymbolParser::kMaxFrame) + ", not " + shown(v));
    return static_cast<int>(d);
  }

  // Reads a frame from an object key, which JSON allows only as text. Signs, spaces and fractions
  // are refused; leading zeros pass, so "007" is frame 7.
  int frame(const std::string& s, const std::string& entry, const std::string& key) const {
    // Six digits are enough for kMaxFrame, 100000, and keep std::stoi far from overflow. Text that
    // fails this test becomes 0, which the range check below refuses.
    const bool digits =
        !s.empty() && s.size() <= 6 &&
        std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    const int f = digits ? std::stoi(s) : 0;
    if (f < 1 || f > SymbolParser::kMaxFrame)
      fail(entry, "\"" + key + "\" is not a frame number: \"" + s + "\"");
    return f;
  }

  // The size is tested before v[0] to v[3] are read, since indexing a const array past its end is
  // undefined.
  Rect rect(const json& v, const std::string& entry, const std::string& key) const {
    if (!v.is_array() || v.size() != 4) wrongType(entry, key, "[x, y, width, height]", v);
    return Rect{number(v[0], entry, key), number(v[1], entry, key), number(v[2], entry, key),
                number(v[3], entry, key)};
  }

  // Takes an integer or six hex digits, with or without '#': "#ff8000" and 16744448 give the same
  // colour. A value of the wrong form or range falls through to the one fail at the end.
  std::uint32_t colour(const json& v, const std::string& entry, const std::string& key) const {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      // An unsigned number of 2^63 or more turns negative in this conversion, so the lower bound
      // refuses it too.
      const auto n = v.get<std::int64_t>();
      if (n >= 0 && n <= 0xFFFFFF) return static_cast<std::uint32_t>(n);
    } else if (v.is_string()) {
      std::string s = v.get<std::string>();
      // One '#' is removed, so "##ff8000" still has seven characters and is refused.
      if (!s.empty() && s[0] == '#') s.erase(0, 1);
      if (isHexColour(s)) return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
    }
    fail(entry, "\"" + key + "\" colour must be \"#rrggbb\", not " + shown(v));
  }

  // Serves both the "text" of an inline text child and the "style" of a text file child; key says
  // which, so a message names "text.size" or "style.size". A field the object leaves out keeps its
  // TextDef default. Each read follows a contains test, because operator[] on a const json
  // requires the key to exist.
  TextDef text(const json& t, const std::string& entry, const std::string& key) const {
    object(t, entry, key);
    const std::string p = key + ".";
    onlyKeys(t,
             {"text", "html", "size", "color", "bold", "align", "width", "height", "wrap",
              "leading", "font"},
             entry, p);
    TextDef d;
    if (t.contains("text")) d.text = string(t["text"], entry, p + "text");
    if (t.contains("html")) d.html = string(t["html"], entry, p + "html");
    if (t.contains("size")) {
      d.size = number(t["size"], entry, p + "size");
      // Zero is refused here, unlike in size, while 512 itself is allowed.
      if (*d.size <= 0 || *d.size > kMaxTextSize)
        fail(entry, "\"" + p + "size\" must be above 0 and at most " +
                        std::to_string(int(kMaxTextSize)) + ", not " + shown(t["size"]));
    }
    if (t.contains("color")) d.color = colour(t["color"], entry, p + "color");
    if (t.contains("bold")) d.bold = boolean(t["bold"], entry, p + "bold");
    if (t.contains("wrap")) d.wrap = boolean(t["wrap"], entry, p + "wrap");
    if (t.contains("width")) d.width = size(t["width"], entry, p + "width");
    if (t.contains("height")) d.height = size(t["height"], entry, p + "height");
    if (t.contains("leading")) d.leading = number(t["leading"], entry, p + "leading");
    if (t.contains("align")) {
      const std::string a = string(t["align"], entry, p + "align");
      if (a == "left") {
        d.align = TextField::Align::Left;
      } else if (a == "center") {
        d.align = TextField::Align::Center;
      } else if (a == "right") {
        d.align = TextField::Align::Right;
      } else {
        fail(entry,
             "\"" + p + "align\" must be \"left\", \"center\" or \"right\", not \"" + a + "\"");
      }
    }
    if (t.contains("font")) {
      const std::string role = string(t["font"], entry, p + "font");
      // A role missing from this list is refused now, while the file and the entry are still known
      // for the message.
      const auto& roles = TextMetrics::roles();
      if (std::find(roles.begin(), roles.end(), role) == roles.end())
        fail(entry, "unknown font role \"" + role + "\"");
      d.font = role;
    }
    return d;
  }

  // For widths, heights and radii, where zero is a valid value but a negative one is not.
  double size(const json& v, const std::string& entry, const std::string& key) const {
    const double d = number(v, entry, key);
    if (d < 0) fail(entry, "\"" + key + "\" must not be negative, not " + shown(v));
    return d;
  }

  // The rectangle is the one required part; colour, alpha and radius keep their ShapeDef defaults
  // when left out.
  ShapeDef shape(const json& sh, const std::string& entry) const {
    object(sh, entry, "shape");
    onlyKeys(sh, {"rect", "color", "alpha", "radius"}, entry, "shape.");
    if (!sh.contains("rect")) fail(entry, "shape needs \"rect\": [x, y, w, h]");
    ShapeDef d;
    d.rect = rect(sh["rect"], entry, "shape.rect");
    if (sh.contains("color")) d.color = colour(sh["color"], entry, "shape.color");
    if (sh.contains("alpha")) d.alpha = number(sh["alpha"], entry, "shape.alpha");
    if (sh.contains("radius")) d.radius = size(sh["radius"], entry, "shape.radius");
    return d;
  }

  // Collects the spans of frames a child is present in, both ends included. "frame": 3 gives {3,
  // 3}, and "frames": [1, [4, 6]] gives {1, 1} and {4, 6}. When both keys are given the spans are
  // added up, "frame" first, and are neither sorted nor merged. With neither key the result is
  // empty.
  std::vector<std::pair<int, int>> presence(const json& c, const std::string& entry) const {
    std::vector<std::pair<int, int>> out;
    if (c.contains("frame")) {
      const int f = frame(c["frame"], entry, "frame");
      out.push_back({f, f});
    }
    if (c.contains("frames")) {
      const json& list = c["frames"];
      if (!list.is_array())
        wrongType(entry, "frames", "a list of frames and [from, to] ranges", list);
      for (const auto& r : list) {
        if (r.is_array() && r.size() == 2) {
          const int from = frame(r[0], entry, "frames");
          const int to = frame(r[1], entry, "frames");
          // [5, 5] passes as a single frame and [6, 4] is refused, so from <= to holds for each
          // span returned.
          if (from > to) fail(entry, "\"frames\" range " + shown(r) + " runs backwards");
          out.push_back({from, to});
        } else if (r.is_number()) {
          const int f = frame(r, entry, "frames");
          out.push_back({f, f});
        } else {
          wrongType(entry, "frames", "a frame or a [from, to] range", r);
        }
      }
    }
    return out;
  }

  // Reads the placement keys of one child and returns them ordered by frame; the callers need not
  // list them in order in the file.
  std::vector<PlacementKey> keys(const json& list, const std::string& entry) const {
    if (!list.is_array()) wrongType(entry, "keys", "a list", list);
    std::vector<PlacementKey> out;
    for (const auto& k : list) {
      object(k, entry, "keys");
      onlyKeys(k, {"frame", "x", "y", "alpha", "scaleX", "scaleY"}, entry, "keys.");
      if (!k.contains("frame")) fail(entry, "each of \"keys\" needs a \"frame\"");
      PlacementKey key;
      key.frame = frame(k["frame"], entry, "keys.frame");
      // A field left out stays nullopt, which keeps "not given" apart from a given 0.
      const auto opt = [&](const char* name) -> std::optional<double> {
        if (!k.contains(name)) return std::nullopt;
        return number(k[name], entry, std::string("keys.") + name);
      };
      key.x = opt("x");
      key.y = opt("y");
      key.alpha = opt("alpha");
      key.scaleX = opt("scaleX");
      key.scaleY = opt("scaleY");
      out.push_back(key);
    }
    // The sort is stable, so two keys for the same frame stay in the order the file gives them.
    std::stable_sort(out.begin(), out.end(), [](const PlacementKey& a, const PlacementKey& b) {
      return a.frame < b.frame;
    });
    return out;
  }

  // Reads one action in either form: a bare name such as "stop", or an object such as
  // {"showChild": "door", "frame": 2}. In an object "frame" is an extra setting and the other key
  // picks the kind. Whether the child exists is left to checkActionChild, as the symbol is not
  // passed in here.
  FrameAction action(const json& a, const std::string& entry) const {
    using K = FrameAction::Kind;
    FrameAction fa;
    if (a.is_string()) {
      static const std::pair<const char*, K> named[] = {{"stop", K::Stop},
                                                        {"play", K::Play},
                                                        {"hide", K::Hide},
                                                        {"show", K::Show},
                                                        {"park", K::Park}};
      const std::string s = a.get<std::string>();
      for (const auto& [n, k] : named) {
        if (s == n) {
          fa.kind = k;
          return fa;
        }
      }
      fail(entry, "unknown frame action \"" + s + "\"");
    }
    if (!a.is_object() || a.empty()) fail(entry, "frame action must be a name or an object");
    static const std::pair<const char*, K> withChild[] = {{"showChild", K::ShowChild},
                                                          {"hideChild", K::HideChild},
                                                          {"playChild", K::PlayChild},
                                                          {"stopChild", K::StopChild},
                                                          {"removeChild", K::RemoveChild}};
    // Counts the keys other than "frame". {"frame": 2} gives 0 and {"alpha": 1, "playChild": "a"}
    // gives 2; both are refused after the loop, so an action in which one kind overwrote another
    // is not returned.
    int kinds = 0;
    for (const auto& item : a.items()) {
      const std::string& key = item.key();
      const json& v = item.value();
      if (key == "frame") {
        fa.frame = frame(v, entry, "frame");
        continue;
      }
      ++kinds;
      if (key == "moveTo") {
        if (!v.is_array() || v.size() != 2) wrongType(entry, "moveTo", "[x, y]", v);
        fa.kind = K::MoveTo;
        fa.x = number(v[0], entry, "moveTo");
        fa.y = number(v[1], entry, "moveTo");
      } else if (key == "alpha") {
        fa.kind = K::Alpha;
        fa.value = number(v, entry, "alpha");
      } else {
        const auto it = std::find_if(std::begin(withChild), std::end(withChild),
                                     [&](const auto& p) { return key == p.first; });
        if (it == std::end(withChild)) fail(entry, "unknown frame action " + shown(a));
        fa.kind = it->second;
        fa.child = name(v, entry, key);
      }
    }
    if (kinds != 1) fail(entry, "a frame action object holds one action, not " + shown(a));
    return fa;
  }

  // Reads one child and, if it is placed per frame, adds its track to tl and raises totalFrames.
  // The definition is returned and not added to sym, which symbol does itself.
  ChildDef child(const json& c, const SymbolDef& sym, Timeline& tl) const {
    // Labels the errors found before the name has been read; a named child gets its label from
    // sym.entry.
    std::string entry = sym.name + ".(unnamed)";
    if (!c.is_object()) fail(entry, "a child must be an object, not " + shown(c));
    ChildDef d;
    if (c.contains("name")) {
      d.name = string(c["name"], entry, "name");
      entry = sym.entry(d);
    }
    onlyKeys(c,
             {"name", "picture", "text", "textFile", "style", "shape", "symbol", "x", "y", "scaleX",
              "scaleY", "alpha", "visible", "mouseEnabled", "mouseChildren", "play", "frame",
              "frames", "keys"},
             entry);
    // With exactly one content key present, the chain below may test them in any order, and its
    // last branch can read "textFile" without a further test.
    const int kinds = int(c.contains("picture")) + int(c.contains("text")) +
                      int(c.contains("shape")) + int(c.contains("symbol")) +
                      int(c.contains("textFile"));
    if (kinds != 1) fail(entry, "a child is exactly one of picture, text, textFile, shape, symbol");
    if (c.contains("style") && !c.contains("textFile"))
      fail(entry, "\"style\" belongs to a \"textFile\" child");
    if (c.contains("picture")) {
      d.kind = ChildDef::Kind::Picture;
      d.ref = name(c["picture"], entry, "picture");
    } else if (c.contains("symbol")) {
      d.kind = ChildDef::Kind::Symbol;
      d.ref = name(c["symbol"], entry, "symbol");
    } else if (c.contains("shape")) {
      d.kind = ChildDef::Kind::Shape;
      d.shape = shape(c["shape"], entry);
    } else {
      d.kind = ChildDef::Kind::Text;
      if (c.contains("text")) {
        d.text = text(c["text"], entry, "text");
      } else {
        d.textFile = name(c["textFile"], entry, "textFile");
        // The style of a text file child goes into the same TextDef that holds an inline text.
        if (c.contains("style")) d.text = text(c["style"], entry, "style");
      }
    }
    // Writes to the field only when the key is present, so a missing key leaves the ChildDef
    // default.
    const auto num = [&](const char* key, double& out) {
      if (c.contains(key)) out = number(c[key], entry, key);
    };
    num("x", d.x);
    num("y", d.y);
    num("scaleX", d.scaleX);
    num("scaleY", d.scaleY);
    num("alpha", d.alpha);
    if (c.contains("visible")) d.visible = boolean(c["visible"], entry, "visible");
    if (c.contains("mouseEnabled"))
      d.mouseEnabled = boolean(c["mouseEnabled"], entry, "mouseEnabled");
    if (c.contains("mouseChildren"))
      d.mouseChildren = boolean(c["mouseChildren"], entry, "mouseChildren");
    if (c.contains("play")) d.play = boolean(c["play"], entry, "play");
    if ((d.mouseChildren || d.play) && d.kind != ChildDef::Kind::Symbol)
      fail(entry, "\"mouseChildren\" and \"play\" belong to a symbol child");

    // A child with neither presence nor keys gets no track. A track refers to its child by name,
    // hence the name demanded below.
    PlacementTrack track;
    track.child = d.name;
    track.presence = presence(c, entry);
    if (c.contains("keys")) track.keys = keys(c["keys"], entry);
    if (!track.presence.empty() || !track.keys.empty()) {
      if (d.name.empty()) fail(entry, "a child placed per frame needs a name");
      // Grows the timeline to the last frame mentioned: a child at [4, 6] with a key at 9 needs at
      // least 9 frames. The count is raised and not lowered, so the order of the children does not
      // affect it.
      for (const auto& [from, to] : track.presence)
        tl.totalFrames = std::max({tl.totalFrames, from, to});
      for (const auto& k : track.keys) tl.totalFrames = std::max(tl.totalFrames, k.frame);
      tl.tracks.push_back(std::move(track));
    }
    return d;
  }

  // The object's keys are frame numbers as text, and each value is one action or a list of them.
  // sym.children must be complete before the call, since each action is checked against it.
  void actions(const json& all, const SymbolDef& sym, Timeline& tl) const {
    object(all, sym.name, "actions");
    for (const auto& item : all.items()) {
      const std::string entry = sym.name + " frame " + item.key();
      const int f = frame(item.key(), sym.name, "actions");
      // Two keys can mean the same frame, such as "1" and "01"; their actions are gathered in one
      // list.
      auto& list = tl.actions[f];
      if (item.value().is_array()) {
        for (const auto& a : item.value()) list.push_back(action(a, entry));
      } else {
        list.push_back(action(item.value(), entry));
      }
      tl.totalFrames = std::max(tl.totalFrames, f);
      for (const auto& a : list) checkActionChild(a, sym, entry);
    }
  }

  // A frame action that names a child must name one of the symbol's own.
  void checkActionChild(const FrameAction& a, const SymbolDef& sym,
                        const std::string& entry) const {
    // action refuses an empty child name, so empty here means that the kind takes no child.
    if (a.child.empty()) return;
    const auto it = std::find_if(sym.children.begin(), sym.children.end(),
                                 [&](const ChildDef& c) { return c.name == a.child; });
    if (it == sym.children.end()) fail(entry, "frame action names no child \"" + a.child + "\"");
    using K = FrameAction::Kind;
    // PlayChild and StopChild need a symbol child; the other kinds accept a child of any kind.
    if ((a.kind == K::PlayChild || a.kind == K::StopChild) && it->kind != ChildDef::Kind::Symbol)
      fail(entry, "frame action plays \"" + a.child + "\", which is not a symbol");
  }

  // Reads one member of "symbols". The timeline is created first because children, actions, labels
  // and the frame count all add to it.
  SymbolDef symbol(const std::string& name, const json& def) const {
    if (!def.is_object()) fail(name, "a symbol must be an object, not " + shown(def));
    onlyKeys(def,
             {"children", "actions", "frames", "labels", "class", "mouseChildren", "mouseEnabled",
              "mask"},
             name);
    SymbolDef sym;
    sym.name = name;
    sym.file = file_;
    // The this-> is needed because the parameter name hides the method of the same name. Without
    // "class" the symbol's own name is used.
    sym.className = def.contains("class") ? this->name(def["class"], name, "class") : name;
    auto tl = std::make_shared<Timeline>();
    tl->symbol = name;
    tl->file = file_;
    if (def.contains("mouseChildren"))
      sym.mouseChildren = boolean(def["mouseChildren"], name, "mouseChildren");
    if (def.contains("mouseEnabled"))
      sym.mouseEnabled = boolean(def["mouseEnabled"], name, "mouseEnabled");
    if (def.contains("mask")) sym.mask = rect(def["mask"], name, "mask");
    if (def.contains("children")) {
      const json& list = def["children"];
      if (!list.is_array()) wrongType(name, "children", "a list", list);
      for (const auto& c : list) sym.children.push_back(child(c, sym, *tl));
    }
    if (def.contains("actions")) actions(def["actions"], sym, *tl);
    if (def.contains("labels")) {
      for (const auto& item : object(def["labels"], name, "labels").items())
        tl->labels[item.key()] = frame(item.value(), name, "labels." + item.key());
    }
    // "frames" can lengthen the timeline but not shorten it: with content up to frame 9, a value
    // of 5 leaves 9 and a value of 12 gives 12.
    if (def.contains("frames"))
      tl->totalFrames = std::max(tl->totalFrames, frame(def["frames"], name, "frames"));
    // This comes last, as the steps above write through tl, which is null after the move.
    sym.timeline = std::move(tl);
    return sym;
  }

 private:
  static constexpr double kMaxTextSize = 512;
  const std::string& file_;
};

}  // namespace

std::vector<SymbolDef> SymbolParser::parse(std::string_view text, const std::string& file) {
  if (jsonNestingDepth(text, kMaxNesting) > kMaxNesting)
    throw AssetError(file, "json", "nested deeper than " + std::to_string(kMaxNesting) + " levels");
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    // Not JSON, or a number too large for a double.
    throw AssetError(file, "json", e.what());
  }
  // The contains test must come before doc["symbols"], which on a non-const json would insert a
  // null for a missing key.
  if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object())
    throw AssetError(file, "symbols", "the file must hold an object \"symbols\"");
  const FileReader reader(file);
  reader.onlyKeys(doc, {"symbols"}, "file");
  std::vector<SymbolDef> out;
  // nlohmann::json keeps object members sorted by key, so the definitions come out in name order
  // and not in file order.
  for (const auto& item : doc["symbols"].items())
    out.push_back(reader.symbol(item.key(), item.value()));
  return out;
}

}  // namespace platform
