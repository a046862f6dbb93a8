#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// A text with arguments that a text field formats in the language it shows,
// each time the language changes: `Msg("地下{1}F").arg(3)`. The catalogue
// entry places the arguments as it likes; in an entry, `{1}` is the first
// argument as given, `{1z}` its digits full width and `{1h}` its full-width
// letters and digits made plain. `arg(token, value)` fills a named token
// instead (the castle's templates use AAAAAA and BBBBBB). A value may itself
// be a Msg or a catalogued text; it is shown translated.
//
// A Msg travels as an ordinary string, so every setter of text takes one.
class Msg {
 public:
  explicit Msg(std::string id) : id_(std::move(id)) {}
  // One Japanese text that needs two different translations gets a context.
  Msg(const std::string& context, const std::string& id) : id_(context + "\x04" + id) {}

  Msg& arg(long long number);
  Msg& arg(const std::string& value);
  Msg& arg(const char* value) { return arg(std::string(value)); }
  Msg& arg(const std::string& token, const std::string& value);

  // The encoded message: \x0e id (\x1f token \x1e value)* \x0f.
  std::string str() const;
  operator std::string() const { return str(); }

  static constexpr char kOpen = '\x0e';
  static constexpr char kClose = '\x0f';
  static constexpr char kArg = '\x1f';
  static constexpr char kValue = '\x1e';

 private:
  std::string id_;
  std::vector<std::pair<std::string, std::string>> args_;
};

// Marks a text for the catalogue where it is written; a field looks it up
// where it is shown.
constexpr const char* N_(const char* text) {
  return text;
}

}  // namespace platform
