// zemo-sim: plays one expedition headless with the game's own rules and
// stores, and prints what happened as JSON lines, then the final stores.
//
//   zemo-sim --level N --party LV:KIND:RANK[,LV:KIND:RANK...] --seed S
//            [--speed 0|1] [--commands FILE] [--data-dir DIR] [--now-stage N]
//            [--point G] [--items HEAL,STRENGTH] [--max-ticks N] [--confirm-treasure]
//            [--prepare-only]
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

#include "common/GameRandom.h"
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

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr,
               "zemo-sim: %s\nusage: zemo-sim --level N --party LV:KIND:RANK[,...] --seed S "
               "[--speed 0|1] [--commands FILE] [--data-dir DIR] [--now-stage N] [--point G] "
               "[--items H,S] [--max-ticks N] [--confirm-treasure] [--prepare-only]\n",
               why.c_str());
  std::exit(2);
}

int number(const std::string& text, int lo, int hi, const char* what) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(text, &used);
  } catch (const std::exception&) {
    usage(std::string("bad ") + what + " \"" + text + "\"");
  }
  if (used != text.size() || v < lo || v > hi)
    usage(std::string("bad ") + what + " \"" + text + "\"");
  return v;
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

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--level") {
      o.level = number(value(), 1, 10, "level");
    } else if (a == "--now-stage") {
      o.nowStage = number(value(), 1, 10, "now-stage");
    } else if (a == "--party") {
      o.party = parseParty(value());
    } else if (a == "--seed") {
      o.seed = static_cast<std::uint32_t>(number(value(), 0, 2147483647, "seed"));
    } else if (a == "--speed") {
      o.speed = number(value(), 0, 1, "speed");
    } else if (a == "--commands") {
      o.commands = value();
    } else if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--point") {
      o.point = number(value(), 0, 999999, "point");
    } else if (a == "--items") {
      const std::string v = value();
      const auto comma = v.find(',');
      if (comma == std::string::npos) usage("--items needs HEAL,STRENGTH");
      o.items[1] = number(v.substr(0, comma), 0, 99, "healing items");
      o.items[2] = number(v.substr(comma + 1), 0, 99, "strengthening items");
    } else if (a == "--max-ticks") {
      o.maxTicks = number(value(), 1, 2000000000, "max-ticks");
    } else if (a == "--confirm-treasure") {
      o.confirmTreasure = true;
    } else if (a == "--prepare-only") {
      o.prepareOnly = true;
    } else {
      usage("unknown option " + a);
    }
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

GameTables loadTables() {
  return Main2::loadTables(fs::path(ZEMO_SOURCE_ASSETS) / "master");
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
    const GameTables tables = loadTables();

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
