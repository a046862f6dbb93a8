/*
 * Turns a text recipe into named pixel templates and hands them out by name. parse() reads line by
 * line and is either outside a template, where shared keys and new templates are allowed, or
 * inside one, where it gathers rows and local keys until 'end'. Errors throw with origin and line
 * number, so a book is returned only if the whole text was valid.
 */
#include "TemplateBook.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "RecipeText.h"

namespace scenery {

namespace {

// Dropping '\r' lets files with Windows line ends parse. Rows lose edge blanks too, so clear cells
// at the edge need '.'.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

TemplateBook TemplateBook::load(const std::filesystem::path& file) {
  return parse(artgen::readTextFile(file), file.string());
}

TemplateBook TemplateBook::parse(const std::string& text, const std::string& origin) {
  TemplateBook book;
  book.origin_ = origin;
  std::map<char, Colour> shared{{'.', kClear}};
  std::map<char, Colour> local;
  std::string name;
  std::vector<std::string> rows;
  bool inside = false;
  int lineNo = 0;

  auto fail = [&](const std::string& why) {
    throw std::runtime_error(origin + ":" + std::to_string(lineNo) +
                             (name.empty() ? "" : " (template " + name + ")") + ": " + why);
  };
  auto parseKey = [&](std::istringstream& words, std::map<char, Colour>& into) {
    std::string ch, colour;
    words >> ch >> colour;
    if (ch.size() != 1 || colour.empty()) fail("a key needs one character and a colour");
    if (!palette().has(colour)) fail("unknown colour '" + colour + "'");
    into[ch[0]] = palette().colour(colour);
  };

  std::istringstream lines(text);
  std::string raw;
  while (std::getline(lines, raw)) {
    ++lineNo;
    const std::string line = trimmed(raw);
    // This holds inside templates as well: a row starting with '#' is skipped as a comment.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (!inside) {
      if (word == "key") {
        parseKey(words, shared);
      } else if (word == "template") {
        words >> name;
        if (name.empty()) fail("a template needs a name");
        if (book.templates_.count(name)) fail("template defined twice");
        inside = true;
        rows.clear();
        local.clear();
      } else {
        fail("expected 'key' or 'template', found '" + word + "'");
      }
      continue;
    }
    if (word == "key") {
      parseKey(words, local);
    } else if (word == "end") {
      if (rows.empty()) fail("template has no rows");
      const int w = static_cast<int>(rows[0].size());
      std::vector<Colour> cells;
      // Characters are resolved only here, so a local key may follow the rows that use it, while a
      // shared key must come before this 'end'. Local keys win.
      for (const std::string& r : rows) {
        if (static_cast<int>(r.size()) != w) fail("rows of different lengths");
        for (char c : r) {
          if (auto l = local.find(c); l != local.end()) {
            cells.push_back(l->second);
          } else if (auto s = shared.find(c); s != shared.end()) {
            cells.push_back(s->second);
          } else {
            fail(std::string("no key for character '") + c + "'");
          }
        }
      }
      book.templates_.emplace(
          name, PixelTemplate(name, w, static_cast<int>(rows.size()), std::move(cells)));
      inside = false;
      // Extraction leaves name unchanged when no word follows, so without this a nameless template
      // would keep the previous name.
      name.clear();
    } else {
      rows.push_back(line);
    }
  }
  if (inside) fail("template not closed with 'end'");
  return book;
}

// The reference points into the book and is valid only while the book lives.
const PixelTemplate& TemplateBook::get(const std::string& name) const {
  auto it = templates_.find(name);
  if (it == templates_.end()) throw std::runtime_error(origin_ + ": no template '" + name + "'");
  return it->second;
}

}  // namespace scenery
