// Each golden expedition played twice: by zemo-sim on the rules alone, and by
// the real game, headless, from a save at the castle made by zemo-sim for the
// same party, with the same seed and the same taps on the same ticks of the
// rules. The expedition screen's event log must be the simulator's, line for
// line, ticks included.
//
// The two count ticks the same way: tick T of a log is the T-th tick of the
// rules since they were built (0: the construction and anything before the
// first tick), and a command of tick T is a tap after the rules' tick T, which
// the script waits for with "wait expedition T". A restart is a kill, then a
// second launch on the same data folder; the relaunched screen's rules count
// from their own construction again, and zemo-sim goes on counting, so the
// second log's ticks follow the restart's tick.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "expedition/GoldenRuns.h"
#include "expedition/model/ExpeditionLog.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The words of a golden's command line, and the value after `option`.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
std::string valueOf(const std::vector<std::string>& args, const std::string& option) {
  const auto it = std::find(args.begin(), args.end(), option);
  return it != args.end() && it + 1 != args.end() ? *(it + 1) : "";
}

// zemo-sim's output split into the event log and the final stores.
struct SimRun {
  int code = -1;
  std::vector<std::string> events;
  nlohmann::json stores = nlohmann::json::object();
};

SimRun runSim(const std::string& args) {
  SimRun run;
  FILE* pipe = ::popen((std::string(ZEMO_SIM) + " " + args).c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  run.code = ::pclose(pipe);
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (!j.contains("tick")) {
      run.stores[j.at("store").get<std::string>()] = j.at("data");
    } else {
      run.events.push_back(line);
    }
  }
  return run;
}

// A tap of the script at one of the rules' ticks; a restart when `tap` is empty.
struct Step {
  long long tick = 0;
  std::string tap;
};

// The screen's control for each command of a commands file.
std::string controlFor(const std::string& command, const std::string& arg) {
  if (command == "item") return "fotter.item_btn" + arg;
  if (command == "stop") return "fotter.stop_btn";
  if (command == "stopOk") return "stop_pop.ok_btn";
  if (command == "stopNg") return "stop_pop.ng_btn";
  if (command == "resumeOk") return "saikai_pop.ok_btn";
  if (command == "resumeNg") return "saikai_pop.ng_btn";
  if (command == "speed") return "speed_btn";
  if (command == "treasureOk") return "takara_pop2.ok_btn";
  return {};
}

// The commands file's taps, and with --confirm-treasure an OK on each treasure
// popup at the tick it came up, before that tick's commands as zemo-sim does.
std::vector<Step> stepsOf(const fs::path& commands, bool confirmTreasure,
                          const std::vector<std::string>& simEvents) {
  std::vector<Step> treasure, listed;
  if (confirmTreasure) {
    for (const std::string& line : simEvents) {
      const auto j = nlohmann::json::parse(line);
      if (j.value("banner", "") == "treasurePopup" && j.value("shown", false))
        treasure.push_back({j.at("tick").get<long long>(), "takara_pop2.ok_btn"});
    }
  }
  if (fs::exists(commands)) {
    for (const std::string& line : readLines(commands)) {
      const auto w = words(line);
      if (w.empty() || w[0][0] == '#') continue;
      const std::string control = controlFor(w[1], w.size() > 2 ? w[2] : "");
      EXPECT_TRUE(w[1] == "restart" || !control.empty()) << line;
      listed.push_back({std::stoll(w[0]), control});
    }
  }
  std::vector<Step> steps;
  std::size_t t = 0;
  for (const Step& s : listed) {
    while (t < treasure.size() && treasure[t].tick <= s.tick) steps.push_back(treasure[t++]);
    steps.push_back(s);
  }
  while (t < treasure.size()) steps.push_back(treasure[t++]);
  return steps;
}

// The castle's save for a party of zemo-sim's `args` in `data`, as zemo-sim
// starts from it, past the opening and the first greeting.
bool prepareSave(const std::string& args, const fs::path& data) {
  fs::create_directories(data);
  if (runSim(args + " --prepare-only --data-dir '" + data.string() + "'").code != 0) return false;
  auto so = nlohmann::json::parse(std::ifstream(data / "zemo.json"));
  so["op"] = 1;
  so["firstFlg"] = 1;
  std::ofstream(data / "zemo.json") << so.dump();
  return true;
}

// From the title of such a save to the expedition to `level`.
std::string setOutTo(const std::string& level) {
  return "wait 60\ntap 320 600\nwait 120\ntap fotter.boken_btn\nwait 12\n"
         "tap bokenPop.map.b" +
         level + "\nwait 12\ntap bokenPop.select_pop.start_btn\n";
}

// The ticks of a relaunched screen's log continue from the restart's tick.
std::string shifted(const std::string& line, long long by) {
  auto j = nlohmann::ordered_json::parse(line);
  j["tick"] = j.at("tick").get<long long>() + by;
  return j.dump();
}

class ExpeditionReplayE2E : public testing::TestWithParam<std::string> {};

TEST_P(ExpeditionReplayE2E, ScreenLogIsTheSimulatorsLog) {
  const std::string name = GetParam();
  const fs::path work =
      fs::temp_directory_path() / ("zemo-replay-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(work);
  const fs::path data = work / "data";

  const std::string argText = trimmed([&] {
    std::ifstream in(kGolden / (name + ".args"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  const auto args = words(argText);
  const fs::path commands = kGolden / (name + ".commands");
  const std::string withCommands =
      argText + (fs::exists(commands) ? " --commands '" + commands.string() + "'" : "");
  const SimRun sim = runSim(withCommands);
  ASSERT_EQ(sim.code, 0) << withCommands;
  ASSERT_FALSE(sim.events.empty());
  const long long lastTick = nlohmann::json::parse(sim.events.back()).at("tick").get<long long>();

  ASSERT_TRUE(prepareSave(argText, data));

  const std::string level = valueOf(args, "--level");
  const std::string seed = valueOf(args, "--seed").empty() ? "1" : valueOf(args, "--seed");
  const std::vector<Step> steps =
      stepsOf(commands, std::find(args.begin(), args.end(), "--confirm-treasure") != args.end(),
              sim.events);

  // One script per launch: the first sets out from the castle, each later one
  // comes back through the title after a kill.
  std::vector<std::ostringstream> scripts(1);
  std::vector<long long> offsets = {0};
  scripts[0] << setOutTo(level);
  for (const Step& s : steps) {
    scripts.back() << "wait expedition " << s.tick - offsets.back() << "\n";
    if (!s.tap.empty()) {
      scripts.back() << "tap " << s.tap << "\n";
      continue;
    }
    scripts.back() << "kill\n";
    scripts.emplace_back() << "wait 60\ntap 320 600\n";
    offsets.push_back(s.tick);
  }
  scripts.back() << "wait expedition " << lastTick - offsets.back() << "\nquit\n";

  std::vector<std::string> screen;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const fs::path script = work / ("launch" + std::to_string(i) + ".txt");
    const fs::path log = work / ("launch" + std::to_string(i) + ".jsonl");
    std::ofstream(script) << scripts[i].str();
    const GameRun run = runGame(
        script, data, work, "--seed " + seed + " --no-promo --event-log '" + log.string() + "'");
    EXPECT_EQ(run.code, 0) << "launch " << i << ": see " << data.string() << ".err";
    if (i > 0) screen.push_back(ExpeditionLog::restartLine(offsets[i]));
    for (const std::string& line : readLines(log)) screen.push_back(shifted(line, offsets[i]));
  }

  const std::vector<std::string> golden = [&] {
    std::vector<std::string> events;
    for (const std::string& line : readLines(kGolden / (name + ".jsonl"))) {
      if (line.rfind("{\"store\"", 0) != 0) events.push_back(line);
    }
    return events;
  }();
  for (const auto* expected : {&sim.events, &golden}) {
    const char* what = expected == &sim.events ? "zemo-sim" : "the kept log";
    for (std::size_t i = 0; i < std::min(screen.size(), expected->size()); ++i) {
      ASSERT_EQ(screen[i], (*expected)[i]) << "first difference from " << what << " on line "
                                           << i + 1 << "; the game's logs are in " << work;
    }
    ASSERT_EQ(screen.size(), expected->size()) << what << "; the game's logs are in " << work;
  }

  // The stores the expedition leaves are the simulator's too (the save store
  // also holds what the castle keeps, and the two flags set above).
  for (const auto& [store, kept] : sim.stores.items()) {
    const nlohmann::json onDisk = platform::Store(store, data).data();
    for (const auto& [key, value] : kept.items()) {
      if (store == "zemo" && (key == "op" || key == "firstFlg")) continue;
      EXPECT_EQ(onDisk.value(key, nlohmann::json()), value) << store << "." << key;
    }
  }
  fs::remove_all(work);
}

// A script waiting for a tick the rules have passed, or will never reach, ends
// the run with code 2 and says so; an event log that cannot be written is a
// bad command line.
TEST(ExpeditionReplayE2EScript, WaitForAPassedOrUnreachedTickAndAnUnwritableLog) {
  const fs::path work =
      fs::temp_directory_path() / ("zemo-replay-wait-" + std::to_string(::getpid()));
  fs::remove_all(work);
  const std::string args = "--level 1 --party 1:1:0 --seed 1";
  const SimRun sim = runSim(args);
  ASSERT_EQ(sim.code, 0);
  const long long end = nlohmann::json::parse(sim.events.back()).at("tick").get<long long>();

  struct Case {
    std::string script, error;
  };
  const std::vector<Case> cases = {
      {setOutTo("1") + "wait expedition 100\nwait expedition 50\n",
       "the expedition is past tick 50 already (100)"},
      {setOutTo("1") + "wait expedition " + std::to_string(end + 1) + "\n",
       "the expedition ended at tick " + std::to_string(end) + ", before tick " +
           std::to_string(end + 1)},
      // Never set out: the wait ends as soon as the castle is up.
      {"wait 60\ntap 320 600\nwait expedition 10\n",
       "no expedition is under way and the castle is up, before tick 10"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].error);
    const fs::path data = work / ("data" + std::to_string(i));
    ASSERT_TRUE(prepareSave(args, data));
    const fs::path script = work / ("wait" + std::to_string(i) + ".txt");
    std::ofstream(script) << cases[i].script << "quit\n";
    const fs::path log = work / ("wait" + std::to_string(i) + ".jsonl");
    const auto began = std::chrono::steady_clock::now();
    const GameRun run =
        runGame(script, data, work, "--seed 1 --no-promo --event-log '" + log.string() + "'");
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(run.code, 2);
    std::ifstream err(data.string() + ".err");
    const std::string said(std::istreambuf_iterator<char>(err), {});
    EXPECT_NE(said.find(cases[i].error), std::string::npos) << said;
    // What the screen showed up to there is in the log.
    const auto lines = readLines(log);
    if (i == 2) {
      EXPECT_TRUE(lines.empty());
      EXPECT_LT(took, std::chrono::seconds(60));
      continue;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), sim.events[lines.size() - 1]);
  }

  const GameRun bad = runGame(work / "wait0.txt", work / "data0", work,
                              "--event-log '" + (work / "no" / "such" / "log").string() + "'");
  EXPECT_EQ(bad.code, 2);
  std::ifstream err((work / "data0").string() + ".err");
  const std::string said(std::istreambuf_iterator<char>(err), {});
  EXPECT_NE(said.find("cannot write the event log"), std::string::npos) << said;
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Goldens, ExpeditionReplayE2E, testing::ValuesIn(goldenNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
