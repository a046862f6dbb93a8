// A folder that loses its power: at every step of every write, what the disk
// would be left with is the last acknowledged copy of each store or the one
// being written, and the game's protocol needs both of its fsyncs for that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/PowerLossMedium.h"
#include "platform/store/Store.h"

namespace {

using platform::PowerLossMedium;

struct Case {
  const char* name;
  PowerLossMedium::Protocol protocol;
  // What a power cut somewhere among the writes shows.
  bool losesAcknowledged;
  bool leavesEmptyFile;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PowerLossProtocolTest : public testing::TestWithParam<Case> {};

TEST_P(PowerLossProtocolTest, WhatEachCutLeaves) {
  const Case& c = GetParam();
  auto medium = std::make_shared<PowerLossMedium>(c.protocol);
  platform::Store a("a", medium);
  platform::Store b("b", medium);

  std::string acknowledged;  // store a's text as of its last write that returned
  std::string writing;
  bool lost = false, empty = false;
  medium->onStep = [&](const std::string& name, PowerLossMedium::Step) {
    const auto left = medium->afterPowerLoss();
    const auto it = left.find("a");
    if (it == left.end()) {
      lost |= !acknowledged.empty();
      return;
    }
    empty |= it->second.empty();
    lost |= it->second != acknowledged && !(name == "a" && it->second == writing);
  };
  for (int round = 1; round <= 3; ++round) {
    a.set("gold", round * 100);
    writing = platform::Store::serialize(a.data()) + "\n";
    ASSERT_TRUE(a.flush());
    acknowledged = writing;
    // Another store's write in the same folder comes between.
    b.set("day", round);
    ASSERT_TRUE(b.flush());
  }
  EXPECT_EQ(lost, c.losesAcknowledged);
  EXPECT_EQ(empty, c.leavesEmptyFile);
}

INSTANTIATE_TEST_SUITE_P(Protocols, PowerLossProtocolTest,
                         testing::Values(Case{"bothFsyncs", {}, false, false},
                                         Case{"noFileFsync", {.syncFile = false}, true, true},
                                         Case{"noFolderFsync", {.syncFolder = false}, true, false}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// A store set aside comes back under its own name if the power goes before
// the folder is fsynced again; the next write's folder fsync settles both.
TEST(PowerLossMediumTest, ASetAsideCopyIsSettledByTheNextWrite) {
  auto medium = std::make_shared<PowerLossMedium>();
  medium->write("zemo", "not json");
  platform::Store so("zemo", medium);  // sets the copy aside and starts empty
  EXPECT_EQ(medium->images().count("zemo"), 0u);
  EXPECT_EQ(medium->afterPowerLoss().at("zemo"), "not json");

  so.set("day", 2);
  ASSERT_TRUE(so.flush());
  const auto left = medium->afterPowerLoss();
  EXPECT_EQ(left.at("zemo"), "{\"day\":2}\n");
  EXPECT_EQ(left.at("zemo.broken-1"), "not json");
  EXPECT_EQ(left, medium->images());
}

}  // namespace
