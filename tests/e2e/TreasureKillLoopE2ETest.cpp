// The real game killed at every tick of the treasure path: the newest level's
// clear, the treasure sequence and its popup, the OK, the clear banner, the
// result, the way back to the castle and the level-open popup there, and right
// after each of those taps, before the tick that writes them. Each time a new
// launch resumes from what the disk kept and plays to the castle. The treasure
// is paid once, no monster twice, the gold on the disk is kept, and the next
// level opens, announced once.
//
// `make test` kills at a slice of the instants; with ZEMO_KILL_LOOP_ALL=1
// (`make kill-loop`) at every one, ZEMO_KILL_LOOP_JOBS games at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"
#include "state/SaveKeys.h"

namespace fs = std::filesystem;

namespace {

const char* const kArgs = "--seed 7 --no-promo";

// From the castle with four strong heroes, at high speed, to level 1, the
// newest level open.
void writeStart(const fs::path& data) {
  fs::create_directories(data);
  const nlohmann::json so = {{"op", 1},     {"firstFlg", 1},     {"ini", 1},
                             {"day", 12},   {"yushaNum", 4},     {"now_stage", 1},
                             {"review", 9}, {"boken_sokudo", 1}, {"point", 1000}};
  std::ofstream(data / "zemo.json") << so.dump();
  for (int n = 1; n <= 4; ++n) {
    const nlohmann::json hero = {
        {"murabitoNo", 2 + 3 * n}, {"murabitoLv", 40}, {"soubiNo", 12}, {"soubiRank", 20}};
    std::ofstream(data / (SaveData::yushaStoreName(n) + ".json")) << hero.dump();
  }
}

const char* const kSetOut =
    "wait 60\ntap 320 600\nwait 120\ntap fotter.boken_btn\nwait 12\ntap bokenPop.map.b1\n"
    "wait 12\ntap bokenPop.select_pop.start_btn\n";

std::vector<nlohmann::json> eventsOf(const fs::path& log) {
  std::vector<nlohmann::json> events;
  for (const std::string& line : readLines(log)) events.push_back(nlohmann::json::parse(line));
  return events;
}

// The ticks of the rules where the treasure is paid and where its popup
// comes up, from a run left waiting at the popup.
std::pair<long long, long long> treasureTicks(const fs::path& work) {
  writeStart(work / "data");
  std::ofstream(work / "reference.txt") << kSetOut << "wait 4000\nkill\n";
  runGame(work / "reference.txt", work / "data", work,
          std::string(kArgs) + " --event-log '" + (work / "a.log").string() + "'");
  long long paid = -1, popup = -1;
  for (const auto& ev : eventsOf(work / "a.log")) {
    if (ev.at("event") == "treasure") paid = ev.at("tick");
    if (ev.value("banner", "") == "treasurePopup" && ev.value("shown", false))
      popup = ev.at("tick");
  }
  fs::remove_all(work);
  return {paid, popup};
}

// Where a run is killed: the script's lines after setting out. The quick
// slice takes one instant of each phase.
std::vector<std::string> killPoints(long long paid, long long popup, bool all) {
  std::vector<std::string> points;
  const std::string ok = "wait expedition " + std::to_string(popup) + "\ntap takara_pop2.ok_btn\n";
  const std::string result = ok + "wait 300\ntap kekkaPop.close_btn\n";
  const std::string castle = result + "wait 150\ntap clearPop.ok_btn\n";
  if (!all) {
    return {"wait expedition " + std::to_string(paid) + "\n",
            "wait expedition " + std::to_string(popup) + "\n",
            ok,
            ok + "wait 120\n",
            result,
            result + "wait 150\n",
            castle};
  }
  auto ticks = [](long long from, long long to) {
    std::vector<long long> t;
    for (long long k = from; k <= to; ++k) t.push_back(k);
    return t;
  };
  // The clear, the treasure paid, the chest and the popup.
  for (long long t : ticks(paid - 2, popup))
    points.push_back("wait expedition " + std::to_string(t) + "\n");
  // Each tap, then the ticks after it: the clear banner and the result popup,
  // the way to the castle and its level-open popup, the castle after it.
  for (const auto& [after, upTo] :
       {std::pair{ok, 300}, std::pair{result, 150}, std::pair{castle, 2}}) {
    points.push_back(after);
    for (long long k : ticks(1, upTo)) points.push_back(after + "wait " + std::to_string(k) + "\n");
  }
  return points;
}

// What the killed launch left, read as the next launch reads it.
struct Disk {
  std::int64_t bokenStat, now_stage, clearPopDisp, takara1, point;
  std::set<std::pair<int, int>> beaten;  // floor, monster
  static Disk of(const fs::path& data) {
    platform::Store so("zemo", data);
    platform::Store stage("zemostage", data);
    Disk d{so.getInt(SaveKeys::bokenStat),    so.getInt(SaveKeys::now_stage),
           so.getInt(SaveKeys::clearPopDisp), so.getInt(SaveKeys::takara(1)),
           so.getInt(SaveKeys::point),        {}};
    for (int f = 1; f <= 10; ++f) {
      for (int k = 1; k <= 3; ++k) {
        if (stage.getInt(StageKeys::monsStat(f, k)) == 1) d.beaten.insert({f, k});
      }
    }
    return d;
  }
};

// The next launch: back into the expedition if it was under way (its
// treasure popup only while the level is not yet open), its result, and the
// castle's level-open popup unless it was already shown.
std::string resumeScript(const Disk& d) {
  std::string s = "wait 60\ntap 320 600\n";
  if (d.bokenStat == 1) {
    s += "wait 80\ntap saikai_pop.ok_btn\n";
    if (d.now_stage == 1) s += "wait 3000\ntap takara_pop2.ok_btn\n";
    s += "wait 600\ntap kekkaPop.close_btn\nwait 150\ntap clearPop.ok_btn\n";
  } else {
    s += "wait 200\n";
    if (d.clearPopDisp == 1) s += "tap clearPop.ok_btn\n";
  }
  return s + "wait 20\nquit\n";
}

struct Outcome {
  std::string point;
  std::vector<std::string> problems;
  bool corrupt = false, setAside = false, lost = false, doubled = false;
};

bool brokenFiles(const fs::path& data) {
  for (const auto& e : fs::directory_iterator(data)) {
    if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
  }
  return false;
}

bool unreadable(const fs::path& data) {
  for (const auto& e : fs::directory_iterator(data)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return true;
  }
  return false;
}

Outcome killAndResume(const fs::path& work, const std::string& point) {
  Outcome o{point, {}};
  auto problem = [&](const std::string& p) { o.problems.push_back(p); };
  const fs::path data = work / "data";
  writeStart(data);
  std::ofstream(work / "kill.txt") << kSetOut << point << "kill\n";
  const GameRun killed = runGame(work / "kill.txt", data, work, kArgs);
  if (killed.code != 0) problem("the killed launch exited with " + std::to_string(killed.code));
  o.corrupt = unreadable(data);
  const Disk atKill = Disk::of(data);
  o.setAside = brokenFiles(data);

  std::ofstream(work / "resume.txt") << resumeScript(atKill);
  const GameRun resumed =
      runGame(work / "resume.txt", data, work,
              std::string(kArgs) + " --event-log '" + (work / "b.log").string() + "'");
  if (resumed.code != 0) {
    problem(
        "the resumed launch exited with " + std::to_string(resumed.code) + ": " +
        (readLines(data.string() + ".err").empty() ? "" : readLines(data.string() + ".err")[0]));
  }
  o.setAside = o.setAside || brokenFiles(data);

  long long gold = 0;
  int treasures = atKill.takara1 == 1 ? 1 : 0;
  for (const auto& ev : eventsOf(work / "b.log")) {
    if (ev.at("event") == "gold") gold += ev.at("value").get<long long>();
    if (ev.at("event") == "treasure") ++treasures;
    if (ev.at("event") == "beaten" && atKill.beaten.count({ev.at("floor"), ev.at("mons")})) {
      o.doubled = true;
      problem("monster " + ev.at("floor").dump() + "-" + ev.at("mons").dump() + " beaten again");
    }
  }
  if (treasures != 1) {
    o.doubled = o.doubled || treasures > 1;
    o.lost = o.lost || treasures == 0;
    problem("the treasure paid " + std::to_string(treasures) + " times");
  }
  const platform::Store so("zemo", data);
  if (so.getInt(SaveKeys::point) != atKill.point + gold) {
    (so.getInt(SaveKeys::point) < atKill.point + gold ? o.lost : o.doubled) = true;
    problem("gold " + std::to_string(so.getInt(SaveKeys::point)) + ", on the disk at the kill " +
            std::to_string(atKill.point) + " and won since " + std::to_string(gold));
  }
  const std::pair<const char*, std::int64_t> expected[] = {
      {SaveKeys::bokenStat, 0}, {SaveKeys::yushaNum, 0},     {SaveKeys::day, 13},
      {SaveKeys::now_stage, 2}, {SaveKeys::clearPopDisp, 0}, {"takara1", 1}};
  for (const auto& [key, value] : expected) {
    if (so.getInt(key) == value) continue;
    o.lost = true;
    problem(std::string(key) + " is " + std::to_string(so.getInt(key)));
  }
  for (int n = 1; n <= 4; ++n) {
    if (!platform::Store(SaveData::yushaStoreName(n), data).data().empty())
      problem("hero store " + std::to_string(n) + " is not empty");
  }
  return o;
}

bool envIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v != nullptr && std::string(v) == value;
}

TEST(TreasureKillLoopE2E, EveryKillOnTheTreasurePathResumesPaidOnce) {
  // A kill leaves what the page cache holds, on any file system: a folder in
  // memory spares the loop the disk's fsyncs.
  const fs::path shm = "/dev/shm";
  const fs::path work = ::access(shm.c_str(), W_OK) == 0
                            ? shm / ("zemo-treasure-kill-" + std::to_string(::getpid()))
                            : freshWork("treasure-kill");
  fs::remove_all(work);
  fs::create_directories(work);
  const auto [paid, popup] = treasureTicks(work / "reference");
  ASSERT_GT(paid, 0) << "the reference run never paid the treasure";
  ASSERT_GT(popup, paid);
  const bool all = envIs("ZEMO_KILL_LOOP_ALL", "1");
  const std::vector<std::string> points = killPoints(paid, popup, all);
  const char* jobsText = std::getenv("ZEMO_KILL_LOOP_JOBS");
  const unsigned jobs = std::max(1, jobsText ? std::atoi(jobsText) : 4);

  std::vector<Outcome> outcomes(points.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j) {
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < points.size();) {
        const fs::path dir = work / std::to_string(i);
        fs::create_directories(dir);
        outcomes[i] = killAndResume(dir, points[i]);
        if (outcomes[i].problems.empty()) fs::remove_all(dir);
      }
    });
  }
  for (auto& w : workers) w.join();

  int corrupt = 0, setAside = 0, lost = 0, doubled = 0;
  for (const Outcome& o : outcomes) {
    corrupt += o.corrupt;
    setAside += o.setAside;
    lost += o.lost;
    doubled += o.doubled;
    for (const std::string& p : o.problems) ADD_FAILURE() << "killed after:\n" << o.point << p;
  }
  std::printf(
      "[ kill loop ] %zu kills on the treasure path (paid at tick %lld, popup at %lld): "
      "%d corrupt, %d set aside, %d lost, %d doubled\n",
      points.size(), paid, popup, corrupt, setAside, lost, doubled);
  if (!testing::Test::HasFailure()) fs::remove_all(work);
}

}  // namespace
