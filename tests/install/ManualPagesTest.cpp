// The options each program knows, as its table lists them, against what its
// --help prints and what its manual page describes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/GameOptions.h"
#include "app/Main.h"

namespace fs = std::filesystem;

namespace {

struct Output {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs `binary args` with standard output and standard error kept apart.
Output run(const std::string& binary, const std::string& args) {
  const fs::path err = fs::temp_directory_path() / ("zemo-manual-" + std::to_string(::getpid()));
  Output r;
  FILE* pipe = ::popen(("'" + binary + "' " + args + " 2>'" + err.string() + "'").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(err);
  return r;
}

// The name of the long option at `at` ("--name..."), up to the first
// character that is not a letter, digit or dash; `escaped`: roff's "\-".
std::string longName(const std::string& text, std::size_t at, bool escaped) {
  std::string name;
  for (std::size_t i = at; i < text.size();) {
    if (escaped && text.compare(i, 2, "\\-") == 0) {
      name += '-';
      i += 2;
    } else if (std::isalnum(static_cast<unsigned char>(text[i])) || (!escaped && text[i] == '-')) {
      name += text[i++];
    } else {
      break;
    }
  }
  return name;
}

// The long names at the start of --help's option lines.
std::set<std::string> helpOptions(const std::string& help) {
  std::set<std::string> names;
  std::istringstream in(help);
  std::string text;
  while (std::getline(in, text)) {
    const std::size_t at = text.find("--");
    const std::string lead = text.substr(0, at);
    if (at == std::string::npos || (lead != std::string(6, ' ') && lead.find(", ") != 4)) continue;
    names.insert(longName(text, at + 2, false));
  }
  return names;
}

// The long names that head the entries (.TP) of the page's OPTIONS section.
std::set<std::string> manOptions(const fs::path& page) {
  std::ifstream in(page);
  std::set<std::string> names;
  std::string text;
  bool options = false, head = false;
  while (std::getline(in, text)) {
    if (text.rfind(".SH", 0) == 0) options = text == ".SH OPTIONS";
    if (!options) continue;
    if (text == ".TP") {
      head = true;
      continue;
    }
    if (!head) continue;
    head = false;
    for (std::size_t at = text.find("\\-\\-"); at != std::string::npos;
         at = text.find("\\-\\-", at + 4)) {
      names.insert(longName(text, at + 4, true));
    }
  }
  return names;
}

std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += " --" + n;
  return out;
}

}  // namespace

TEST(ManualPages, EveryOptionOfTheGamesTableIsInItsHelpAndItsManualPage) {
  GameOptions unused;
  std::set<std::string> table = {"help", "version"};
  const OptionTable options = GameOptions::table(unused);
  for (const auto& o : options.options()) table.insert(o.name);
  const Output help = run(ZEMO_BINARY, "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(joined(helpOptions(help.out)), joined(table));
  EXPECT_EQ(joined(manOptions(fs::path(ZEMO_SOURCE_DIR) / "packaging" / "zemo.6")), joined(table));
  // Every exit status the game has is in both.
  std::ifstream in(fs::path(ZEMO_SOURCE_DIR) / "packaging" / "zemo.6");
  const std::string page(std::istreambuf_iterator<char>(in), {});
  for (const char* code : {"0", "2", "3", "4", "5"}) {
    EXPECT_NE(help.out.find(std::string("  ") + code + ": "), std::string::npos) << code;
    EXPECT_NE(page.find(std::string(".B ") + code + "\n"), std::string::npos) << code;
  }
}

// Each program: --help and --version on standard output with status 0, its
// help's options the same as its manual page's, and a bad option on
// standard error with status 2.
TEST(ManualPages, EachProgramsHelpAndManualPageListTheSameOptions) {
  struct Program {
    std::string name, binary, page;
  };
  const Program programs[] = {{"zemo", ZEMO_BINARY, "zemo.6"},
                              {"zemo-sim", ZEMO_SIM, "zemo-sim.1"},
                              {"zemo-balance", ZEMO_BALANCE, "zemo-balance.1"}};
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    const Output help = run(p.binary, "--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: " + p.name + " ", 0), 0u) << help.out;
    const auto listed = helpOptions(help.out);
    EXPECT_GT(listed.size(), 3u);
    EXPECT_EQ(joined(manOptions(fs::path(ZEMO_SOURCE_DIR) / "packaging" / p.page)), joined(listed));

    const Output version = run(p.binary, "--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, p.name + " " + Main::vNo + "\n");

    const Output bad = run(p.binary, "--no-such-option");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, p.name + ": unknown option --no-such-option\nTry '" + p.name +
                           " --help' for more information.\n");
  }
}
