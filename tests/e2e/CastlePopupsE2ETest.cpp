/*
 * Runs the castle's popups by script on a prepared save and checks what reaches the disk. One test
 * spends gold and stones, changes the settings and starts the game again on the same data, once
 * per device. The other kills the game around an unlock to see that the flag and its price are
 * saved as one. Both call seed() on a new folder before the first launch, as the amounts they
 * compare with start from its values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

// A played save with gold and stones to spend.
void seed(const fs::path& data) {
  platform::Store so("zemo", data);
  // The defaults go in first so that the values below replace them, and the flush must succeed
  // before the game opens the same folder.
  for (auto& [k, v] : SaveData::firstRunDefaults()) so.set(k, v);
  so.set("op", 1);
  so.set("firstFlg", 1);
  so.set("review", 2);
  so.set("point", 20000);
  for (const char* k : {"ishi1", "ishi2", "ishi3"}) so.set(k, 900);
  ASSERT_TRUE(so.flush());
}

std::vector<nlohmann::json> jsonLines(const GameRun& run) {
  std::vector<nlohmann::json> out;
  for (const auto& l : run.lines) out.push_back(nlohmann::json::parse(l));
  return out;
}

}  // namespace

TEST(CastlePopupsE2E, ShopStrengtheningStoryAndSettingsKeptOverARestart) {
  for (const std::string device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    const fs::path work = fs::temp_directory_path() /
                          ("zemo-popups-e2e-" + device + "-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    seed(work / "data");
    const GameRun run =
        runGame(e2eScript("castle_popups.txt"), work / "data", work, "--device " + device);
    ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
    const auto out = jsonLines(run);
    ASSERT_EQ(out.size(), 3u);

    // After the shop: design 3 unlocked, one bought at rank 0, then ranked up.
    const auto& shop = out[0];
    EXPECT_EQ(shop.at("soubi_kaihou3"), 1);
    EXPECT_EQ(shop.at("soubi_pay_num3"), 1);
    EXPECT_EQ(shop.at("soubi_rank3"), 1);
    // The bought piece keeps the rank it was bought at, 0, while soubi_rank3 belongs to the design
    // and has gone up to 1.
    EXPECT_EQ(shop.at("shojiSoubi").at(1), (nlohmann::json{{"soubiNo", 3}, {"soubiRank", 0}}));
    EXPECT_LT(shop.at("point"), 20000);
    EXPECT_LT(shop.at("ishi1"), 900);

    // The castle at rank 2 for 4800 G, its backdrop at look 2.
    EXPECT_EQ(out[1].at("frame"), 2);
    const auto& end = out[2];
    EXPECT_EQ(end.at("shiroRank"), 2);
    // Compared with the gold printed after the shop, not with the seed, so shop prices do not
    // matter here: 15000 left there would have to be 10200 now.
    EXPECT_EQ(end.at("point"), shop.at("point").get<int>() - 4800);
    EXPECT_EQ(end.at("soundNg"), 1);
    EXPECT_EQ(end.at("soubi_sokudo"), 1);
    EXPECT_EQ(end.at("boken_sokudo"), 1);

    // Started again on the same data, the settings are as chosen.
    const GameRun again =
        runGame(e2eScript("castle_popups_again.txt"), work / "data", work, "--device " + device);
    // This run got the same data folder without a new seed, so the settings read below come from
    // what the first run saved.
    ASSERT_EQ(again.code, 0);
    const auto out2 = jsonLines(again);
    ASSERT_EQ(out2.size(), 2u);
    for (const char* k : {"soundNg", "soubi_sokudo", "boken_sokudo"}) EXPECT_EQ(out2[0].at(k), 1);
    EXPECT_EQ(out2[0].at("shiroRank"), 2);
    EXPECT_EQ(out2[1].at("frame"), 2);  // the header speed switch at fast

    for (const char* shot :
         {"popups_shop.png",         "popups_shop_kaiho.png", "popups_shop_kaiho_ok.png",
          "popups_shop_shosai.png",  "popups_shop_buy.png",   "popups_shop_rankup.png",
          "popups_kyoka.png",        "popups_kyoka_chu.png",  "popups_story_turn.png",
          "popups_story1.png",       "popups_story2.png",     "popups_kyoka_ok.png",
          "popups_castle_rank2.png", "popups_zukan.png",      "popups_zukan_shosai.png",
          "popups_zukan_story.png",  "popups_settei.png",     "popups_settei_changed.png",
          "popups_help.png",         "popups_help1.png",      "popups_settei_kept.png"}) {
      EXPECT_TRUE(fs::exists(work / shot)) << shot;
    }
    fs::remove_all(work);
  }
}

TEST(CastlePopupsE2E, AnUnlockAndItsStonesReachTheDiskTogetherOrNotAtAll) {
  // Killed before the tick of the unlock ends, then one tick later.
  for (const bool tickFirst : {false, true}) {
    SCOPED_TRACE(tickFirst);
    const fs::path work =
        fs::temp_directory_path() /
        ("zemo-popups-kill-" + std::to_string(::getpid()) + (tickFirst ? "b" : "a"));
    fs::remove_all(work);
    fs::create_directories(work);
    seed(work / "data");
    std::ifstream in(e2eScript("castle_popups_kill.txt"));
    std::ofstream out(work / "kill.txt");
    for (std::string line; std::getline(in, line);) {
      // The extra wait goes right before the kill line, so the two runs differ by this one tick
      // and nothing else.
      if (line == "kill" && tickFirst) out << "wait 1\n";
      out << line << "\n";
    }
    // Closing writes out the buffered lines before the game reads the script.
    out.close();
    const GameRun run = runGame(work / "kill.txt", work / "data", work);
    // Only code 2 stops the test here; the run ends in a kill, and any other code goes on to the
    // store checks.
    ASSERT_NE(run.code, 2) << "see " << (work / "data").string() << ".err";
    platform::Store so("zemo", work / "data");
    EXPECT_EQ(so.getInt("soubi_kaihou3"), tickFirst ? 1 : 0);
    const int bronze = so.getInt("ishi1");
    // The stones must move with the unlock flag: exactly 900 while the flag is 0, another amount
    // once it is 1. The price itself is not pinned.
    EXPECT_EQ(bronze == 900, !tickFirst) << bronze;
    EXPECT_EQ(so.getInt("ishi2"), 900);
    fs::remove_all(work);
  }
}
