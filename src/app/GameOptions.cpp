#include "app/GameOptions.h"

#include <cstdlib>

#include "platform/device/DeviceProfile.h"

namespace {

std::filesystem::path xdg(const char* var, const char* fallback) {
  if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "zemo";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / fallback / "zemo";
}

// The installed data when it is there; else the build tree's folder, when
// that is there; else the installed one again, so that a start-up error names
// the place the data of an installed game belongs in.
std::filesystem::path dataFolder(const std::filesystem::path& buildTree) {
  std::error_code ec;
  const auto installed = GameOptions::installedDataDir();
  if (std::filesystem::is_directory(installed, ec)) return installed;
  if (std::filesystem::is_directory(buildTree, ec)) return buildTree;
  return installed;
}

}  // namespace

std::filesystem::path GameOptions::installedDataDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto prefix = exe.parent_path().parent_path();
  // <prefix>/bin/zemo beside <prefix>/share/zemo; a Debian package puts
  // games in <prefix>/games and their data in <prefix>/share/games.
  const auto plain = (prefix / "share" / "zemo").lexically_normal();
  const auto games = (prefix / "share" / "games" / "zemo").lexically_normal();
  if (exe.parent_path().filename() == "games" && std::filesystem::is_directory(games, ec))
    return games;
  return plain;
}

std::filesystem::path GameOptions::defaultAssets() {
  return dataFolder(ZEMO_SOURCE_ASSETS);
}
std::filesystem::path GameOptions::defaultGenerated() {
  return dataFolder(ZEMO_GEN_ASSETS);
}

std::filesystem::path GameOptions::defaultDataDir() {
  return xdg("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path GameOptions::stateDir() {
  return xdg("XDG_STATE_HOME", ".local/state");
}

const char* GameOptions::usage() {
  return "usage: zemo [--version] [--data-dir DIR] [--device PROFILE] [--seed N] [--mute] "
         "[--debug] "
         "[--verbose]\n"
         "            [--headless --script FILE] [--event-log FILE] [--assets DIR] "
         "[--generated DIR]\n"
         "            [--domain HOST] [--push-domain HOST] [--no-promo]\n"
         "profiles: desktop, android-tall, ios-tall, tablet\n"
         "keys: Tab/Shift+Tab and arrows move the focus, Return or Space presses, Escape\n"
         "      goes back, 1 and 2 the items, S the speed; a pad's d-pad or stick, A, B,\n"
         "      X/Y and Start do the same (the README has the full table)\n";
}

std::optional<GameOptions> GameOptions::parse(int argc, char** argv, std::string& error) {
  GameOptions o;
  o.dataDir = defaultDataDir();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--no-promo") {
      o.noPromo = true;
    } else if (a == "--script" || a == "--data-dir" || a == "--seed" || a == "--device" ||
               a == "--assets" || a == "--generated" || a == "--domain" || a == "--push-domain" ||
               a == "--event-log") {
      auto v = value();
      if (!v) return std::nullopt;
      if (a == "--script") o.script = *v;
      if (a == "--data-dir") o.dataDir = *v;
      if (a == "--assets") o.assets = *v;
      if (a == "--generated") o.generated = *v;
      if (a == "--domain") o.domain = *v;
      if (a == "--push-domain") o.pushDomain = *v;
      if (a == "--event-log") o.eventLog = *v;
      if (a == "--device") {
        if (!platform::DeviceProfile::byName(*v)) {
          error = "unknown device profile \"" + *v + "\"";
          return std::nullopt;
        }
        o.device = *v;
      }
      if (a == "--seed") {
        char* end = nullptr;
        const unsigned long n = std::strtoul(v->c_str(), &end, 10);
        if (v->empty() || *end) {
          error = "--seed needs a whole number";
          return std::nullopt;
        }
        o.seed = static_cast<std::uint32_t>(n);
      }
    } else if (a == "--version") {
      o.version = true;
      return o;
    } else if (a == "--help" || a == "-h") {
      error = "";
      return std::nullopt;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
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
