#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The command line of the game.
struct GameOptions {
  bool headless = false;
  std::filesystem::path script;
  std::filesystem::path dataDir;
  std::optional<std::uint32_t> seed;
  std::string device = "desktop";
  bool mute = false;
  bool debug = false;
  bool verbose = false;
  std::filesystem::path assets = ZEMO_SOURCE_ASSETS;
  std::filesystem::path generated = ZEMO_GEN_ASSETS;
  std::string domain = "promo.zemo.invalid";
  std::string pushDomain = "push.zemo.invalid";

  // Parses argv; on a bad command line returns nothing and sets `error`.
  static std::optional<GameOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();
  // $XDG_DATA_HOME/zemo, or ~/.local/share/zemo.
  static std::filesystem::path defaultDataDir();
  // $XDG_STATE_HOME/zemo, or ~/.local/state/zemo: where the log file goes.
  static std::filesystem::path stateDir();
};
