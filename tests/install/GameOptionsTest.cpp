#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace {

std::optional<GameOptions> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "zemo");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return GameOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

// A binary that has no installed data beside it (the tests, `make run`) plays
// the build tree's; the options still choose any other folders.
TEST(GameOptionsAssets, BuildTreeByDefaultAndTheOptionsOverride) {
  std::string error;
  const auto plain = parse({}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(std::filesystem::exists(GameOptions::installedDataDir()));
  EXPECT_EQ(plain->assets, std::filesystem::path(ZEMO_SOURCE_ASSETS));
  EXPECT_EQ(plain->generated, std::filesystem::path(ZEMO_GEN_ASSETS));
  EXPECT_FALSE(plain->version);

  const auto chosen = parse({"--assets", "/a", "--generated", "/g"}, error);
  ASSERT_TRUE(chosen) << error;
  EXPECT_EQ(chosen->assets, "/a");
  EXPECT_EQ(chosen->generated, "/g");
}

TEST(GameOptionsAssets, InstalledDataIsShareZemoBesideTheBinarysFolder) {
  const auto dir = GameOptions::installedDataDir();
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(dir, exe.parent_path().parent_path() / "share" / "zemo");
}

TEST(GameOptionsVersion, VersionAsksForNothingElseAndWinsOverALaterBadOption) {
  std::string error;
  const auto v = parse({"--version", "--no-such-option"}, error);
  ASSERT_TRUE(v) << error;
  EXPECT_TRUE(v->version);
  EXPECT_FALSE(parse({"--no-such-option", "--version"}, error));
  EXPECT_EQ(error, "unknown option --no-such-option");
}

TEST(GameOptionsRenderer, AutoByDefaultTheThreeChoicesAndNothingElse) {
  std::string error;
  EXPECT_EQ(parse({}, error)->renderer, "auto");
  for (const char* choice : {"auto", "gpu", "software"}) {
    const auto o = parse({"--renderer", choice}, error);
    ASSERT_TRUE(o) << choice << ": " << error;
    EXPECT_EQ(o->renderer, choice);
  }
  EXPECT_FALSE(parse({"--renderer", "opengl"}, error));
  EXPECT_NE(error.find("opengl"), std::string::npos) << error;
  EXPECT_FALSE(parse({"--renderer"}, error));
}

TEST(GameOptionsLang, JapaneseOrEnglishOrTheSettingsAndEnvironmentDecide) {
  std::string error;
  EXPECT_EQ(parse({}, error)->lang, "");
  EXPECT_EQ(parse({"--lang", "ja"}, error)->lang, "ja");
  EXPECT_EQ(parse({"--lang", "en"}, error)->lang, "en");
  EXPECT_FALSE(parse({"--lang", "fr"}, error));
  EXPECT_EQ(error, "--lang is ja or en, not \"fr\"");
  EXPECT_FALSE(parse({"--lang"}, error));
  EXPECT_EQ(error, "--lang needs a value");
}
