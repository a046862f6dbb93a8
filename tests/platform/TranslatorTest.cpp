/*
 * Checks that texts are looked up and formatted in the language in force, that fields follow a
 * change of language, and that bad catalogues are refused. Most tests build a catalogue in memory
 * with moFile and load it through english(); the last loads the one made by the build. Japanese is
 * the source language, so it needs no catalogue and its texts serve as the lookup keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "platform/display/Translator.h"

using namespace platform;

namespace {

// A compiled catalogue as msgfmt lays it out: header, the two tables of
// (length, offset) pairs, then the strings, each ended by a NUL.
std::string moFile(const std::map<std::string, std::string>& entries) {
  std::string out;
  // Words are written in the machine's own byte order.
  const auto put = [&out](std::uint32_t w) { out.append(reinterpret_cast<const char*>(&w), 4); };
  const auto n = static_cast<std::uint32_t>(entries.size());
  put(0x950412de);
  put(0);
  put(n);
  // The header is seven 4-byte words, so the originals' table starts at 28, and each table takes 8
  // bytes per entry. With one entry the translations' table is at 36 and the strings start at 44.
  put(28);
  put(28 + 8 * n);
  put(0);
  put(28 + 16 * n);
  std::string strings;
  std::uint32_t at = 28 + 16 * n;
  std::string originals, translations;
  // The length leaves out the closing NUL but the offset must step over it, hence len + 1.
  const auto table = [&](std::string& into, const std::string& s) {
    const auto len = static_cast<std::uint32_t>(s.size());
    into.append(reinterpret_cast<const char*>(&len), 4);
    into.append(reinterpret_cast<const char*>(&at), 4);
    strings += s + '\0';
    at += len + 1;
  };
  // Both loops walk the same map, so entry i of one table pairs with entry i of the other, and the
  // originals come out sorted, as the format requires.
  for (const auto& [id, str] : entries) table(originals, id);
  for (const auto& [id, str] : entries) table(translations, str);
  return out + originals + translations + strings;
}

// はやい is entered twice, alone and behind ボタン and a \x04 separator, so a lookup with a context can
// be told from one without.
std::shared_ptr<Translator> english() {
  auto t = std::make_shared<Translator>();
  std::string error;
  EXPECT_TRUE(t->addCatalogue("en",
                              moFile({{"地下{1}F", "B{1}F"},
                                      {"{1z}日目", "Day {1}"},
                                      {"村人{1}", "Villager {1h}"},
                                      {"木の棒", "Wooden Stick"},
                                      {"<b>AAAAAA</b>をわたした", "Gave <b>AAAAAA</b>"},
                                      {"ボタン\x04はやい", "Fast"},
                                      {"はやい", "Quick"}}),
                              error))
      << error;
  return t;
}

}  // namespace

TEST(Translator, MessagesAreFormattedInTheLanguageInForce) {
  const auto t = english();
  struct Case {
    std::string text, ja, en;
  };
  // The pattern of the language shown decides the form of a value: {1z} gives full-width digits in
  // Japanese, while the English {1} leaves 9999 plain and {1h} turns a full-width Ｃ into C.
  const Case cases[] = {
      {Msg("地下{1}F").arg(3), "地下3F", "B3F"},
      {Msg("{1z}日目").arg(9999), "９９９９日目", "Day 9999"},
      {Msg("村人{1}").arg("Ｃ"), "村人Ｃ", "Villager C"},
      // A value that is itself a catalogued text, in a named token.
      {Msg("<b>AAAAAA</b>をわたした").arg("AAAAAA", "木の棒"), "<b>木の棒</b>をわたした",
       "Gave <b>Wooden Stick</b>"},
      // A message inside a message's value.
      {Msg("<b>AAAAAA</b>をわたした").arg("AAAAAA", Msg("村人{1}").arg("Ｚ")),
       "<b>村人Ｚ</b>をわたした", "Gave <b>Villager Z</b>"},
      {Msg("ボタン", "はやい"), "はやい", "Fast"},
      {"はやい", "はやい", "Quick"},
      // What the catalogue lacks shows as written.
      {"LV3.", "LV3.", "LV3."},
      {Msg("未訳{1}").arg(1), "未訳1", "未訳1"},
      {"", "", ""},
  };
  // The same string is resolved in both languages, so a message must carry its key and values
  // unformatted until then.
  for (const auto& c : cases) {
    t->setLanguage("ja");
    EXPECT_EQ(t->resolve(c.text), c.ja);
    t->setLanguage("en");
    EXPECT_EQ(t->resolve(c.text), c.en);
  }
}

TEST(Translator, AFieldShowsItsTextAgainWhenTheLanguageChanges) {
  const auto t = english();
  TextField f;
  f.setTranslator(t);
  f.setText(Msg("地下{1}F").arg(10));
  EXPECT_EQ(f.text(), "地下10F");
  const auto v = f.version();
  ASSERT_TRUE(t->setLanguage("en"));
  // No text was set in between; the change of language alone must move the version.
  EXPECT_NE(f.version(), v);
  EXPECT_EQ(f.text(), "B10F");
  EXPECT_EQ(f.runs().at(0).text, "B10F");
  // A formatted text is looked up whole, as it was set.
  f.setHtmlText("<b>木の棒</b>");
  // The key with its tags is not in the catalogue, so the text stays Japanese although the bare
  // words have an entry.
  EXPECT_EQ(f.text(), "木の棒");
  f.setHtmlText("木の棒");
  EXPECT_EQ(f.text(), "Wooden Stick");
  t->setLanguage("ja");
  EXPECT_EQ(f.text(), "木の棒");
  // A language without a catalogue is refused and the current one stays.
  EXPECT_FALSE(t->setLanguage("fr"));
  EXPECT_EQ(t->language(), "ja");
}

TEST(Translator, BrokenCataloguesAreRefusedAndKeepWhatWasThere) {
  const auto t = english();
  const std::string good = moFile({{"a", "b"}});
  // The good file is 48 bytes; cutting three leaves the translation's offset, 46, beyond the end.
  std::string truncated = good.substr(0, good.size() - 3);
  std::string badMagic = good;
  badMagic[0] = 'x';
  std::string pastEnd = good;
  pastEnd[28] = '\x7f';  // the first original's length
  for (const std::string& bytes : {std::string("short"), badMagic, truncated, pastEnd}) {
    std::string error;
    EXPECT_FALSE(t->addCatalogue("en", bytes, error));
    EXPECT_FALSE(error.empty());
  }
  t->setLanguage("en");
  // The refused loads named the same language, yet its earlier entries must still answer.
  EXPECT_EQ(t->resolve("木の棒"), "Wooden Stick");
}

TEST(Translator, TheEnvironmentAsksForJapaneseOnlyByAJaLocale) {
  struct Case {
    const char* language;
    const char* all;
    const char* lang;
    const char* expected;
  };
  // The first variable that isn't empty decides, in the order LANGUAGE, LC_ALL, LANG. So de in
  // LANGUAGE gives English even with a Japanese LC_ALL.
  const Case cases[] = {
      {"ja:en", "", "C", "ja"},
      {"", "", "ja_JP.UTF-8", "ja"},
      {"", "en_GB.UTF-8", "ja_JP", "en"},
      {"", "", "C.UTF-8", "en"},
      {"", "", "", "en"},
      {"de", "ja_JP.UTF-8", "", "en"},
  };
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // Holds only the variables that were set, so the end of the test can restore those and unset the
  // rest.
  std::map<std::string, std::string> saved;
  for (const char* n : names)
    if (const char* v = std::getenv(n)) saved[n] = v;
  for (const auto& c : cases) {
    ::setenv("LANGUAGE", c.language, 1);
    ::setenv("LC_ALL", c.all, 1);
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(Translator::fromEnvironment(), c.expected)
        << c.language << "|" << c.all << "|" << c.lang;
  }
  for (const char* n : names) {
    if (saved.count(n)) {
      ::setenv(n, saved[n].c_str(), 1);
    } else {
      ::unsetenv(n);
    }
  }
}

// The catalogue the build compiles covers the game's texts: the level names
// and the header's units among them.
TEST(Translator, TheBuiltEnglishCatalogueLoads) {
  Translator t;
  t.loadFolder(std::string(ZEMO_GEN_ASSETS) + "/locale");
  // This succeeds only if the folder yielded an English catalogue, so it stands in for a check on
  // loadFolder.
  ASSERT_TRUE(t.setLanguage("en"));
  EXPECT_EQ(t.resolve("まおうの城"), "Demon King's Castle");
  EXPECT_EQ(t.resolve(Msg("{1} コ").arg(999999)), "999999 pcs");
  EXPECT_EQ(t.resolve(Msg("ランク{1z}").arg(10)), "Rank 10");
}
