/*
 * Turns the command line into a GameOptions value and works out the folders the game reads and
 * writes. The asset folders start from the field defaults, which look beside the running binary,
 * while parse fills in the save folder itself. table then binds one handler per option to the
 * fields of a single object, so reading the arguments writes straight into it. parse ends by
 * checking the options that depend on each other, and usage prints help from the same table, so
 * the two cannot drift apart.
 */
#include "app/GameOptions.h"

#include <cstdlib>

#include "platform/device/DeviceProfile.h"

namespace {

// An empty variable counts as unset, for HOME too. With XDG_DATA_HOME=/d the data folder is
// /d/zemo; without it and with HOME=/home/u it is /home/u/.local/share/zemo; with neither it is
// /tmp/.local/share/zemo. The folder is only named here, not created.
std::filesystem::path xdg(const char* var, const char* fallback) {
  if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "zemo";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / fallback / "zemo";
}

// The installed data when it is there; in a developer's build, else the
// build tree's folder when that is there; else the installed one again, so
// that a start-up error names the place the data of an installed game
// belongs in.
std::filesystem::path dataFolder([[maybe_unused]] const char* buildTree) {
  const auto installed = GameOptions::installedDataDir();
#if ZEMO_BUILD_TREE_ASSETS
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable folder from throwing; it simply counts
  // as not there. An empty path from installedDataDir fails this test as well and moves on to the
  // build tree.
  if (std::filesystem::is_directory(installed, ec)) return installed;
  if (std::filesystem::is_directory(buildTree, ec)) return buildTree;
#endif
  return installed;
}

}  // namespace

std::filesystem::path GameOptions::installedDataDir() {
  std::error_code ec;
  // Linux keeps a link to the running binary here, so the result does not depend on the working
  // directory or on how the game was started. If the link cannot be read, the caller gets an empty
  // path, not an exception.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // <prefix>/bin/zemo beside <prefix>/share/zemo; a Debian package puts
  // games in <prefix>/games and their data in <prefix>/share/games/zemo,
  // and its tools in <prefix>/bin read the same.
  return (exe.parent_path().parent_path() / ZEMO_INSTALL_DATA).lexically_normal();
}

#if ZEMO_BUILD_TREE_ASSETS
std::filesystem::path GameOptions::defaultAssets() {
  return dataFolder(ZEMO_SOURCE_ASSETS);
}
std::filesystem::path GameOptions::defaultGenerated() {
  return dataFolder(ZEMO_GEN_ASSETS);
}
#else
std::filesystem::path GameOptions::defaultAssets() {
  // The null is never read: without ZEMO_BUILD_TREE_ASSETS the fallback in dataFolder is compiled
  // out, so both defaults are the installed folder.
  return dataFolder(nullptr);
}
std::filesystem::path GameOptions::defaultGenerated() {
  return dataFolder(nullptr);
}
#endif

std::filesystem::path GameOptions::defaultDataDir() {
  return xdg("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path GameOptions::stateDir() {
  return xdg("XDG_STATE_HOME", ".local/state");
}

// The handlers keep references into `o`, so it must outlive the returned table. A value handler
// answers with an empty string to accept its argument, or with the message that explains the
// refusal.
OptionTable GameOptions::table(GameOptions& o) {
  OptionTable t("zemo", {"[OPTION]...", "--headless --script=FILE [OPTION]..."},
                "A castle-and-dungeon game in Japanese: equip the villagers who come to the "
                "king, make up to four heroes and send them down a ten-floor dungeon. The "
                "mouse is the finger; F11 toggles full screen.");
  auto path = [](std::filesystem::path& field) {
    // Capturing `field` by reference binds to the member of the options object, not to the
    // parameter of the outer lambda, so the handler stays valid after that lambda returns.
    return [&field](const std::string& v) {
      field = v;
      return std::string();
    };
  };
  auto text = [](std::string& field) {
    return [&field](const std::string& v) {
      field = v;
      return std::string();
    };
  };
  t.value("data-dir", "DIR",
          "Where the save files live (default $XDG_DATA_HOME/zemo, else ~/.local/share/zemo).",
          path(o.dataDir));
  t.value("device", "PROFILE",
          "The screen and system the game believes it runs on: desktop (default), "
          "android-tall, ios-tall or tablet.",
          [&o](const std::string& v) {
            if (!platform::DeviceProfile::byName(v)) return "unknown device profile \"" + v + "\"";
            o.device = v;
            return std::string();
          });
  t.value("seed", "N", "A fixed random seed (0 to 4294967295), for replays.",
          [&o](const std::string& v) {
            long long n = 0;
            // The upper bound is the largest 32-bit unsigned value, so the cast below cannot wrap:
            // 4294967295 is kept whole and 4294967296 is refused. A refused seed leaves the
            // optional empty.
            if (!OptionTable::number(v, 0, 4294967295LL, n))
              return std::string("--seed needs a whole number");
            o.seed = static_cast<std::uint32_t>(n);
            return std::string();
          });
  t.value("renderer", "KIND",
          "How frames are drawn: auto (default: the graphics card when it answers, else "
          "software), gpu or software.",
          [&o](const std::string& v) {
            if (v != "auto" && v != "gpu" && v != "software")
              return "unknown renderer \"" + v + "\" (auto, gpu or software)";
            o.renderer = v;
            return std::string();
          });
  t.value("lang", "LANG",
          "The language of the game's texts, ja or en, over the one chosen in the settings "
          "(default: the settings', else the environment's).",
          [&o](const std::string& v) {
            if (v != "ja" && v != "en") return "--lang is ja or en, not \"" + v + "\"";
            o.lang = v;
            return std::string();
          });
  t.flag("mute", "No sound.", [&o] { o.mute = true; });
  t.flag("debug", "Shows the castle screen's test control.", [&o] { o.debug = true; });
  t.flag("verbose", "More in the log, and every line of it on standard error too.",
         [&o] { o.verbose = true; });
  t.value("domain", "HOST",
          "The promotion server (default: the game's own, on 127.0.0.1, so the advert slots "
          "work offline).",
          text(o.domain));
  t.value("push-domain", "HOST", "The push server (default: as for --domain).", text(o.pushDomain));
  t.flag("no-promo", "No promotion server at all: every advert and request fails quietly.",
         [&o] { o.noPromo = true; });
  t.value("assets", "DIR",
          "The folder of layouts and master tables (default: the data folder, "
          "../share/games/zemo or ../share/zemo beside the binary's folder).",
          path(o.assets));
  t.value("generated", "DIR",
          "The folder of the generated pictures and sounds (default: the data folder).",
          path(o.generated));
  t.flag("headless",
         "No window and no sound device: plays the --script as fast as the "
         "machine allows.",
         [&o] { o.headless = true; });
  t.value("script", "FILE", "The script a --headless run plays, one command a line.",
          path(o.script));
  t.value("event-log", "FILE",
          "Every expedition screen writes its events to FILE, one line of JSON each, as "
          "zemo-sim prints them.",
          path(o.eventLog));
  t.footer(
      "Exit status:\n"
      "  0: the game ended normally\n"
      "  2: a bad command line, or a script line that cannot be carried out\n"
      "  3: an asset of the game itself is broken or missing\n"
      "  4: no display to open the window on (play a script with --headless)\n"
      "  5: another game is already running on the same data folder");
  t.footer(
      "Keys: Tab and Shift+Tab or the arrows move the focus, Return or Space presses, Escape "
      "goes back, 1 and 2 use the items, S is the speed button; a pad's d-pad or left stick, "
      "A, B, X, Y and Start do the same (the README has the table).");
  t.footer("Files: saves in $XDG_DATA_HOME/zemo, the log in $XDG_STATE_HOME/zemo/zemo.log.");
  return t;
}

std::string GameOptions::usage() {
  // A throwaway target: the table needs an object to bind its handlers to, though printing the
  // help reads no values from it.
  GameOptions o;
  return table(o).help();
}

std::optional<GameOptions> GameOptions::parse(int argc, char** argv, std::string& error) {
  GameOptions o;
  // Set before the arguments are read, so that --data-dir can replace it. This field has no
  // default of its own, unlike the asset folders.
  o.dataDir = defaultDataDir();
  const OptionTable t = table(o);
  switch (t.parse(argc, argv, error)) {
    case OptionTable::Outcome::error:
      return std::nullopt;
    // Help and version return before the checks on option pairs below, so neither is refused for a
    // missing --script.
    case OptionTable::Outcome::help:
      o.help = true;
      return o;
    case OptionTable::Outcome::version:
      o.version = true;
      return o;
    case OptionTable::Outcome::run:
      break;
  }
  // --script and --headless are accepted only together. These checks wait until the whole line has
  // been read because the two may come in either order.
  if (!o.script.empty() && !o.headless) {
    error = "--script runs only with --headless";
    return std::nullopt;
  }
  if (o.headless && o.script.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}
