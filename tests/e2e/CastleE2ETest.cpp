/*
 * Plays a new game by script until the party of four is full, then judges the run by what it left
 * behind. The game has to end with code 0 before the checks open its stores. They cover the
 * heroes' starting values, the message printed at the end and the screenshots.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

TEST(CastleE2E, FreshGameMakesFourHeroesFromTheFourStartingPieces) {
  const fs::path work =
      fs::temp_directory_path() / ("zemo-castle-e2e-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path script =
      fs::path(ZEMO_SOURCE_ASSETS).parent_path() / "tests/e2e/scripts/castle_four_heroes.txt";
  const GameRun run = runGame(script, work / "data", work);
  ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";

  platform::Store so("zemo", work / "data");
  EXPECT_EQ(so.getInt("op"), 1);
  EXPECT_EQ(so.getInt("firstFlg"), 1);
  EXPECT_EQ(so.getInt("yushaNum"), 4);
  // The four starting pieces are used up, one for each hero.
  EXPECT_EQ(SaveData::shojiSoubiCount(so), 0);
  std::set<int> looks;
  for (int n = 1; n <= 4; ++n) {
    platform::Store hero(SaveData::yushaStoreName(n), work / "data");
    SCOPED_TRACE(n);
    EXPECT_EQ(hero.getInt("soubiNo"), 1);
    EXPECT_EQ(hero.getInt("soubiRank"), 0);
    EXPECT_GE(hero.getInt("murabitoLv"), 1);
    EXPECT_LE(hero.getInt("murabitoLv"), 5);
    looks.insert(hero.getInt("murabitoNo"));
  }
  // The set drops repeats, so a size of 4 proves that no two heroes share a look.
  EXPECT_EQ(looks.size(), 4u);
  EXPECT_EQ(looks.count(0), 0u);

  // The party-full message is up at the end.
  ASSERT_FALSE(run.lines.empty());
  const auto msg = nlohmann::json::parse(run.lines.front());
  EXPECT_EQ(msg.at("path"), "msg_mc");
  EXPECT_EQ(msg.at("visible"), true);

  for (const char* shot :
       {"castle_1_1_greeting.png", "castle_soubipop.png", "castle_shojisoubi.png",
        "castle_4_walk_off.png", "castle_6_party_full.png"}) {
    EXPECT_TRUE(fs::exists(work / shot)) << shot;
  }
  // Reached only when no ASSERT failed: those return early and leave the folder with its stores
  // and screenshots to look at.
  fs::remove_all(work);
}
