#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/E2ESave.h"
#include "e2e/GameRun.h"
#include "platform/display/Image.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

// The review prompt on day 3 of the real game with its local promotion
// server: the prompt is on screen, agreeing asks for the review page, and the
// stones come with the return from the browser, once.
TEST(ReviewE2E, DayThreePromptAgreedPaysOnTheReturnOnce) {
  const fs::path work = freshWork("review-e2e");
  ASSERT_TRUE(writeE2ESave(work / "data", {{"op", 1}, {"firstFlg", 1}, {"day", 7}, {"ishi1", 40}}));
  const GameRun run = runGame(e2eScript("review_day3.txt"), work / "data", work, "--verbose");
  ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
  EXPECT_EQ(run.lines, (std::vector<std::string>{"40", "140", "140", "2"}));

  // Every address the taps opened, from the log of the headless run.
  std::ifstream err(work / "data.err");
  std::vector<std::string> opened;
  for (std::string line; std::getline(err, line);) {
    const auto at = line.find("browser: ");
    const auto end = line.find(" (headless run: not opened)");
    if (at != std::string::npos && end != std::string::npos)
      opened.push_back(line.substr(at + 9, end - at - 9));
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("http://127.0.0.1:", 0), 0u) << opened[0];
  const std::string page = "/api_v1/review.php?app_id=79";
  EXPECT_EQ(opened[0].substr(opened[0].size() - page.size()), page) << opened[0];

  // The prompt covers the castle in the first shot and is gone in the second.
  const auto prompt = platform::Image::loadPng(work / "review_prompt.png", "prompt");
  const auto paid = platform::Image::loadPng(work / "review_paid.png", "paid");
  ASSERT_TRUE(prompt && paid);
  EXPECT_FALSE(prompt->rgba() == paid->rgba());
  fs::remove_all(work);
}
