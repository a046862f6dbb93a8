#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/OptionTable.h"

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
  bool version = false;
  // --help: print help() and stop.
  bool help = false;
  std::filesystem::path assets = defaultAssets();
  std::filesystem::path generated = defaultGenerated();
  // Empty: the local promotion server on loopback answers for both.
  std::string domain;
  std::string pushDomain;
  // No promotion server at all: every advert and request fails quietly.
  bool noPromo = false;
  // Where every expedition screen writes its event log, one JSON line per
  // event as zemo-sim prints it; empty: nowhere.
  std::filesystem::path eventLog;
  // The page worker that lays out the web views' pages; empty: the one
  // installed with the game (beside its binary, or in ../libexec/zemo).
  std::filesystem::path pageWorker;
  // How frames are drawn: auto, gpu or software.
  std::string renderer = "auto";
  // The language, "ja" or "en", over the one chosen in the settings and the
  // environment's; empty: those decide.
  std::string lang;

  // Parses argv; on a bad command line returns nothing and sets `error`.
  static std::optional<GameOptions> parse(int argc, char** argv, std::string& error);
  // The game's options, each writing into `into`: what parse() reads and
  // what --help and the manual page list.
  static OptionTable table(GameOptions& into);
  // The --help text.
  static std::string usage();
  // $XDG_DATA_HOME/zemo, or ~/.local/share/zemo.
  static std::filesystem::path defaultDataDir();
  // Layouts and master tables, and the generated pictures and sounds: both
  // are the installed data folder. A developer's build (ZEMO_BUILD_TREE_ASSETS)
  // falls back to the build tree's folders when that is missing, so `make run`
  // plays what it just built; a package's binary knows no build tree.
  static std::filesystem::path defaultAssets();
  static std::filesystem::path defaultGenerated();
  // `<folder of the running binary>/../share/zemo`, or `../share/games/zemo`
  // in the games layout: the same for the game and for the tools beside it.
  static std::filesystem::path installedDataDir();
  // $XDG_STATE_HOME/zemo, or ~/.local/state/zemo: where the log file goes.
  static std::filesystem::path stateDir();
};
