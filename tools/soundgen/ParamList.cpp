/*
 * Splits the key=value words of a recipe line into a map when constructed, then hands the values
 * out as text, numbers or number lists. The getters mark a key they find as used, so done() has to
 * come after the last of them, or it would reject keys still to be read.
 */
#include "ParamList.h"

#include <cstdlib>

double parseNumber(const RecipeText& text, int line, const std::string& word) {
  char* end = nullptr;
  double value = std::strtod(word.c_str(), &end);
  // strtod stops at the first character it cannot use, so "4x" leaves end short of the word's end
  // and fails.
  if (word.empty() || end != word.c_str() + word.size()) {
    text.fail(line, "'" + word + "' is not a number");
  }
  return value;
}

ParamList::ParamList(const RecipeText& text, int line, const std::vector<std::string>& words,
                     std::size_t first)
    : text_(text), line_(line) {
  for (std::size_t i = first; i < words.size(); ++i) {
    auto eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0)
      text.fail(line, "expected key=value, got '" + words[i] + "'");
    std::string key = words[i].substr(0, eq);
    if (values_.contains(key)) text.fail(line, "'" + key + "' given twice");
    values_[key] = words[i].substr(eq + 1);
    used_[key] = false;
  }
}

double ParamList::number(const std::string& key, double fallback) {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  used_[key] = true;
  return parseNumber(text_, line_, it->second);
}

std::string ParamList::text(const std::string& key, const std::string& fallback) {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  used_[key] = true;
  return it->second;
}

// An absent key or empty value gives an empty list. "5," fails, because the piece after the comma
// is empty and so not a number.
std::vector<double> ParamList::numbers(const std::string& key) {
  std::vector<double> out;
  std::string value = text(key, "");
  std::size_t pos = 0;
  while (!value.empty() && pos <= value.size()) {
    auto comma = value.find(',', pos);
    if (comma == std::string::npos) comma = value.size();
    out.push_back(parseNumber(text_, line_, value.substr(pos, comma - pos)));
    pos = comma + 1;
  }
  return out;
}

void ParamList::done() const {
  for (const auto& [key, used] : used_) {
    if (!used) text_.fail(line_, "unknown parameter '" + key + "'");
  }
}
