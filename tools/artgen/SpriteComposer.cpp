/*
 * Expands sprite definitions into named instances and draws each one from its layer lines when it
 * is first asked for. The constructor runs expand for all definitions; grid then finds the
 * instance, calls compose and caches the result, and drawLayer can call grid again for a picture
 * built on another. Table values reach a layer both as {name} text and as letter colours in
 * resolve. Instances point into the Recipe, and the composer holds references to it and to the
 * Palette, so both must outlive it and no sprites may be added meanwhile.
 */
#include "SpriteComposer.h"

#include "FxPainter.h"
#include "PngWriter.h"
#include "RecipeText.h"

#include <algorithm>
#include <stdexcept>

namespace artgen {

std::string substitute(const std::string& text, const std::map<std::string, std::string>& vars,
                       const std::string& where) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('{', pos);
    if (open == std::string::npos) break;
    size_t close = text.find('}', open);
    if (close == std::string::npos) fail(where, "unclosed '{' in '" + text + "'");
    out.append(text, pos, open - pos);
    std::string name = text.substr(open + 1, close - open - 1);
    auto it = vars.find(name);
    if (it == vars.end()) fail(where, "unknown variable {" + name + "}");
    out += it->second;
    // pos moves on past the '}' in the source text, so braces inside an inserted value are not
    // expanded again.
    pos = close + 1;
  }
  out.append(text, pos);
  return out;
}

SpriteComposer::SpriteComposer(const Recipe& recipe, const Palette& palette)
    : recipe_(recipe), palette_(palette) {
  for (const SpriteDef& def : recipe.sprites()) expand(def);
}

void SpriteComposer::expand(const SpriteDef& def) {
  // Starting from one empty row makes a sprite without tables once, while a table with no matching
  // rows leaves nothing to draw.
  std::vector<Vars> rows{Vars{}};
  for (const std::string& tableName : def.tables) {
    const Table& t = recipe_.table(tableName);
    std::vector<Vars> joined;
    for (const Vars& left : rows) {
      for (const auto& cells : t.rows) {
        Vars merged = left;
        bool match = true;
        for (size_t c = 0; c < t.columns.size() && match; ++c) {
          // emplace keeps a value already there, so a column shared with an earlier table must
          // hold the same value or the pair is dropped. With no shared column, tables of 2 and 3
          // rows give 6 instances.
          auto [it, fresh] = merged.emplace(t.columns[c], cells[c]);
          match = fresh || it->second == cells[c];
        }
        if (match) joined.push_back(std::move(merged));
      }
    }
    rows = std::move(joined);
  }
  for (Vars& vars : rows) {
    std::string name = substitute(def.pattern, vars, def.where);
    if (byName_.count(name)) fail(def.where, "picture '" + name + "' is made twice");
    byName_.emplace(name, Instance{&def, std::move(vars)});
    order_.push_back(name);
  }
}

const PixelGrid& SpriteComposer::grid(const std::string& name) {
  auto done = done_.find(name);
  if (done != done_.end()) return done->second;
  auto it = byName_.find(name);
  if (it == byName_.end()) throw std::runtime_error("unknown picture '" + name + "'");
  // composing_ lists the pictures now being drawn, outermost first. If a uses @b and b uses @a,
  // the second request for a is caught here instead of recursing without end.
  if (std::find(composing_.begin(), composing_.end(), name) != composing_.end()) {
    throw std::runtime_error("picture '" + name + "' is drawn from itself");
  }
  composing_.push_back(name);
  PixelGrid g = compose(it->second);
  composing_.pop_back();
  // Map nodes do not move, so references handed out earlier stay valid as more pictures are
  // cached.
  return done_.emplace(name, std::move(g)).first->second;
}

int SpriteComposer::scale(const std::string& name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) throw std::runtime_error("unknown picture '" + name + "'");
  return it->second.def->scale;
}

PixelGrid SpriteComposer::compose(const Instance& inst) {
  PixelGrid canvas(inst.def->gridW, inst.def->gridH);
  for (const RecipeLine& line : inst.def->layers) drawLayer(canvas, inst, line);
  // The outline comes last, round the finished shape, and finds room only where clear pixels
  // remain inside the grid.
  if (!inst.def->outline.empty()) {
    std::string ink = substitute(inst.def->outline, inst.vars, inst.def->where);
    canvas = canvas.outlined(palette_.colour(ink));
  }
  return canvas;
}

Rgba SpriteComposer::resolve(char letter, const std::map<char, std::string>& swaps,
                             const Vars& vars, const std::string& where) const {
  // A letter's colour comes from the layer's swaps, then the row's one-letter
  // columns, then the global keys; a value that is itself a letter is looked up again.
  std::string value;
  for (int depth = 0; depth < 8; ++depth) {
    auto s = swaps.find(letter);
    // Swaps count only for the letter written in the part. With a=b and b=a the two letters trade
    // colours, since the second lookup goes to the row and the keys instead of back to the swaps.
    if (s != swaps.end() && depth == 0) {
      value = s->second;
    } else if (auto v = vars.find(std::string(1, letter)); v != vars.end()) {
      value = v->second;
    } else if (auto k = recipe_.keys().find(letter); k != recipe_.keys().end()) {
      value = k->second;
    } else {
      fail(where, std::string("letter '") + letter + "' has no colour");
    }
    if (value == "none") return kClear;
    if (value.size() != 1) return palette_.colour(value);
    if (value[0] == letter) fail(where, std::string("letter '") + letter + "' names itself");
    letter = value[0];
  }
  fail(where, "colour swaps go round in a circle");
}

void SpriteComposer::drawLayer(PixelGrid& canvas, const Instance& inst, const RecipeLine& line) {
  std::vector<std::string> w = words(substitute(line.text, inst.vars, line.where));
  if (w.empty()) return;
  const std::string& op = w[0];
  if (op == "plate") {
    if (w.size() != 7) fail(line.where, "expected 'plate x y w h fill rim'");
    int x = toInt(w[1], line.where), y = toInt(w[2], line.where);
    int pw = toInt(w[3], line.where), ph = toInt(w[4], line.where);
    Rgba fill = palette_.colour(w[5]), rim = palette_.colour(w[6]);
    for (int py = 0; py < ph; ++py) {
      for (int px = 0; px < pw; ++px) {
        bool cornerX = px == 0 || px == pw - 1, cornerY = py == 0 || py == ph - 1;
        if (cornerX && cornerY) continue;
        // The corner pixels are left out and the pixels diagonally inside them take the rim
        // colour, which rounds the plate: at 6 by 6, (0, 0) is skipped and (1, 1) is rim.
        bool edge = cornerX || cornerY || ((px == 1 || px == pw - 2) && (py == 1 || py == ph - 2));
        canvas.set(x + px, y + py, edge ? rim : fill);
      }
    }
    return;
  }
  if (op == "fx") {
    if (w.size() < 5) fail(line.where, "expected 'fx kind frame frames colour...'");
    std::vector<Rgba> colours;
    for (size_t i = 4; i < w.size(); ++i) colours.push_back(palette_.colour(w[i]));
    FxPainter::paint(canvas, w[1], toInt(w[2], line.where), toInt(w[3], line.where), colours,
                     line.where);
    return;
  }
  if (op != "layer") fail(line.where, "unknown layer kind '" + op + "'");
  if (w.size() < 2) fail(line.where, "layer needs a part");
  const std::string& source = w[1];
  // A table cell can hold "none" or "-" to leave a layer out for that row.
  if (source == "none" || source == "-") return;

  int x = 0, y = 0, rot = 0, sink = -1;
  bool flip = false;
  std::map<char, std::string> swaps;
  std::vector<std::pair<std::string, std::string>> recolours;
  for (size_t i = 2; i < w.size(); ++i) {
    const std::string& opt = w[i];
    auto next = [&]() -> const std::string& {
      if (i + 1 >= w.size()) fail(line.where, "'" + opt + "' needs a value");
      return w[++i];
    };
    if (opt == "at") {
      x = toInt(next(), line.where);
      y = toInt(next(), line.where);
    } else if (opt == "flipx" || opt == "noflip") {
      flip = opt == "flipx";
    } else if (opt == "rot") {
      rot = toInt(next(), line.where);
    } else if (opt == "sink") {
      sink = toInt(next(), line.where);
    } else if (opt == "swap") {
      while (i + 1 < w.size() && w[i + 1].find('=') != std::string::npos) {
        const std::string& pair = w[++i];
        size_t eq = pair.find('=');
        std::string from = pair.substr(0, eq), to = pair.substr(eq + 1);
        // A single letter changes how a part is read. A longer name recolours the finished image,
        // which also works for an '@' picture, where no letters are left.
        if (from.size() == 1) {
          swaps[from[0]] = to;
        } else {
          recolours.emplace_back(from, to);
        }
      }
    } else {
      fail(line.where, "unknown layer option '" + opt + "'");
    }
  }

  PixelGrid img;
  if (source[0] == '@') {
    // Takes a copy, so sinking or recolouring it leaves the cached picture as it was.
    img = grid(source.substr(1));
  } else {
    const Part& part = recipe_.part(source);
    int pw = 0;
    for (const auto& row : part.rows) pw = std::max(pw, static_cast<int>(row.size()));
    img = PixelGrid(pw, static_cast<int>(part.rows.size()));
    Rgba cache[256];
    bool known[256] = {};
    for (int py = 0; py < img.height(); ++py) {
      const std::string& row = part.rows[static_cast<size_t>(py)];
      for (int px = 0; px < static_cast<int>(row.size()); ++px) {
        // The unsigned cast keeps the index from going negative where char is signed. Each letter
        // is then resolved once per layer.
        auto ch = static_cast<unsigned char>(row[static_cast<size_t>(px)]);
        if (ch == '.' || ch == ' ') continue;
        if (!known[ch]) {
          cache[ch] = resolve(static_cast<char>(ch), swaps, inst.vars,
                              line.where + " (part " + source + ")");
          known[ch] = true;
        }
        img.set(px, py, cache[ch]);
      }
    }
  }
  // Recolours run in the order written, each on the result of the last, so red=blue blue=green
  // turns red into green too.
  for (auto& [from, to] : recolours) img.replace(palette_.colour(from), palette_.colour(to));
  // The sink works on the upright picture and the flip mirrors the turned one; x and y place the
  // top-left corner of the result.
  if (sink >= 0) img = img.sunk(sink);
  if (rot != 0) img = img.rotated(rot);
  if (flip) img = img.flippedX();
  canvas.blit(img, x, y);
}

int SpriteComposer::writeAll(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  int count = 0;
  for (const std::string& name : order_) {
    if (name.empty() || name[0] == '_') continue;
    PngWriter::write(grid(name), scale(name), outDir / (name + ".png"));
    ++count;
  }
  return count;
}

}  // namespace artgen
