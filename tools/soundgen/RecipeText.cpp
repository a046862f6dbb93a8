/*
 * Reads a recipe file into numbered lists of words, which parsers walk and report on through
 * fail().
 */
#include "RecipeText.h"

#include <cctype>
#include <fstream>
#include <sstream>

RecipeText::RecipeText(const std::filesystem::path& path) : path_(path) {
  std::ifstream in(path);
  if (!in) throw Error(path.string() + ": cannot be read");
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // A comment starts with a '#' that begins a word, so sharps (C#4) survive.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
        text.erase(i);
        break;
      }
    }
    std::istringstream words(text);
    Line line{number, {}};
    for (std::string word; words >> word;) line.words.push_back(word);
    // Dropped lines were still counted, so numbers match the file. A stored line has at least one
    // word, which lets parsers read words[0] unchecked.
    if (!line.words.empty()) lines_.push_back(std::move(line));
  }
}

void RecipeText::fail(int line, const std::string& message) const {
  throw Error(path_.string() + ":" + std::to_string(line) + ": " + message);
}
