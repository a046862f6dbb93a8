#pragma once

#include <map>
#include <string>
#include <vector>

#include "RecipeText.h"

// The key=value words of one recipe line. Reading a key marks it used; done()
// rejects keys nobody read, so a misspelt parameter is an error rather than a
// silently ignored setting.
class ParamList {
 public:
  ParamList(const RecipeText& text, int line, const std::vector<std::string>& words,
            std::size_t first);

  bool has(const std::string& key) const { return values_.contains(key); }
  double number(const std::string& key, double fallback);
  std::string text(const std::string& key, const std::string& fallback);
  // A value of comma-separated numbers, e.g. vibrato=5,0.3.
  std::vector<double> numbers(const std::string& key);
  void done() const;

  [[noreturn]] void fail(const std::string& message) const { text_.fail(line_, message); }

 private:
  const RecipeText& text_;
  int line_;
  std::map<std::string, std::string> values_;
  std::map<std::string, bool> used_;
};

// Parses a whole word as a number or fails on the line.
double parseNumber(const RecipeText& text, int line, const std::string& word);
