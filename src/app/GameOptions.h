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
  // How a window draws: "auto" (SDL's software renderer when the accelerated
  // one is itself a software rasteriser), "gpu" or "software".
  std::string renderer = "auto";
  bool mute = false;
  bool debug = false;
  bool verbose = false;
  bool version = false;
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
  // The language, "ja" or "en", over the one chosen in the settings and the
  // environment's; empty: those decide.
  std::string lang;

  // Parses argv; on a bad command line returns nothing and sets `error`.
  static std::optional<GameOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();
  // $XDG_DATA_HOME/zemo, or ~/.local/share/zemo.
  static std::filesystem::path defaultDataDir();
  // Layouts and master tables, and the generated pictures and sounds: both
  // are the installed data folder when it is there, else the build tree's
  // folders, so `make run` plays what it just built.
  static std::filesystem::path defaultAssets();
  static std::filesystem::path defaultGenerated();
  // `<folder of the running binary>/../share/zemo`, or `../share/games/zemo`
  // for a binary in a `games` folder that has it.
  static std::filesystem::path installedDataDir();
  // $XDG_STATE_HOME/zemo, or ~/.local/state/zemo: where the log file goes.
  static std::filesystem::path stateDir();
};
