// Every picture the game asks for by name from the sprite families exists in
// the built art folder and has a size that suits where the game draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/PngSize.h"

namespace {

const std::filesystem::path kArtDir = std::filesystem::path(ZEMO_BUILD_DIR) / "assets" / "art";

PngSize sizeOf(const std::string& name) {
  std::optional<PngSize> s = readPngSize(kArtDir / (name + ".png"));
  return s.value_or(PngSize{});
}

std::string n(int v) {
  return std::to_string(v);
}

// One family of names and the box its pictures must fit.
struct Family {
  std::string what;
  std::function<std::vector<std::string>()> names;
  int minW, maxW, minH, maxH;
};

std::vector<std::string> range(const std::string& prefix, int from, int to,
                               const std::string& suffix = "") {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + n(i) + suffix);
  return out;
}

std::vector<std::string> villagers(std::vector<int> pictures) {
  std::vector<std::string> out;
  for (int look = 1; look <= 22; ++look) {
    for (int m : pictures) out.push_back("F-" + n(look) + "-" + n(m));
  }
  return out;
}

std::vector<std::string> equipment(std::vector<int> pictures) {
  std::vector<std::string> out;
  for (int design = 1; design <= 30; ++design) {
    for (int m : pictures) out.push_back("Y-" + n(design) + "-" + n(m));
  }
  return out;
}

std::vector<std::string> monsters(int fromFloor, int toFloor) {
  std::vector<std::string> out;
  for (int level = 1; level <= 10; ++level) {
    for (int floor = fromFloor; floor <= toFloor; ++floor) {
      for (int pose = 1; pose <= 2; ++pose) {
        out.push_back("M-" + n(level) + "-" + n(floor) + "-" + n(pose));
      }
    }
  }
  return out;
}

std::vector<std::string> chests() {
  std::vector<std::string> out;
  for (int level = 1; level <= 10; ++level) {
    out.push_back("Chest" + n(level) + "-1");
    out.push_back("Chest" + n(level) + "-2");
  }
  return out;
}

std::vector<std::string> effects() {
  std::vector<std::string> out;
  for (const char* fx : {"FxHeal-", "FxPower-", "FxBuy-", "FxLevelUp-"}) {
    for (auto& name : range(fx, 1, 8)) out.push_back(name);
  }
  return out;
}

// Castle-screen figures are drawn large; floor figures fit a 100-unit floor row;
// icons fit an 80x80 box.
const std::vector<Family> kFamilies = {
    {"castle villagers",
     [] {
       return villagers({1, 2, 3, 4, 5});
     },
     48, 140, 96, 120},
    {"floor villagers",
     [] {
       return villagers({6, 7});
     },
     32, 100, 40, 60},
    {"castle equipment",
     [] {
       return equipment({1, 2});
     },
     48, 140, 96, 120},
    {"floor equipment",
     [] {
       return equipment({3, 4, 6});
     },
     32, 100, 40, 60},
    {"equipment icons", [] { return equipment({5}); }, 32, 80, 32, 80},
    {"monsters", [] { return monsters(1, 10); }, 32, 80, 40, 64},
    {"bosses", [] { return monsters(11, 11); }, 64, 120, 80, 100},
    {"floor items", [] { return range("Item", 1, 11); }, 24, 64, 24, 64},
    {"treasures", [] { return range("Takara", 1, 10); }, 24, 80, 24, 80},
    {"chests", chests, 24, 96, 24, 96},
    {"king and minister",
     [] {
       return std::vector<std::string>{"King-1", "King-2", "Minister-1", "Minister-2"};
     },
     100, 240, 150, 200},
    {"effects", effects, 32, 160, 32, 160},
};

TEST(ArtNames, EveryNameOfEveryFamilyIsAPngThatFitsItsUse) {
  ASSERT_TRUE(std::filesystem::is_directory(kArtDir)) << kArtDir;
  for (const Family& f : kFamilies) {
    for (const std::string& name : f.names()) {
      std::optional<PngSize> s = readPngSize(kArtDir / (name + ".png"));
      ASSERT_TRUE(s.has_value()) << f.what << ": " << name << ".png missing or not a PNG";
      EXPECT_TRUE(s->width >= f.minW && s->width <= f.maxW && s->height >= f.minH &&
                  s->height <= f.maxH)
          << f.what << ": " << name << " is " << s->width << "x" << s->height;
    }
  }
}

// Pictures are centred on their owner, so each overlay must have exactly the
// size of the figure it is drawn over, on every villager.
TEST(ArtNames, EquipmentOverlaysMatchTheFiguresTheyCover) {
  const PngSize standing = sizeOf("F-1-5"), walking = sizeOf("F-1-6"), fallen = sizeOf("F-1-7");
  for (int look = 1; look <= 22; ++look) {
    for (int m = 1; m <= 5; ++m)
      EXPECT_EQ(sizeOf("F-" + n(look) + "-" + n(m)), standing) << look << "-" << m;
    EXPECT_EQ(sizeOf("F-" + n(look) + "-6"), walking) << look;
    EXPECT_EQ(sizeOf("F-" + n(look) + "-7"), fallen) << look;
  }
  const std::pair<int, PngSize> cases[] = {
      {1, standing}, {2, standing}, {3, walking}, {4, walking}, {6, fallen}};
  for (int design = 1; design <= 30; ++design) {
    for (auto [m, figure] : cases) {
      EXPECT_EQ(sizeOf("Y-" + n(design) + "-" + n(m)), figure) << "Y-" << design << "-" << m;
    }
  }
}

// The two poses of a monster swap in place, so they share a size; a boss
// stands clearly taller than the monsters of its level.
TEST(ArtNames, MonsterPosesShareASizeAndBossesStandTaller) {
  for (int level = 1; level <= 10; ++level) {
    for (int floor = 1; floor <= 11; ++floor) {
      std::string m = "M-" + n(level) + "-" + n(floor);
      EXPECT_EQ(sizeOf(m + "-1"), sizeOf(m + "-2")) << m;
    }
    int regular = sizeOf("M-" + n(level) + "-1-1").height;
    EXPECT_GE(sizeOf("M-" + n(level) + "-11-1").height * 2, regular * 3) << "level " << level;
  }
}

}  // namespace
