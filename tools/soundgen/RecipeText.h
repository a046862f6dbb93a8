#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A recipe file cut into lines of whitespace-separated words, with comments
// (from a word starting with '#' to the end of the line) and blank lines
// dropped. Every error about
// a recipe names the file and the line so a musician can find it.
class RecipeText {
 public:
  struct Line {
    int number = 0;
    std::vector<std::string> words;
  };

  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  explicit RecipeText(const std::filesystem::path& path);

  const std::vector<Line>& lines() const { return lines_; }
  const std::filesystem::path& path() const { return path_; }
  [[noreturn]] void fail(int line, const std::string& message) const;

 private:
  std::filesystem::path path_;
  std::vector<Line> lines_;
};
