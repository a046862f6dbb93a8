/*
 * Pins down where page text may be split for line breaking and which picture bytes are refused
 * before decoding. One test flattens the split pieces through words() and compares them in order;
 * the other passes byte strings straight to WebImage. Neither needs a server or shares state.
 */
#include <gtest/gtest.h>

#include "platform/sdl/WebImage.h"
#include "platform/sdl/WebLineBreak.h"

using platform::WebLineBreak;

namespace {

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  // A space piece becomes "_" whatever its text, so the expected lists show breaks at spaces
  // explicitly.
  for (const auto& p : WebLineBreak::split(text)) out.push_back(p.space ? "_" : p.text);
  return out;
}

}  // namespace

TEST(WebLineBreak, BreaksJapaneseBetweenCharactersButNotAtForbiddenPlaces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(words("hello world"), (V{"hello", "_", "world"}));
  EXPECT_EQ(words("勇者です。"), (V{"勇", "者", "で", "す。"}));
  // An opening bracket joins what follows, and small kana or closing marks join what precedes, so
  // 「, し and ょ form one piece.
  EXPECT_EQ(words("王様「しょぼ・・」"), (V{"王", "様", "「しょ", "ぼ・・」"}));
  EXPECT_EQ(words("ちょっと"), (V{"ちょっ", "と"}));
  EXPECT_EQ(words("コーヒー！"), (V{"コー", "ヒー！"}));
  EXPECT_EQ(words("地下10階へ"), (V{"地", "下", "10", "階", "へ"}));
  EXPECT_EQ(words("（城）ランク"), (V{"（城）", "ラ", "ン", "ク"}));
  // Broken bytes neither stop the split nor vanish.
  std::string joined;
  for (const auto& p : WebLineBreak::split("a\xff\xe3\x81")) joined += p.text;
  EXPECT_EQ(joined, "a\xff\xe3\x81");
}

TEST(WebImage, PicturesAreCheckedBeforeTheyAreDecoded) {
  // A PNG header claiming 100000 x 100000 pixels in a few bytes.
  const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                  0,    13,  'I',  'H',  'D',  'R',  0,    1,    0x86, 0xa0,
                                  0,    1,   0x86, 0xa0, 8,    6,    0,    0,    0};
  // The explicit length keeps the header's zero bytes in the string; 0x000186a0 is 100000.
  const std::string huge(reinterpret_cast<const char*>(header), sizeof header);
  int w = 0, h = 0;
  ASSERT_TRUE(platform::WebImage::dimensions(huge, w, h));
  EXPECT_EQ(w, 100000);
  EXPECT_EQ(platform::WebImage::decode(huge), nullptr);
  EXPECT_EQ(platform::WebImage::decode("GIF89a\x01\0\x01\0"), nullptr);
  EXPECT_EQ(platform::WebImage::decode(""), nullptr);
  EXPECT_EQ(platform::WebImage::decode(std::string(platform::WebImage::kMaxBytes + 1, 'x')),
            nullptr);
}
