// The floor column's places are one table that the layout generator and the
// rules both read. These tests read the table as written, hold the places the
// rules end up with to it, and the layout's parts to both.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ExpeditionFixture.h"
#include "expedition/ListMenuD.h"
#include "expedition/ListMenuDT.h"
#include "expedition/model/Expedition.h"
#include "harness/Harness.h"

namespace {

using Table = std::map<std::string, std::vector<int>>;

// Reads the table; an entry that is not a name and whole numbers fails the test.
Table readTable() {
  std::ifstream in(std::filesystem::path(ZEMO_SOURCE_ASSETS) / "library" / "floor_places.txt");
  EXPECT_TRUE(in.good());
  Table t;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == '#') continue;
    for (std::string w; words >> w;) {
      int v = 0;
      const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
      EXPECT_TRUE(ec == std::errc{} && end == w.data() + w.size())
          << key << ": " << w << " is not a whole number";
      t[key].push_back(v);
    }
    EXPECT_FALSE(t[key].empty()) << key << " has no number";
  }
  return t;
}

int one(const Table& t, const std::string& key) {
  const auto it = t.find(key);
  return it != t.end() && it->second.size() == 1 ? it->second[0] : -9999;
}

}  // namespace

TEST(FloorPlaces, TheRulesWalkByTheTableAndEveryPlaceLiesOnItsFloor) {
  const Table t = readTable();
  // The rules hold exactly what the table says.
  EXPECT_EQ(one(t, "floorEndX"), Expedition::floorEndX);
  EXPECT_EQ(one(t, "floorY"), Expedition::floorY);
  EXPECT_EQ(one(t, "castleStartX"), Expedition::castleStartX);
  EXPECT_EQ(one(t, "castleEndX"), Expedition::castleEndX);
  EXPECT_EQ(one(t, "castleY"), Expedition::castleY);
  ASSERT_EQ(t.at("monsPlaceX").size(), 4u);
  ASSERT_EQ(t.at("coinPlaceX").size(), 5u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(t.at("monsPlaceX")[i], Expedition::monsPlaceX[i + 1]);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(t.at("coinPlaceX")[i], Expedition::coinPlaceX[i + 1]);
  for (const char* list : {"monsPlaceX", "coinPlaceX"}) {
    const auto& xs = t.at(list);
    for (std::size_t i = 1; i < xs.size(); ++i)
      EXPECT_LT(xs[i - 1], xs[i]) << list << " left to right";
  }
  EXPECT_LT(Expedition::castleStartX, Expedition::castleEndX);

  // On every floor, as laid out by its walking direction (the treasure's
  // fourth place included), a hero meets each monster strictly between the
  // floor's ends, and every item lies within them.
  ExpeditionRun run;
  run.build(newParty({{}}, 1));
  const int end = Expedition::floorEndX;
  EXPECT_LE(end, 255);
  for (int f = 1; f <= 10; ++f) {
    SCOPED_TRACE(f);
    const auto& fl = run.e.floor(f);
    const bool walksRight = f % 2 == 0;
    for (int k = 1; k <= 3; ++k) {
      const int contact = fl.mons[k].x + (walksRight ? -1 : 1) * Expedition::contactDistance;
      EXPECT_GT(contact, -end) << "monster " << k;
      EXPECT_LT(contact, end) << "monster " << k;
      if (k > 1) {
        EXPECT_EQ(walksRight, fl.mons[k - 1].x < fl.mons[k].x) << "met in walking order";
      }
    }
    for (int i = 1; i <= 4; ++i) {
      EXPECT_GE(fl.coinX[i], -255) << "item " << i;
      EXPECT_LE(fl.coinX[i], 255) << "item " << i;
    }
  }
}

TEST(FloorPlaces, TheLayoutStandsWhereTheRulesWalk) {
  const Table t = readTable();
  const int floorY = one(t, "floorY"), itemY = one(t, "itemY");
  auto row = Harness::library().createAs<ListMenuD>("ListMenuD");
  ASSERT_NE(row, nullptr);
  for (int k = 1; k <= 4; ++k) {
    const auto* m = row->child("m" + std::to_string(k));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, t.at("monsPlaceX")[k - 1]) << "m" << k;
    EXPECT_EQ(m->y, floorY) << "m" << k;
  }
  for (int k = 1; k <= 5; ++k) {
    const auto* c = row->child("c" + std::to_string(k));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, t.at("coinPlaceX")[k - 1]) << "c" << k;
    EXPECT_EQ(c->y, itemY) << "c" << k;
  }
  // The editor's marks of the walking ends.
  EXPECT_EQ(row->child("end_a")->x, -one(t, "floorEndX"));
  EXPECT_EQ(row->child("end_b")->x, one(t, "floorEndX"));
  auto top = Harness::library().createAs<ListMenuDT>("ListMenuDT");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->child("end_a")->x, one(t, "castleStartX"));
  EXPECT_EQ(top->child("end_b")->x, one(t, "castleEndX"));
  EXPECT_EQ(top->child("end_a")->y, one(t, "castleY"));

  // Laid out by direction, the floor row puts its monsters and items where
  // the rules have them, on an odd and on an even floor.
  ExpeditionRun run;
  run.build(newParty({{}}, 1));
  for (int f : {1, 2}) {
    SCOPED_TRACE(f);
    auto r = Harness::library().createAs<ListMenuD>("ListMenuD");
    r->_ini(f, nullptr, {}, {}, {});
    const auto& fl = run.e.floor(f);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(r->monsMC[k]->x, fl.mons[k].x) << "monster " << k;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r->coinMC[i]->x, fl.coinX[i]) << "item " << i;
  }
}
