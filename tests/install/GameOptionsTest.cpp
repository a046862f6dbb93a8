/*
 * Checks how command line arguments become a GameOptions value or an error message. The tests pass
 * plain argument lists to one local helper, which builds the argc and argv that GameOptions::parse
 * takes and returns its optional result. On success they read the fields, on failure the text left
 * in the caller's error string. The expected folders come from macros set by the build, so those
 * results depend on how the tree was configured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace {

std::optional<GameOptions> parse(std::vector<std::string> args, std::string& error) {
  // Stands in for the program name in argv[0]. It goes in before any pointer is taken, since an
  // insertion would invalidate them; args is a by-value copy, so its characters are writable and
  // outlive the call.
  args.insert(args.begin(), "zemo");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return GameOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

// A developer's binary that has no installed data beside it (the tests,
// `make run`) plays the build tree's; the options still choose any other
// folders.
TEST(GameOptionsAssets, BuildTreeByDefaultAndTheOptionsOverride) {
  std::string error;
  const auto plain = parse({}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(std::filesystem::exists(GameOptions::installedDataDir()));
  // A plain if rather than #if, so both branches compile in every build and ZEMO_SOURCE_ASSETS and
  // ZEMO_GEN_ASSETS must be defined even when unused.
  if (ZEMO_BUILD_TREE_ASSETS) {
    EXPECT_EQ(plain->assets, std::filesystem::path(ZEMO_SOURCE_ASSETS));
    EXPECT_EQ(plain->generated, std::filesystem::path(ZEMO_GEN_ASSETS));
  } else {
    // A package's build knows only the installed folder.
    EXPECT_EQ(plain->assets, GameOptions::installedDataDir());
    EXPECT_EQ(plain->generated, GameOptions::installedDataDir());
  }
  EXPECT_FALSE(plain->version);

  const auto chosen = parse({"--assets", "/a", "--generated=/g"}, error);
  ASSERT_TRUE(chosen) << error;
  EXPECT_EQ(chosen->assets, "/a");
  EXPECT_EQ(chosen->generated, "/g");
}

TEST(GameOptionsAssets, InstalledDataIsTheLayoutsDataFolderBesideTheBinarysFolder) {
  const auto dir = GameOptions::installedDataDir();
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  // Two parent steps drop the file name and then its folder: /p/bin/game gives /p, to which the
  // data folder is joined.
  EXPECT_EQ(dir, exe.parent_path().parent_path() / ZEMO_INSTALL_DATA);
}

TEST(GameOptionsVersion, VersionAndHelpAskForNothingElseAndWinOverALaterBadOption) {
  std::string error;
  // Arguments are judged left to right and --version ends the reading, so the bad option after it
  // goes unreported; in the reverse order below the bad option fails first.
  const auto v = parse({"--version", "--no-such-option"}, error);
  ASSERT_TRUE(v) << error;
  EXPECT_TRUE(v->version);
  const auto h = parse({"--mute", "-h", "--seed=x"}, error);
  ASSERT_TRUE(h) << error;
  EXPECT_TRUE(h->help);
  EXPECT_FALSE(parse({"--no-such-option", "--version"}, error));
  EXPECT_EQ(error, "unknown option --no-such-option");
}

// Values are given as `--name value` or `--name=value`, long names may be
// shortened while they stay unambiguous, and each bad value says what is
// wrong with it.
TEST(GameOptionsParse, ValuesInBothSpellingsAndEachErrorNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: parses
  };
  // The rows that parse must all spell the same four values, as the loop checks a single set.
  // 4294967296 is 2^32, one past the largest 32-bit unsigned number. --dev fits only --device,
  // while --de also fits --debug.
  const std::vector<Case> cases = {
      {{"--seed=5", "--device", "tablet", "--renderer=software", "--lang", "en"}, ""},
      {{"--seed", "5", "--device=tablet", "--renderer", "software", "--lang=en"}, ""},
      {{"--seed=5", "--dev=tablet", "--rend=software", "--lang=en"}, ""},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed=-1"}, "--seed needs a whole number"},
      {{"--seed=4294967296"}, "--seed needs a whole number"},
      {{"--seed=5x"}, "--seed needs a whole number"},
      {{"--device=phone"}, "unknown device profile \"phone\""},
      {{"--renderer=opengl"}, "unknown renderer \"opengl\" (auto, gpu or software)"},
      {{"--lang=fr"}, "--lang is ja or en, not \"fr\""},
      {{"--mute=yes"}, "option --mute takes no value"},
      {{"--no-such"}, "unknown option --no-such"},
      {{"-x"}, "unknown option -x"},
      {{"--de=x"}, "ambiguous option --de (--device, --debug)"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--script=s.txt"}, "--script runs only with --headless"},
      {{"--headless"}, "--headless needs --script FILE"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::string error;
    const auto o = parse(c.args, error);
    if (c.error.empty()) {
      ASSERT_TRUE(o) << error;
      EXPECT_EQ(o->seed, 5u);
      EXPECT_EQ(o->device, "tablet");
      EXPECT_EQ(o->renderer, "software");
      EXPECT_EQ(o->lang, "en");
    } else {
      EXPECT_FALSE(o);
      EXPECT_EQ(error, c.error);
    }
  }
  std::string error;
  const auto plain = parse({"--headless", "--script", "s.txt", "--no-promo", "--mute"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_TRUE(plain->headless && plain->noPromo && plain->mute);
  EXPECT_EQ(plain->script, "s.txt");
  EXPECT_EQ(plain->renderer, "auto");
  EXPECT_EQ(plain->lang, "");
  EXPECT_FALSE(plain->seed);
}

TEST(GameOptionsLang, JapaneseOrEnglishOrTheSettingsAndEnvironmentDecide) {
  std::string error;
  // Without --lang the field stays empty, which keeps "not chosen" distinct from ja and en.
  EXPECT_EQ(parse({}, error)->lang, "");
  EXPECT_EQ(parse({"--lang", "ja"}, error)->lang, "ja");
  EXPECT_EQ(parse({"--lang", "en"}, error)->lang, "en");
  EXPECT_FALSE(parse({"--lang", "fr"}, error));
  EXPECT_EQ(error, "--lang is ja or en, not \"fr\"");
  EXPECT_FALSE(parse({"--lang"}, error));
  // The string still held the message about fr, so this also shows that a failed parse replaces
  // old text.
  EXPECT_EQ(error, "option --lang needs a value");
}
