#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "harness/Harness.h"
#include "platform/display/TextField.h"

// The transition doors speak the game's language: their words are Japanese,
// without Latin letters.
TEST(LoadingDoors, WordsAreJapanese) {
  auto doors = Harness::library().create("Loading");
  ASSERT_NE(doors, nullptr);
  const auto* words = dynamic_cast<const platform::TextField*>(doors->child("loading_txt"));
  ASSERT_NE(words, nullptr);
  const std::string& text = words->text();
  EXPECT_FALSE(text.empty());
  EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalpha(c) != 0;
  })) << text;
}
