#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "platform/display/Image.h"
#include "platform/store/Store.h"
#include "promo/server/PromoServer.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

// How the promotion server behaves for a run.
enum class Server { kGood, kNone, kRefuse, kHang, kGarbage };

const char* nameOf(Server s) {
  switch (s) {
    case Server::kGood:
      return "good";
    case Server::kNone:
      return "no-promo";
    case Server::kRefuse:
      return "refuse";
    case Server::kHang:
      return "hang";
    case Server::kGarbage:
      return "garbage";
  }
  return "";
}

constexpr Server kBroken[] = {Server::kRefuse, Server::kHang, Server::kGarbage};

// A save as the game writes it on a first run, with `extra` on top; `heroes`
// heroes ready in the hero stores.
struct Seed {
  nlohmann::json extra = nlohmann::json::object();
  int heroes = 0;
  bool fresh = false;  // no save at all: a new game
};

void writeSeed(const fs::path& data, const Seed& seed) {
  fs::create_directories(data);
  if (seed.fresh) return;
  platform::Store so("zemo", data);
  for (auto& [k, v] : SaveData::firstRunDefaults()) so.set(k, v);
  for (const auto& [k, v] : seed.extra.items()) so.set(k, v.get<std::int64_t>());
  ASSERT_TRUE(so.flush());
  for (int n = 1; n <= seed.heroes; ++n) {
    platform::Store hero(SaveData::yushaStoreName(n), data);
    for (const auto& [k, v] :
         {std::pair{"murabitoNo", n + 4}, {"murabitoLv", 5}, {"soubiNo", 1}, {"soubiRank", 0}})
      hero.set(k, v);
    ASSERT_TRUE(hero.flush());
  }
}

struct Played {
  GameRun game;
  fs::path work;
  std::vector<std::string> asked;  // what the promotion server was asked
  std::map<std::string, nlohmann::json> stores;

  nlohmann::json line(size_t i) const {
    return i < game.lines.size() ? nlohmann::json::parse(game.lines[i]) : nlohmann::json();
  }
  std::shared_ptr<platform::Image> shot(const std::string& name) const {
    return platform::Image::loadPng(work / name, name);
  }
  bool asked_for(const std::string& prefix) const {
    for (const auto& a : asked) {
      if (a.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
};

std::uint32_t rgb(const platform::Image& img, int x, int y) {
  const auto* p = &img.rgba()[(size_t(y) * img.width() + x) * 4];
  return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Plays `scriptName` (after `before`, a launch of its own, when given) on a
// new data folder against a promotion server in this process that behaves
// as `mode` says, or with none at all.
Played play(const std::string& scriptName, Server mode, const Seed& seed,
            const std::string& before = {}) {
  Played p;
  p.work = fs::temp_directory_path() /
           ("zemo-ads-" + scriptName + "-" + nameOf(mode) + "-" + std::to_string(::getpid()));
  fs::remove_all(p.work);
  fs::create_directories(p.work);
  writeSeed(p.work / "data", seed);

  std::unique_ptr<promo::PromoServer> server;
  std::string args = "--seed 7 ";
  if (mode == Server::kNone) {
    args += "--no-promo";
  } else {
    promo::PromoServer::Options options;
    options.artDir = fs::path(ZEMO_GEN_ASSETS) / "art";
    server = std::make_unique<promo::PromoServer>(options);
    args += "--domain " + server->host() + " --push-domain " + server->host();
    if (mode == Server::kRefuse) server->stop();
    if (mode == Server::kHang) server->hold();
    if (mode == Server::kGarbage) server->setFault(promo::PromoServer::Fault::kWrongType);
  }
  if (!before.empty()) {
    const fs::path first = p.work / "before.txt";
    std::ofstream(first) << before;
    const GameRun launch = runGame(first, p.work / "data", p.work, args);
    EXPECT_EQ(launch.code, 0) << "see " << (p.work / "data").string() << ".err";
    for (const auto& l : launch.lines) {
      // The first launch never shows the full-screen advert.
      EXPECT_EQ(nlohmann::json::parse(l).at("x"), -3000) << nameOf(mode);
    }
  }
  p.game = runGame(e2eScript(scriptName), p.work / "data", p.work, args);
  if (server) {
    server->release();
    p.asked = server->requests();
  }
  const std::vector<std::string> names = {"zemo",       "zemoyusha1", "zemoyusha2",
                                          "zemoyusha3", "zemoyusha4", "zemostage"};
  for (const auto& n : names) p.stores[n] = platform::Store(n, p.work / "data").data();
  return p;
}

// The good run's screenshots stay in the build tree for looking at.
void keepShots(const Played& p) {
  const fs::path dir = fs::path(ZEMO_BUILD_DIR) / "e2e" / "ads";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(p.work)) {
    if (e.path().extension() == ".png")
      fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
  }
}

// With no promotion server, and with one that refuses, hangs or answers
// garbage, the script plays to the same stores; every run is handed to
// `check` with whether it is the run without a server.
template <typename Check>
void twins(const std::string& scriptName, const Seed& seed, Check check,
           const std::string& before = {}) {
  const Played none = play(scriptName, Server::kNone, seed, before);
  ASSERT_EQ(none.game.code, 0) << "see " << (none.work / "data").string() << ".err";
  check(none);
  for (Server mode : kBroken) {
    SCOPED_TRACE(nameOf(mode));
    Played run = play(scriptName, mode, seed, before);
    ASSERT_EQ(run.game.code, 0) << "see " << (run.work / "data").string() << ".err";
    check(run);
    // A report answered with 200, whatever its body, has been delivered.
    EXPECT_EQ(run.stores["zemo"].value("install", 0), mode == Server::kGarbage ? 1 : 0);
    run.stores["zemo"].erase("install");
    auto expected = none.stores;
    expected["zemo"].erase("install");
    for (const auto& [name, data] : expected) {
      EXPECT_EQ(nlohmann::json::diff(run.stores[name], data), nlohmann::json::array()) << name;
    }
    fs::remove_all(run.work);
  }
  fs::remove_all(none.work);
}

constexpr std::uint32_t kFooterPage = 0x5a1e0e;  // the footer page's background
constexpr std::uint32_t kPanelPage = 0x1e2a5a;   // the 300 x 250 and interstitial page
constexpr std::uint32_t kFullPage = 0x2a3a1e;    // the full-screen page
constexpr std::uint32_t kIconRank1 = 0xbe7d00;   // the icon's background at castle rank 1

}  // namespace

// A new game, from the title through the opening to the castle: the footer
// banner and the castle icon show the server's pages, asked for with the
// slots' addresses.
TEST(AdvertE2E, NewGameShowsTheFooterBannerAndTheCastleIcon) {
  const Seed fresh{.fresh = true};
  const Played good = play("ads_new_game.txt", Server::kGood, fresh);
  ASSERT_EQ(good.game.code, 0) << "see " << (good.work / "data").string() << ".err";
  EXPECT_TRUE(good.asked_for("/ad/zemo/zemo_fotter.php?app_id=79&v_no=1.0.0&xram="));
  EXPECT_TRUE(good.asked_for(
      "/ad/zemo/zemo_icon.php?app_id=79&icon_no=1&width=80&bgcolor=BE7D00&v_no=1.0.0&xram="));
  const auto shot = good.shot("ads_new_castle.png");
  EXPECT_EQ(rgb(*shot, 636, 956), kFooterPage);
  EXPECT_EQ(rgb(*shot, 547, 235), kIconRank1);

  twins("ads_new_game.txt", fresh, [](const Played& run) {
    const auto s = run.shot("ads_new_castle.png");
    EXPECT_NE(rgb(*s, 636, 956), kFooterPage);
    EXPECT_NE(rgb(*s, 547, 235), kIconRank1);
  });
  keepShots(good);
  fs::remove_all(good.work);
}

// Day 3 with the review never asked: the request comes, agreeing opens the
// review page in the browser, and the 100 stones come with the return.
TEST(AdvertE2E, ReviewOnDayThreeRewardedAfterTheReturn) {
  const Seed seed{.extra = {{"op", 1}, {"firstFlg", 1}, {"day", 7}, {"review", 0}}};
  const Played good = play("ads_review.txt", Server::kGood, seed);
  ASSERT_EQ(good.game.code, 0) << "see " << (good.work / "data").string() << ".err";
  ASSERT_EQ(good.game.lines.size(), 5u);
  EXPECT_EQ(good.line(0).at("visible"), true);
  const auto opened = good.line(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].get<std::string>().find("/api_v1/review.php?app_id=79"), std::string::npos);
  EXPECT_EQ(good.line(2), 1);    // asked, the reward pending
  EXPECT_EQ(good.line(3), 100);  // paid on the return
  EXPECT_EQ(good.line(4), 2);

  twins("ads_review.txt", seed, [](const Played& run) {
    ASSERT_EQ(run.game.lines.size(), 5u);
    EXPECT_EQ(run.line(0).at("visible"), false);
    EXPECT_EQ(run.line(1), nlohmann::json::array());
    EXPECT_EQ(run.line(2), 0);
    EXPECT_EQ(run.line(3), 0);
  });
  keepShots(good);
  fs::remove_all(good.work);
}

// Two expeditions with a party of one, each stopped at once: the first
// result carries the panel advert; the fourth counted switch is held by an
// interstitial over the loading screen until the player closes it.
TEST(AdvertE2E, ResultPanelThenAnInterstitialHoldsTheSwitchUntilClosed) {
  const Seed seed{.extra = {{"op", 1}, {"firstFlg", 1}, {"review", 2}, {"yushaNum", 1}},
                  .heroes = 1};
  const Played good = play("ads_interstitial.txt", Server::kGood, seed);
  ASSERT_EQ(good.game.code, 0) << "see " << (good.work / "data").string() << ".err";
  ASSERT_EQ(good.game.lines.size(), 9u);
  EXPECT_EQ(good.line(0).at("frame"), 1);  // the result's layout with the panel
  EXPECT_EQ(rgb(*good.shot("ads_result_panel.png"), 175, 725), kPanelPage);
  EXPECT_EQ(good.line(1), 3);
  for (size_t i : {2u, 4u}) {
    EXPECT_EQ(good.line(i).at("visible"), true) << i;      // the interstitial
    EXPECT_EQ(good.line(i + 1).at("frame"), 11) << i + 1;  // the loading screen, held
  }
  EXPECT_EQ(rgb(*good.shot("ads_interstitial.png"), 30, 720), kPanelPage);
  EXPECT_EQ(good.line(6), 0);  // the count starts again
  EXPECT_EQ(good.line(7).at("visible"), false);
  EXPECT_NE(rgb(*good.shot("ads_after_interstitial.png"), 30, 720), kPanelPage);

  twins("ads_interstitial.txt", seed, [](const Played& run) {
    ASSERT_EQ(run.game.lines.size(), 9u);
    EXPECT_EQ(run.line(0).at("frame"), 2);
    EXPECT_NE(rgb(*run.shot("ads_result_panel.png"), 175, 725), kPanelPage);
    EXPECT_EQ(run.line(2).at("visible"), false);
    EXPECT_EQ(run.line(7).at("visible"), false);
  });
  keepShots(good);
  fs::remove_all(good.work);
}

// The second launch of the app: the full-screen advert covers the title
// until its close button is pressed.
TEST(AdvertE2E, SecondLaunchShowsTheFullScreenAdvertUntilClosed) {
  const Seed seed{.extra = {{"op", 1}, {"firstFlg", 1}, {"review", 2}}};
  const std::string firstLaunch = "wait 100\nprint element zengamen\n";
  const Played good = play("ads_second_launch.txt", Server::kGood, seed, firstLaunch);
  ASSERT_EQ(good.game.code, 0) << "see " << (good.work / "data").string() << ".err";
  ASSERT_EQ(good.game.lines.size(), 2u);
  EXPECT_EQ(good.line(0).at("x"), 0);  // placed over the title
  EXPECT_EQ(rgb(*good.shot("ads_fullscreen.png"), 85, 630), kFullPage);
  EXPECT_EQ(good.line(1).at("x"), -3000);  // closed
  EXPECT_NE(rgb(*good.shot("ads_fullscreen_closed.png"), 85, 630), kFullPage);

  twins(
      "ads_second_launch.txt", seed,
      [](const Played& run) {
        ASSERT_EQ(run.game.lines.size(), 2u);
        EXPECT_EQ(run.line(0).at("x"), -3000);
        EXPECT_NE(rgb(*run.shot("ads_fullscreen.png"), 85, 630), kFullPage);
      },
      firstLaunch);
  keepShots(good);
  fs::remove_all(good.work);
}
