// zemo-sim: plays one expedition headless with the game's own rules and
// stores, and prints what happened as JSON lines, then the final stores.
//
//   zemo-sim --level N --party LV:KIND:RANK[,LV:KIND:RANK...] --seed S
//            [--speed 0|1] [--commands FILE] [--data-dir DIR] [--master DIR]
//            [--now-stage N] [--point G] [--items HEAL,STRENGTH] [--max-ticks N]
//            [--confirm-treasure] [--prepare-only]
//
// The commands file holds one command a line, "<tick> <command> [arg]": the
// command applies after that tick (0: before the first). Commands: item 1|2,
// stop, stopOk, stopNg, resumeOk, resumeNg, speed, treasureOk, and restart
// (the game is closed and started again on the same stores, as a relaunch
// does). Blank lines and lines starting with # are skipped.
//
// Ticks count the rules' ticks since they were built, as the game's event log
// (zemo --event-log) counts them; after a restart they go on counting. The
// expedition's random stream is seeded with --seed, as the game seeds it with
// its own --seed at each launch, so a restart starts it again.
//
// --prepare-only writes the stores as the castle leaves them into --data-dir
// and stops: a save the game can be started on to play the same expedition.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameOptions.h"
#include "app/Main.h"
#include "common/GameRandom.h"
#include "common/OptionTable.h"
#include "data/Main2.h"
#include "data/Pro.h"
#include "expedition/model/Expedition.h"
#include "expedition/model/ExpeditionLog.h"
#include "platform/store/FileMedium.h"
#include "platform/store/MemoryMedium.h"
#include "platform/store/Store.h"
#include "state/ExpeditionSave.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

struct Hero {
  int lv = 1, kind = 1, rank = 0;
};

struct Options {
  int level = 1;
  int nowStage = 0;
  std::vector<Hero> party;
  std::uint32_t seed = 1;
  int speed = 0;
  fs::path commands;
  fs::path dataDir;
  fs::path master = GameOptions::defaultAssets() / "master";
  int point = 0;
  int items[3] = {0, 0, 0};
  long long maxTicks = 200000;
  bool confirmTreasure = false;
  bool prepareOnly = false;
};

struct Command {
  long long tick = 0;
  std::string name;
  int arg = 0;
};

OptionTable table(Options& o);

// A bad command line, or a commands file that cannot be used: the reason and
// where to read more on standard error, exit status 2.
[[noreturn]] void usage(const std::string& why) {
  Options unused;
  std::fprintf(stderr, "zemo-sim: %s\n%s", why.c_str(), table(unused).tryHelp().c_str());
  std::exit(2);
}

int number(const std::string& text, int lo, int hi, const char* what) {
  long long v = 0;
  if (!OptionTable::number(text, lo, hi, v))
    usage(std::string("bad ") + what + " \"" + text + "\"");
  return static_cast<int>(v);
}

std::vector<Hero> parseParty(const std::string& text) {
  std::vector<Hero> party;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    Hero h;
    const auto a = item.find(':'), b = item.find(':', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) usage("bad hero \"" + item + "\"");
    h.lv = number(item.substr(0, a), 1, 99, "villager level");
    h.kind = number(item.substr(a + 1, b - a - 1), 1, 30, "equipment kind");
    h.rank = number(item.substr(b + 1), 0, 60, "equipment rank");
    party.push_back(h);
  }
  if (party.empty() || party.size() > 4) usage("a party has 1 to 4 heroes");
  return party;
}

OptionTable table(Options& o) {
  OptionTable t("zemo-sim", {"--level=N --party=LV:KIND:RANK[,...] [OPTION]..."},
                "Plays one expedition with the game's own rules and save stores, with no "
                "window, as fast as the machine allows, and prints each event as a line of "
                "JSON, then the final stores.");
  auto whole = [](int& field, int lo, int hi, const char* what) {
    return [&field, lo, hi, what](const std::string& v) {
      field = number(v, lo, hi, what);
      return std::string();
    };
  };
  t.value("level", "N", "The dungeon level, 1 to 10.", whole(o.level, 1, 10, "level"));
  t.value("party", "LV:KIND:RANK[,...]",
          "One to four heroes: each its level, kind of equipment and the equipment's rank.",
          [&o](const std::string& v) {
            o.party = parseParty(v);
            return std::string();
          });
  t.value("seed", "S",
          "The random seed (default 1): the expedition's random stream starts from it, as the "
          "game's starts from its own --seed at each launch, and again at a restart.",
          [&o](const std::string& v) {
            o.seed = static_cast<std::uint32_t>(number(v, 0, 2147483647, "seed"));
            return std::string();
          });
  t.value("speed", "0|1", "Normal or double speed.", whole(o.speed, 0, 1, "speed"));
  t.value("commands", "FILE",
          "Commands applied between ticks, one a line: \"TICK COMMAND [ARG]\", each after that "
          "tick (0: before the first).",
          [&o](const std::string& v) {
            o.commands = v;
            return std::string();
          });
  t.value("data-dir", "DIR", "Where the stores are kept (default: in memory).",
          [&o](const std::string& v) {
            o.dataDir = v;
            return std::string();
          });
  t.value("master", "DIR", "The master tables to read (default: the installed game's).",
          [&o](const std::string& v) {
            o.master = v;
            return std::string();
          });
  t.value("now-stage", "N", "The highest level open (default: the level played).",
          whole(o.nowStage, 1, 10, "now-stage"));
  t.value("point", "G", "Gold at the start.", whole(o.point, 0, 999999, "point"));
  t.value("items", "HEAL,STRENGTH", "Healing and strengthening items at the start.",
          [&o](const std::string& v) {
            const auto comma = v.find(',');
            if (comma == std::string::npos) return std::string("--items needs HEAL,STRENGTH");
            o.items[1] = number(v.substr(0, comma), 0, 99, "healing items");
            o.items[2] = number(v.substr(comma + 1), 0, 99, "strengthening items");
            return std::string();
          });
  t.value("max-ticks", "N", "Stops after this many ticks (default 200000).",
          [&o](const std::string& v) {
            o.maxTicks = number(v, 1, 2000000000, "max-ticks");
            return std::string();
          });
  t.flag("confirm-treasure", "Answers yes whenever a treasure waits to be confirmed.",
         [&o] { o.confirmTreasure = true; });
  t.flag("prepare-only",
         "Writes the stores as the castle leaves them for this party into --data-dir and "
         "stops, without playing.",
         [&o] { o.prepareOnly = true; });
  t.footer(
      "Commands: item 1|2, stop, stopOk, stopNg, resumeOk, resumeNg, speed, treasureOk, and "
      "restart (the game is closed and started again on the same stores). Blank lines and "
      "lines starting with # are skipped.");
  t.footer(
      "Exit status: 0 when the expedition was played, 1 when the tables or the stores could "
      "not be read, 2 for a bad command line or commands file.");
  return t;
}

Options parse(int argc, char** argv) {
  Options o;
  std::string error;
  const OptionTable t = table(o);
  switch (t.parse(argc, argv, error)) {
    case OptionTable::Outcome::error:
      usage(error);
    case OptionTable::Outcome::help:
      std::fputs(t.help().c_str(), stdout);
      std::exit(0);
    case OptionTable::Outcome::version:
      std::printf("zemo-sim %s\n", Main::vNo.c_str());
      std::exit(0);
    case OptionTable::Outcome::run:
      break;
  }
  if (o.party.empty()) usage("--party is required");
  if (o.nowStage == 0) o.nowStage = o.level;
  if (o.nowStage < o.level) usage("--now-stage below --level: that level is not open");
  if (o.prepareOnly && o.dataDir.empty()) usage("--prepare-only needs --data-dir");
  return o;
}

std::vector<Command> readCommands(const fs::path& file) {
  std::vector<Command> list;
  if (file.empty()) return list;
  std::ifstream in(file);
  if (!in) usage("cannot read " + file.string());
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Command c;
    std::string tick;
    words >> tick >> c.name;
    c.tick = number(tick, 0, 2000000000, "command tick");
    static const std::map<std::string, bool> known = {
        {"item", true},    {"stop", false},       {"stopOk", false},
        {"stopNg", false}, {"resumeOk", false},   {"resumeNg", false},
        {"speed", false},  {"treasureOk", false}, {"restart", false}};
    const auto k = known.find(c.name);
    if (k == known.end()) usage(file.string() + ":" + std::to_string(lineNo) + ": unknown command");
    if (k->second) {
      std::string arg;
      words >> arg;
      c.arg = number(arg, 1, 2, "item number");
    }
    if (!list.empty() && c.tick < list.back().tick) usage("commands must be in tick order");
    list.push_back(c);
  }
  return list;
}

GameTables loadTables(const fs::path& master) {
  return Main2::loadTables(master);
}

// The six stores of a game, opened from the medium as a launch does.
struct Game {
  explicit Game(const std::shared_ptr<platform::StoreMedium>& medium) {
    for (std::size_t i = 0; i < SaveData::storeNames.size(); ++i) {
      stores[i] = std::make_unique<platform::Store>(SaveData::storeNames[i], medium);
    }
    save = std::make_unique<ExpeditionSave>(
        *stores[0],
        std::array<platform::Store*, 5>{nullptr, stores[1].get(), stores[2].get(), stores[3].get(),
                                        stores[4].get()},
        *stores[5]);
  }
  std::array<std::unique_ptr<platform::Store>, 6> stores;
  std::unique_ptr<ExpeditionSave> save;
};

// The stores as the castle leaves them: a new game with the party registered.
void prepare(const Options& o, Game& g) {
  platform::Store& so = *g.stores[0];
  if (so.getInt("ini") == 0) SaveData::writeFirstRunDefaults(so);
  so.set("now_stage", o.nowStage);
  so.set("point", o.point);
  so.set("item1", o.items[1]);
  so.set("item2", o.items[2]);
  so.set("boken_sokudo", o.speed);
  so.set("yushaNum", static_cast<int>(o.party.size()));
  for (std::size_t i = 0; i < o.party.size(); ++i) {
    platform::Store& y = *g.stores[i + 1];
    y.set("murabitoNo", static_cast<int>(i) + 1);
    y.set("soubiNo", o.party[i].kind);
    y.set("soubiRank", o.party[i].rank);
    y.set("murabitoLv", o.party[i].lv);
    y.flush();
  }
  so.flush();
}

void print(long long tick, const std::vector<ExpeditionEvent>& events) {
  for (const ExpeditionEvent& ev : events) {
    std::printf("%s\n", ExpeditionLog::line(tick, ev).c_str());
  }
}

const std::vector<ExpeditionEvent>& apply(Expedition& e, const Command& c) {
  if (c.name == "item") return e.useItem(c.arg);
  if (c.name == "stop") return e.stop();
  if (c.name == "stopOk") return e.stopOk();
  if (c.name == "stopNg") return e.stopNg();
  if (c.name == "resumeOk") return e.resumeOk();
  if (c.name == "resumeNg") return e.resumeNg();
  if (c.name == "speed") return e.speed();
  return e.treasureOk();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    const std::vector<Command> commands = readCommands(o.commands);
    const GameTables tables = loadTables(o.master);

    // Files in the data folder when one is given; else in-memory images,
    // each exactly what a file would hold.
    std::shared_ptr<platform::StoreMedium> medium;
    if (o.dataDir.empty()) {
      medium = std::make_shared<platform::MemoryMedium>();
    } else {
      medium = std::make_shared<platform::FileMedium>(o.dataDir);
    }

    auto game = std::make_unique<Game>(medium);
    prepare(o, *game);
    if (o.prepareOnly) return 0;
    // The expedition's stream starts from the seed, as the game's does at
    // each launch.
    GameRandom random(o.seed);
    auto e = std::make_unique<Expedition>(tables, random, Expedition::withStores);
    // What each build, tick or command asked to be written reaches the
    // stores before anything else happens.
    auto run = [&](const std::vector<ExpeditionEvent>& events) -> const auto& {
      game->save->write(e->writes());
      return events;
    };
    print(0, run(e->build(game->save->read(), o.level)));

    std::size_t next = 0;
    long long tick = 0;
    auto runCommands = [&] {
      while (next < commands.size() && commands[next].tick <= tick) {
        const Command& c = commands[next++];
        if (c.name == "restart") {
          // A relaunch: the stores are read back from the folder, and the
          // new process's stream starts from the seed again.
          e.reset();
          game = std::make_unique<Game>(medium);
          random = GameRandom(o.seed);
          e = std::make_unique<Expedition>(tables, random, Expedition::withStores);
          std::printf("%s\n", ExpeditionLog::restartLine(tick).c_str());
          print(tick, run(e->build(game->save->read(), o.level)));
        } else {
          print(tick, run(apply(*e, c)));
        }
      }
    };
    runCommands();
    while (tick < o.maxTicks && e->phase() != Expedition::ended &&
           e->phase() != Expedition::toCastle) {
      ++tick;
      print(tick, run(e->tick()));
      if (o.confirmTreasure && e->takaraStat() == 3) print(tick, run(e->treasureOk()));
      runCommands();
    }

    for (const auto& s : game->stores) {
      platform::Store onDisk(s->name(), medium);
      nlohmann::ordered_json j;
      j["store"] = s->name();
      j["data"] = onDisk.data();
      std::printf("%s\n", j.dump().c_str());
    }
    return 0;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "zemo-sim: %s\n", ex.what());
    return 1;
  }
}
