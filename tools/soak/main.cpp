// zemo-soak: writes the script of a long autoplay. The headless game, built
// as `zemo --headless` builds it, plays by itself for a number of ticks: it
// buys pieces in the shop, hands them to the villagers who walk up, sends the
// party to level 1, confirms the treasure and the result, and starts again.
// Every tap it makes goes to the script with the ticks before it, and after
// each expedition (and at the start) a `print store zemo day` marks its end, so the real game
// replays the same play from the same save and seed (scripts/soak.sh samples
// its memory at each mark).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "assembly/GameApp.h"
#include "assembly/ScriptRunner.h"
#include "platform/display/DisplayObject.h"
#include "platform/sound/RecordingSound.h"
#include "platform/store/Store.h"
#include "state/GameState.h"
#include "state/SaveData.h"
#include "state/SaveKeys.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
  std::int64_t ticks = 1'000'000;
  std::uint32_t seed = 1;
  fs::path dataDir;  // the save the script starts from is written here
  fs::path script;
  bool noPromo = false;
};

const char* kUsage =
    "usage: zemo-soak --data-dir DIR --script-out FILE [--ticks N] [--seed N] [--no-promo]\n";

bool parseNumber(const char* text, std::int64_t& out) {
  const std::string_view s(text);
  const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
  return err == std::errc() && end == s.data() + s.size() && out >= 0;
}

bool parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::int64_t n = 0;
    if (arg == "--no-promo") {
      s.noPromo = true;
    } else if (i + 1 >= argc) {
      return false;
    } else if (arg == "--data-dir") {
      s.dataDir = argv[++i];
    } else if (arg == "--script-out") {
      s.script = argv[++i];
    } else if (arg == "--ticks" && parseNumber(argv[i + 1], n)) {
      s.ticks = n;
      ++i;
    } else if (arg == "--seed" && parseNumber(argv[i + 1], n)) {
      s.seed = static_cast<std::uint32_t>(n);
      ++i;
    } else {
      return false;
    }
  }
  return !s.dataDir.empty() && !s.script.empty();
}

// Plays the castle and the expedition screens by tapping what a player would
// tap next, at most one tap every few ticks so that each screen settles, and
// writes each tap to the script.
class Autoplay {
 public:
  Autoplay(GameApp& app, std::ostream& script) : app_(app), script_(script) {}

  void step() {
    if (++since_ < kTapEvery) return;
    // The title waits for a press anywhere.
    if (app_.main().titleScene() != nullptr) return tapAt(320, 600, "320 600");
    for (const std::string& path : choices()) {
      if (tap(path)) return;
    }
  }
  void tick() {
    app_.tickManual();
    // Nobody reads the sounds here.
    if (auto* rec = app_.soundRecord()) rec->clear();
    ++waited_;
  }
  void mark() {
    flushWait();
    script_ << "print store zemo day\n";
  }
  void flushWait() {
    if (waited_ > 0) script_ << "wait " << waited_ << "\n";
    waited_ = 0;
  }

 private:
  static constexpr int kTapEvery = 6;
  static constexpr int kPartySize = 4;

  platform::Store& save() { return *app_.main().state().byName("zemo"); }
  std::int64_t pieces() { return SaveData::shojiSoubiCount(save()); }
  std::int64_t heroes() { return save().getInt(SaveKeys::yushaNum); }
  bool shown(const std::string& path) {
    return ScriptRunner::findPath(app_.stage(), path) != nullptr;
  }

  // What to tap, most urgent first; the first one on screen is tapped.
  std::vector<std::string> choices() {
    std::vector<std::string> c = {// the expedition's prompts and popups
                                  "saikai_pop.ok_btn", "takara_pop2.ok_btn", "kekkaPop.close_btn",
                                  // the castle's notices
                                  "interAdMC.close_btn", "zengamen.haikei.close_btn",
                                  "first_pop.ok_btn", "review_pop.ng_btn", "clearPop.ok_btn",
                                  "kyokaOKPop.ok_btn"};
    const bool wantPieces = heroes() + pieces() < kPartySize;
    if (shown("shopPop.close_btn")) {
      const std::int64_t held = pieces();
      // A buy that adds no piece (too little gold) is not tried again.
      if (wantPieces && shown("shopPop.shosai.ok_btn") && failedBuys_ < 3) {
        failedBuys_ = held == lastHeld_ ? failedBuys_ + 1 : 0;
        lastHeld_ = held;
        c.push_back("shopPop.shosai.ok_btn");
      } else if (wantPieces && failedBuys_ < 3) {
        c.push_back("shopPop.btn1");
      }
      c.push_back("shopPop.shosai.close_btn");
      c.push_back("shopPop.close_btn");
      return c;
    }
    failedBuys_ = 0;
    lastHeld_ = -1;
    if (shown("soubiPop.close_btn")) {
      c.push_back(pieces() > 0 ? "soubiPop.kakunin.ok_btn" : "soubiPop.kakunin.ng_btn");
      if (pieces() > 0) c.push_back("soubiPop.list1");
      c.push_back("soubiPop.close_btn");
      return c;
    }
    c.push_back("bokenPop.select_pop.start_btn");
    c.push_back("bokenPop.map.b1");
    if (pieces() == 0 && heroes() == 0) c.push_back("shop_btn");
    if (heroes() > 0 && (pieces() == 0 || heroes() >= kPartySize)) c.push_back("fotter.boken_btn");
    c.push_back("msg_mc");
    return c;
  }

  bool tap(const std::string& path) {
    platform::DisplayObject* el = ScriptRunner::findPath(app_.stage(), path);
    if (!el) return false;
    const platform::Rect b = el->stageBounds();
    tapAt(b.x + b.width / 2, b.y + b.height / 2, path);
    return true;
  }
  // Taps as the script's `tap` does: down and up, then what they posted.
  void tapAt(double x, double y, const std::string& target) {
    since_ = 0;
    flushWait();
    script_ << "tap " << target << "\n";
    auto& input = app_.stage().input();
    input.down(x, y);
    input.up(x, y);
    app_.stage().runPosted();
  }

  GameApp& app_;
  std::ostream& script_;
  int since_ = 0;
  std::int64_t waited_ = 0;
  int failedBuys_ = 0;
  std::int64_t lastHeld_ = -1;
};

// A save at the castle past the opening and the first greeting, so that
// play starts at once.
void prepare(const fs::path& dataDir) {
  fs::remove_all(dataDir);
  platform::Store so("zemo", dataDir);
  for (auto& [k, v] : SaveData::firstRunDefaults()) so.set(k, v);
  so.set(SaveKeys::op, 1);
  so.set(SaveKeys::firstFlg, 1);
  so.set(SaveKeys::review, 9);
  so.flush();
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!parse(argc, argv, s)) {
    std::cerr << kUsage;
    return 2;
  }
  // The game plays on a copy, so the save is left as the script starts from.
  prepare(s.dataDir);
  const fs::path playDir = s.dataDir.string() + ".autoplay";
  fs::remove_all(playDir);
  fs::copy(s.dataDir, playDir);
  std::ofstream script(s.script, std::ios::trunc);
  if (!script) {
    std::cerr << "zemo-soak: cannot write " << s.script.string() << "\n";
    return 2;
  }
  script << "# " << s.ticks << " ticks of autoplay from a new castle, seed " << s.seed << "\n"
         << "print store zemo day\n";

  GameOptions options;
  options.headless = true;
  options.dataDir = playDir;
  options.seed = s.seed;
  options.noPromo = s.noPromo;
  options.pageWorker = ZEMO_PAGE_WORKER;
  int expeditions = 0;
  {
    GameApp app(options);
    Autoplay player(app, script);
    bool away = false;  // an expedition screen is up
    std::int64_t lastEnd = 0;
    for (std::int64_t t = 0; t < s.ticks && !app.exitCode; ++t) {
      player.step();
      player.tick();
      const bool onExpedition = app.main().bokenScene() != nullptr;
      if (away && !onExpedition) {
        ++expeditions;
        lastEnd = t;
        player.mark();
      }
      away = onExpedition;
      if (t - lastEnd == 100'000) {
        std::cerr << "zemo-soak: no expedition ended in 100,000 ticks (tick " << t
                  << "): the autoplay is stuck\n";
        return 1;
      }
    }
    player.flushWait();
    script << "quit\n";
  }
  fs::remove_all(playDir);
  std::cout << "zemo-soak: " << s.script.string() << ": " << s.ticks << " ticks, " << expeditions
            << " expeditions\n";
  return script ? 0 : 1;
}
