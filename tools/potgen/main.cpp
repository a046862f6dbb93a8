// potgen: the texts of the layouts and master tables as a gettext template.
//
//   potgen ASSETS_DIR OUT.pot
//
// Every text and formatted text of a layout (assets/library/*.json) that
// holds a character outside ASCII, and every row of the master tables the
// game shows (equipment names, the king's lines, level names), one entry per
// distinct text with the places it comes from. xgettext extracts the texts
// of the code beside it, and msgcat joins the two.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool needsTranslation(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 0x7f; });
}

std::string poQuote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error(p.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using Entries = std::map<std::string, std::set<std::string>>;

void fromLayout(const fs::path& file, Entries& out) {
  const auto doc = nlohmann::json::parse(readFile(file));
  const std::string name = file.filename().string();
  for (const auto& [symbol, def] : doc.at("symbols").items()) {
    if (!def.contains("children")) continue;
    for (const auto& child : def["children"]) {
      if (!child.contains("text") || !child["text"].is_object()) continue;
      for (const char* key : {"text", "html"}) {
        const auto& t = child["text"];
        if (!t.contains(key) || !t[key].is_string()) continue;
        const std::string s = t[key].get<std::string>();
        if (needsTranslation(s))
          out[s].insert(name + ":" + symbol + "." + child.value("name", std::string("?")));
      }
    }
  }
}

void fromTable(const fs::path& file, Entries& out) {
  std::istringstream in(readFile(file));
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    ++row;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (needsTranslation(line))
      out[line].insert("master/" + file.filename().string() + ":" + std::to_string(row));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: potgen ASSETS_DIR OUT.pot\n";
    return 2;
  }
  const fs::path assets = argv[1];
  Entries entries;
  try {
    std::vector<fs::path> layouts;
    for (const auto& e : fs::directory_iterator(assets / "library"))
      if (e.path().extension() == ".json") layouts.push_back(e.path());
    std::sort(layouts.begin(), layouts.end());
    for (const auto& f : layouts) fromLayout(f, entries);
    for (const char* table : {"soubiName_txt.txt", "soubiMsg.txt", "stage_name_txt.txt"})
      fromTable(assets / "master" / table, entries);
  } catch (const std::exception& e) {
    std::cerr << "potgen: " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  for (const auto& [text, places] : entries) {
    out << "\n";
    for (const auto& p : places) out << "#: " << p << "\n";
    out << "msgid " << poQuote(text) << "\nmsgstr \"\"\n";
  }
  return out ? 0 : 1;
}
