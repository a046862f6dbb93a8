#pragma once

#include <functional>
#include <string>
#include <vector>

// The command line of a program as one table: each option's long name, its
// value's placeholder and what it does. The same table parses argv (GNU
// style, through getopt_long: `--name value`, `--name=value`, unambiguous
// abbreviations), writes --help, and lets a test hold the manual page to it.
// --help (-h) and --version are in every table.
class OptionTable {
 public:
  // Sets the option from its value (empty for a flag); returns an error
  // message, or empty when the value is taken.
  using Apply = std::function<std::string(const std::string& value)>;

  struct Option {
    std::string name;  // without the leading dashes
    char shortName = 0;
    std::string arg;  // the value's placeholder; empty: a flag
    std::string help;
    Apply apply;
  };

  enum class Outcome { run, help, version, error };

  // `usage`: the synopsis lines after the program's name, e.g. "[OPTION]...";
  // `about`: a paragraph under them.
  OptionTable(std::string program, std::vector<std::string> usage, std::string about);

  OptionTable& flag(std::string name, std::string help, std::function<void()> set,
                    char shortName = 0);
  OptionTable& value(std::string name, std::string arg, std::string help, Apply apply);
  // A paragraph printed after the options (exit status, files).
  OptionTable& footer(std::string text);

  // Applies the options in order. --help and --version end the parse at once,
  // so what follows them is not looked at. A non-option argument is an error.
  Outcome parse(int argc, char** argv, std::string& error) const;

  // The --help text: usage, about, every option with its help, the footers.
  std::string help() const;
  // "Try 'PROGRAM --help' for more information.", for a bad command line.
  std::string tryHelp() const;
  const std::vector<Option>& options() const { return options_; }
  const std::string& program() const { return program_; }

  // A whole number in [lo, hi] spelled in decimal with nothing after it.
  static bool number(const std::string& text, long long lo, long long hi, long long& out);

 private:
  std::string program_;
  std::vector<std::string> usage_;
  std::string about_;
  std::vector<Option> options_;
  std::vector<std::string> footers_;
};
