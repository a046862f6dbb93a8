// The rules wait on the lengths of a few clips; those clips live in the
// library, so the numbers the rules hold are checked against it here.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "expedition/model/Expedition.h"

namespace {

// The first call parses each .json file in the library folder and merges their "symbols" objects
// into one static table; later calls only look names up. The returned reference therefore stays
// valid for the rest of the run. A name not in the table makes at() throw, which fails the calling
// test.
const nlohmann::json& librarySymbol(const std::string& name) {
  static const nlohmann::json symbols = [] {
    nlohmann::json all = nlohmann::json::object();
    const auto dir = std::filesystem::path(ZEMO_SOURCE_ASSETS) / "library";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // The document needs a name of its own, because items() only refers to it and must not
      // outlive it during the loop.
      const nlohmann::json doc = nlohmann::json::parse(in);
      // Directory order is unspecified, so symbol names must be unique across files: a repeated
      // one keeps whichever value is read last.
      for (const auto& [key, value] : doc.at("symbols").items()) all[key] = value;
    }
    return all;
  }();
  return symbols.at(name);
}

// Frame numbers are string keys in the library, so frame 1 is looked up as "1". Actions are
// compared as whole JSON values, either a plain string such as "stop" or an object, which must
// match in every key.
bool actionsHave(const nlohmann::json& symbol, int frame, const nlohmann::json& action) {
  const auto& actions = symbol.at("actions");
  const std::string key = std::to_string(frame);
  // A frame without actions has no entry, and at() would throw for it.
  if (!actions.contains(key)) return false;
  for (const auto& a : actions.at(key)) {
    if (a == action) return true;
  }
  return false;
}

TEST(ExpeditionClipsTest, MonsterBlinkRestsAndFadeEndsWhereTheRulesWait) {
  const nlohmann::json& mons = librarySymbol("Mons");
  EXPECT_EQ(mons.at("frames").get<int>(), Expedition::monsGoneFrame);
  EXPECT_TRUE(actionsHave(mons, 1, "stop"));
  EXPECT_TRUE(actionsHave(mons, Expedition::monsRestFrame, "stop"));
  EXPECT_TRUE(actionsHave(mons, Expedition::monsGoneFrame, "stop"));
  // The nested braces build an object with the single key "hideChild", not a list.
  EXPECT_TRUE(actionsHave(mons, Expedition::monsGoneFrame, {{"hideChild", "_in"}}));
  // The hit blink starts on the frame the rules play it from, half see-through.
  for (const auto& child : mons.at("children")) {
    if (child.at("name") != "_in") continue;
    for (const auto& k : child.at("keys")) {
      if (k.at("frame") == Expedition::monsBlinkFrame) {
        EXPECT_DOUBLE_EQ(k.at("alpha"), 0.5);
      }
      if (k.at("frame") == Expedition::monsRestFrame) {
        EXPECT_DOUBLE_EQ(k.at("alpha"), 1.0);
      }
    }
  }
}

TEST(ExpeditionClipsTest, HealingEffectAndTreasurePauseLengths) {
  const nlohmann::json& heal = librarySymbol("HealEffect");
  // The frame count is also the last frame's number, so one constant checks both the length and
  // where the closing action sits.
  EXPECT_EQ(heal.at("frames").get<int>(), Expedition::healEffectFrames);
  EXPECT_TRUE(actionsHave(heal, Expedition::healEffectFrames, "hide"));
  const nlohmann::json& pause = librarySymbol("BokenTakaraPause");
  EXPECT_EQ(pause.at("frames").get<int>(), Expedition::takaraPopFrames);
  EXPECT_TRUE(actionsHave(pause, Expedition::takaraPopFrames, "stop"));
}

}  // namespace
