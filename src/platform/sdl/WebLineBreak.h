#pragma once

#include <string>
#include <vector>

namespace platform {

// Where a line of a web page may break. Latin words break at spaces; between
// Japanese characters a line may break anywhere except before closing
// brackets, punctuation, small kana and the long-vowel mark, and after
// opening brackets, so that "。" or "」" never starts a line and "「" never
// ends one.
class WebLineBreak {
 public:
  struct Piece {
    std::string text;
    bool space = false;
  };
  // The pieces of `utf8` in order; joined they give the text back.
  static std::vector<Piece> split(const std::string& utf8);
};

}  // namespace platform
