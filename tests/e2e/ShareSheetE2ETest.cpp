#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/E2ESave.h"
#include "e2e/GameRun.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

// The real game on the phone profile that has a share sheet: the share
// button under the king's greeting and the settings' share button each
// launch a sheet with their text, the app's page on the local promotion
// server and their picture, and neither opens the share page.
TEST(ShareSheetE2E, BothShareButtonsLaunchTheSheetOnAPhone) {
  const fs::path work = freshWork("share-e2e");
  ASSERT_TRUE(writeE2ESave(work / "data", {{"op", 1}, {"firstFlg", 1}}));
  const GameRun run =
      runGame(e2eScript("share_sheet_ios.txt"), work / "data", work, "--verbose --device ios-tall");
  ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";

  std::ifstream err(work / "data.err");
  std::vector<std::string> shared;
  bool sharePage = false;
  for (std::string line; std::getline(err, line);) {
    if (const auto at = line.find("share: text="); at != std::string::npos)
      shared.push_back(line.substr(at));
    sharePage = sharePage || line.find("/api_v1/tw_ver2.php") != std::string::npos;
  }
  EXPECT_FALSE(sharePage);
  ASSERT_EQ(shared.size(), 2u);
  const std::string opening =
      "share: text=王様「樹齢千年の木で作ったこんぼうである」勇者「しょぼ・・」";
  EXPECT_EQ(shared[0].rfind(opening + "\\n-------------------\\n", 0), 0u) << shared[0];
  EXPECT_EQ(shared[1].rfind(opening + "\\n url=http://127.0.0.1:", 0), 0u) << shared[1];
  for (const auto& [line, picture] : {std::pair{shared[0], "King-1"}, {shared[1], "SNSBIT"}}) {
    EXPECT_NE(line.find("/rq-zemo picture="), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - std::string(picture).size()), picture) << line;
  }
  fs::remove_all(work);
}
