/*
 * Turns one table of options into both a command-line parser and a help text. `flag`, `value` and
 * `footer` fill the table and return it, so calls can be chained. `parse` builds getopt's own
 * tables from it, runs each option's callback as the option is read, and stops at the first error
 * or at a help or version request; callbacks that ran before are not undone. `help` lays out the
 * same entries in two columns through `wrap`. Since getopt keeps global state, two parses must not
 * run at the same time.
 */
#include "common/OptionTable.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kHelpColumn = 30;

// `text` broken into lines of at most `width - indent` characters, each
// line after the first indented by `indent` spaces.
std::string wrap(const std::string& text, std::size_t indent, std::size_t first) {
  // Reading word by word folds runs of spaces and line breaks into single spaces. `first` is the
  // column where the caller's text already ends. From column 70 a word of 8 bytes still fits (70 +
  // 1 + 8 = 79) and one of 9 starts a new line. A word longer than a line is left whole.
  std::istringstream words(text);
  std::string out, word;
  std::size_t column = first;
  bool lineEmpty = true;
  while (words >> word) {
    if (!lineEmpty && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out;
}

// Why getopt refused a long option: a flag given a value, a prefix of
// several names, or a name of none.
std::string badLong(const std::string& given, const std::vector<struct option>& longs) {
  // With `color` and `columns` in the table, `--col=3` is cut to `col`, matches both and is
  // reported as ambiguous.
  const std::string name = given.substr(0, given.find('='));
  const std::string bare = name.substr(std::min<std::size_t>(2, name.size()));
  std::vector<std::string> matches;
  for (const struct option& o : longs) {
    if (!o.name) continue;
    const std::string candidate = o.name;
    if (candidate == bare && o.has_arg == no_argument) return "option " + name + " takes no value";
    if (!bare.empty() && candidate.rfind(bare, 0) == 0) matches.push_back("--" + candidate);
  }
  if (matches.size() > 1) {
    std::string list;
    for (const auto& m : matches) list += (list.empty() ? "" : ", ") + m;
    return "ambiguous option " + name + " (" + list + ")";
  }
  return "unknown option " + name;
}

}  // namespace

OptionTable::OptionTable(std::string program, std::vector<std::string> usage, std::string about)
    : program_(std::move(program)), usage_(std::move(usage)), about_(std::move(about)) {}

OptionTable& OptionTable::flag(std::string name, std::string help, std::function<void()> set,
                               char shortName) {
  // The empty placeholder is what marks a flag in `parse` and `help`. The wrapper returns an empty
  // message, so a flag is never refused.
  options_.push_back(
      {std::move(name), shortName, "", std::move(help), [set = std::move(set)](const std::string&) {
         set();
         return std::string();
       }});
  return *this;
}

OptionTable& OptionTable::value(std::string name, std::string arg, std::string help, Apply apply) {
  options_.push_back({std::move(name), 0, std::move(arg), std::move(help), std::move(apply)});
  return *this;
}

OptionTable& OptionTable::footer(std::string text) {
  footers_.push_back(std::move(text));
  return *this;
}

OptionTable::Outcome OptionTable::parse(int argc, char** argv, std::string& error) const {
  // getopt_long's table: the program's options, then --help and --version,
  // each answering with its index in options_ (or -1, -2).
  constexpr int kHelp = -1, kVersion = -2;
  std::vector<struct option> longs;
  std::vector<int> ids;
  std::string shorts = ":";  // a missing value answers ':' rather than '?'
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const Option& o = options_[i];
    // The offset of 1000 keeps long options apart from the characters getopt returns for short
    // ones: index 2 answers 1002, help 999 and version 998. The name pointers lead into
    // `options_`, which must not change during the parse.
    longs.push_back({o.name.c_str(), o.arg.empty() ? no_argument : required_argument, nullptr,
                     static_cast<int>(i) + 1000});
    if (o.shortName) {
      shorts += o.shortName;
      if (!o.arg.empty()) shorts += ':';
    }
  }
  longs.push_back({"help", no_argument, nullptr, kHelp + 1000});
  longs.push_back({"version", no_argument, nullptr, kVersion + 1000});
  longs.push_back({nullptr, 0, nullptr, 0});
  shorts += 'h';

  // getopt keeps its place in globals: start it afresh, and quiet, since
  // the errors are ours to word.
  optind = 0;
  opterr = 0;
  error.clear();
  for (;;) {
    const int c = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr);
    if (c == -1) break;
    // The word just read; getopt has moved the operands it skipped behind it.
    const std::string given = argv[optind > 0 ? optind - 1 : 0];
    if (c == '?') {
      // For an unknown short option `optopt` holds its character. For a long one it is 0 or the
      // entry's number, 998 or more, and `badLong` finds the wording.
      error = optopt && optopt < 256 ? std::string("unknown option -") + char(optopt)
                                     : badLong(given, longs);
      return Outcome::error;
    }
    if (c == ':') {
      error = "option " + given + " needs a value";
      return Outcome::error;
    }
    // Tested before the table is searched, so a table option with the short name 'h' would never
    // be reached.
    if (c == 'h' || c == kHelp + 1000) return Outcome::help;
    if (c == kVersion + 1000) return Outcome::version;
    std::size_t index = 0;
    if (c >= 1000) {
      index = static_cast<std::size_t>(c - 1000);
    } else {
      while (index < options_.size() && options_[index].shortName != c) ++index;
    }
    const Option& o = options_.at(index);
    const std::string message = o.apply(optarg ? std::string(optarg) : std::string());
    if (!message.empty()) {
      error = message;
      return Outcome::error;
    }
  }
  if (optind < argc) {
    error = std::string("unexpected argument '") + argv[optind] + "'";
    return Outcome::error;
  }
  return Outcome::run;
}

std::string OptionTable::help() const {
  std::string out;
  for (std::size_t i = 0; i < usage_.size(); ++i) {
    out += (i == 0 ? "Usage: " : "  or:  ") + program_ + " " + usage_[i] + "\n";
  }
  if (!about_.empty()) out += wrap(about_, 0, 0) + "\n";
  out += "\nOptions:\n";
  auto line = [&](char shortName, const std::string& name, const std::string& arg,
                  const std::string& help) {
    std::string left = shortName ? std::string("  -") + shortName + ", " : std::string(6, ' ');
    left += "--" + name + (arg.empty() ? "" : "=" + arg);
    // Up to 28 characters share the line with their help, which leaves a gap of at least two. An
    // option `output` with the placeholder `FILE` takes 19 and gets 11 spaces; anything over 28
    // puts the help on the next line.
    if (left.size() + 2 > kHelpColumn) {
      out += left + "\n" + std::string(kHelpColumn, ' ');
    } else {
      out += left + std::string(kHelpColumn - left.size(), ' ');
    }
    out += wrap(help, kHelpColumn, kHelpColumn) + "\n";
  };
  for (const Option& o : options_) line(o.shortName, o.name, o.arg, o.help);
  line('h', "help", "", "Print this help and exit.");
  line(0, "version", "", "Print the version and exit.");
  // A footer's lines are wrapped one by one, each keeping its indent.
  for (const std::string& f : footers_) {
    out += "\n";
    std::istringstream lines(f);
    std::string text;
    while (std::getline(lines, text)) {
      // On a blank line the search gives npos, which `min` turns into the line's length so that
      // `substr` stays in range. Continuation lines go two columns deeper than the first.
      const std::size_t indent = std::min(text.find_first_not_of(' '), text.size());
      out += std::string(indent, ' ') + wrap(text.substr(indent), indent + 2, indent) + "\n";
    }
  }
  return out;
}

std::string OptionTable::tryHelp() const {
  return "Try '" + program_ + " --help' for more information.\n";
}

bool OptionTable::number(const std::string& text, long long lo, long long hi, long long& out) {
  // strtoll would also accept leading spaces and a plus sign, so the first character is checked
  // here.
  if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // A lone `-` fails because no digit was read and `end` still points at it; a number too large
  // for long long sets errno. `out` is written only on success.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}
