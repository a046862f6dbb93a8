#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Every file of a folder (stores or screenshots) by name, with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& dir, const std::string& extension) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != extension) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

}  // namespace

// The same seed and the same taps give the same game: villagers, heroes,
// every store byte and every frame.
TEST(ReplayE2E, SameSeedAndScriptGiveIdenticalStoresAndScreenshots) {
  const fs::path work = fs::temp_directory_path() / ("zemo-replay-" + std::to_string(::getpid()));
  fs::remove_all(work);
  const fs::path script =
      fs::path(ZEMO_SOURCE_ASSETS).parent_path() / "tests/e2e/scripts/castle_four_heroes.txt";
  std::map<std::string, std::string> stores[2], shots[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path dir = work / ("run" + std::to_string(i));
    fs::create_directories(dir);
    const GameRun run = runGame(script, dir / "data", dir, "--seed 4242");
    ASSERT_EQ(run.code, 0) << "see " << (dir / "data").string() << ".err";
    stores[i] = filesIn(dir / "data", ".json");
    shots[i] = filesIn(dir, ".png");
  }
  ASSERT_GE(stores[0].size(), 5u);  // the save store and four heroes
  ASSERT_GE(shots[0].size(), 5u);
  EXPECT_EQ(stores[0], stores[1]);
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (const auto& [name, bytes] : shots[0]) EXPECT_TRUE(bytes == shots[1][name]) << name;

  // Another seed gives other villagers.
  const fs::path other = work / "other";
  fs::create_directories(other);
  ASSERT_EQ(runGame(script, other / "data", other, "--seed 4243").code, 0);
  EXPECT_NE(filesIn(other / "data", ".json"), stores[0]);
  fs::remove_all(work);
}
