#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

// A save at the largest values the game allows, with the opening still to
// see: every counter at its cap, day 9999, castle rank 10, level 10 open,
// every design unlocked, twenty pieces at the highest rank and three heroes
// of the highest level, so that a villager comes too.
void seedLargest(const fs::path& data) {
  fs::create_directories(data);
  nlohmann::json so = {{"ini", 1},        {"firstFlg", 0},   {"op", 0},         {"review", 9},
                       {"point", 999999}, {"ishi1", 999999}, {"ishi2", 999999}, {"ishi3", 999999},
                       {"item1", 99},     {"item2", 99},     {"day", 10003},    {"shiroRank", 10},
                       {"now_stage", 10}, {"yushaNum", 3}};
  for (int n = 1; n <= 30; ++n) so["soubi_kaihou" + std::to_string(n)] = 1;
  // Slot 0 is never used.
  so["shojiSoubi"].push_back({{"soubiNo", 0}, {"soubiRank", 0}});
  for (int i = 0; i < 20; ++i)
    so["shojiSoubi"].push_back({{"soubiNo", 19 + i % 12}, {"soubiRank", 60}});
  std::ofstream(data / "zemo.json") << so.dump();
  for (int n = 1; n <= 3; ++n) {
    const nlohmann::json hero = {
        {"murabitoNo", 3 + 3 * n}, {"murabitoLv", 99}, {"soubiNo", 30}, {"soubiRank", 60}};
    std::ofstream(data / (SaveData::yushaStoreName(n) + ".json")) << hero.dump();
  }
}

// Hiragana, katakana, kanji, full-width forms and Japanese punctuation.
bool hasJapanese(const std::string& utf8) {
  for (size_t i = 0; i + 2 < utf8.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if ((b0 & 0xf0) != 0xe0) continue;
    const unsigned cp = ((b0 & 0x0fu) << 12) |
                        ((static_cast<unsigned char>(utf8[i + 1]) & 0x3fu) << 6) |
                        (static_cast<unsigned char>(utf8[i + 2]) & 0x3fu);
    if ((cp >= 0x3000 && cp <= 0x30ff) || (cp >= 0x4e00 && cp <= 0x9fff) ||
        (cp >= 0xff00 && cp <= 0xffef))
      return true;
  }
  return false;
}

struct Tour {
  GameRun run;
  std::vector<nlohmann::json> screens;  // one list of texts per print texts
};

Tour tour(const std::string& script, const std::string& lang, const fs::path& work,
          const std::string& args) {
  Tour t;
  t.run = runGame(e2eScript(script), work / "data", work, args + " --lang " + lang);
  for (const auto& line : t.run.lines) t.screens.push_back(nlohmann::json::parse(line));
  return t;
}

// No text overflows its box; in English none is in Japanese. Returns how
// many texts were looked at.
int checkTexts(const Tour& t, const std::string& lang) {
  int texts = 0;
  for (size_t s = 0; s < t.screens.size(); ++s) {
    for (const auto& text : t.screens[s]) {
      ++texts;
      const std::string shown = text.at("text");
      EXPECT_FALSE(text.at("overflow").get<bool>())
          << "screen " << s << ": " << text.at("path") << " \"" << shown << "\" overflows "
          << text.at("box");
      if (lang == "en") {
        EXPECT_FALSE(hasJapanese(shown))
            << "screen " << s << ": " << text.at("path") << " \"" << shown << "\"";
      }
    }
  }
  return texts;
}

}  // namespace

// Title, opening, castle, every popup, an expedition and its result, in both
// languages: every text fits its box, and the English run shows no Japanese.
TEST(LanguageE2E, EveryScreenFitsItsTextsAndEnglishShowsNoJapanese) {
  for (const std::string lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    const fs::path work = freshWork("language-" + lang);
    seedLargest(work / "data");
    const Tour t = tour("text_tour.txt", lang, work, "--no-promo");
    ASSERT_EQ(t.run.code, 0) << "see " << (work / "data").string() << ".err";
    ASSERT_GT(t.screens.size(), 40u);
    EXPECT_GT(checkTexts(t, lang), 300);
    const std::string all = nlohmann::json(t.screens).dump();
    const std::vector<std::string> expected =
        lang == "ja"
            ? std::vector<std::string>{"９９９９日目", "999999 コ", "地下1F", "ランク１０"}
            : std::vector<std::string>{"Day 9999", "B1F", "Rank 10", "999999 G", "Fabled Castle"};
    for (const auto& e : expected) EXPECT_NE(all.find(e), std::string::npos) << e;
    fs::remove_all(work);
  }
}

// The last level cleared, the all-clear and every page of the ending.
TEST(LanguageE2E, TheEndingFitsItsTextsInBothLanguages) {
  for (const std::string lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    const fs::path work = freshWork("language-end-" + lang);
    const fs::path data = work / "data";
    fs::create_directories(data);
    std::ofstream(data / "zemo.json") << nlohmann::json({{"op", 1},
                                                         {"firstFlg", 1},
                                                         {"ini", 1},
                                                         {"day", 40},
                                                         {"yushaNum", 4},
                                                         {"now_stage", 10},
                                                         {"shiroRank", 10},
                                                         {"review", 9}})
                                             .dump();
    for (int n = 1; n <= 4; ++n) {
      std::ofstream(data / (SaveData::yushaStoreName(n) + ".json"))
          << nlohmann::json({{"murabitoNo", 3 + 3 * n},
                             {"murabitoLv", 99},
                             {"soubiNo", 30},
                             {"soubiRank", 60}})
                 .dump();
    }
    const Tour t = tour("text_ending.txt", lang, work, "--no-promo --seed 3");
    ASSERT_EQ(t.run.code, 0) << "see " << data.string() << ".err";
    EXPECT_GT(checkTexts(t, lang), 100);
    if (lang == "en") {
      EXPECT_NE(nlohmann::json(t.screens).dump().find("Kingdom of Zemo"), std::string::npos);
    }
    fs::remove_all(work);
  }
}

namespace {

// The game run with the environment asking for Japanese and no --lang.
GameRun runInJapaneseLocale(const fs::path& script, const fs::path& data, const std::string& args) {
  const std::string cmd = "env LANGUAGE=ja LC_ALL=ja_JP.UTF-8 '" + std::string(ZEMO_BINARY) +
                          "' --headless --no-promo --script '" + script.string() +
                          "' --data-dir '" + data.string() + "' " + args + " 2>>'" + data.string() +
                          ".err'";
  GameRun run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

bool anyJapanese(const nlohmann::json& texts) {
  for (const auto& t : texts)
    if (hasJapanese(t.at("text"))) return true;
  return false;
}

}  // namespace

// The settings switch every text on screen at once, over the environment's
// language, and the choice holds at the next start; --lang holds over both.
TEST(LanguageE2E, TheSettingSwitchesEveryTextAtOnceAndHoldsOverARestart) {
  const fs::path work = freshWork("language-switch");
  const fs::path data = work / "data";
  seedLargest(data);
  {
    std::ofstream so(data / "zemo.json");
    so << nlohmann::json({{"ini", 1},
                          {"firstFlg", 1},
                          {"op", 1},
                          {"review", 9},
                          {"day", 12},
                          {"point", 999999}})
              .dump();
  }
  const GameRun run = runInJapaneseLocale(e2eScript("language_switch.txt"), data, "");
  ASSERT_EQ(run.code, 0) << "see " << data.string() << ".err";
  ASSERT_EQ(run.lines.size(), 4u);
  const auto before = nlohmann::json::parse(run.lines[0]);
  const auto switched = nlohmann::json::parse(run.lines[1]);
  const auto closed = nlohmann::json::parse(run.lines[2]);
  EXPECT_TRUE(anyJapanese(before));
  // The same texts, at the same places, in English in the tap's own tick.
  ASSERT_EQ(switched.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(switched[i].at("path"), before[i].at("path"));
  EXPECT_FALSE(anyJapanese(switched)) << switched.dump();
  EXPECT_FALSE(anyJapanese(closed)) << closed.dump();
  EXPECT_EQ(run.lines[3], "2");

  const fs::path look = work / "look.txt";
  std::ofstream(look) << "wait 60\ntap 320 600\nwait 120\nprint texts\nquit\n";
  const GameRun again = runInJapaneseLocale(look, data, "");
  ASSERT_EQ(again.code, 0);
  ASSERT_EQ(again.lines.size(), 1u);
  const auto restarted = nlohmann::json::parse(again.lines[0]);
  EXPECT_FALSE(anyJapanese(restarted)) << restarted.dump();
  EXPECT_NE(again.lines[0].find("Day 8"), std::string::npos);

  const GameRun forced = runInJapaneseLocale(look, data, "--lang ja");
  ASSERT_EQ(forced.lines.size(), 1u);
  EXPECT_NE(forced.lines[0].find("８日目"), std::string::npos);
  fs::remove_all(work);
}

// The other-apps popup, shown once the adverts are up.
TEST(LanguageE2E, TheOtherAppsFitTheirTextsInBothLanguages) {
  for (const std::string lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    const fs::path work = freshWork("language-apps-" + lang);
    fs::create_directories(work / "data");
    std::ofstream(work / "data" / "zemo.json")
        << R"({"ini":1,"firstFlg":1,"op":1,"review":9,"day":12,"point":999999})";
    const Tour t = tour("text_other_apps.txt", lang, work, "");
    ASSERT_EQ(t.run.code, 0) << "see " << (work / "data").string() << ".err";
    ASSERT_EQ(t.screens.size(), 2u);
    EXPECT_GT(checkTexts(t, lang), 20);
    if (lang == "en") {
      EXPECT_NE(t.screens[1].dump().find("Cat Town"), std::string::npos);
    }
    fs::remove_all(work);
  }
}
