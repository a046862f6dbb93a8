#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/TempDir.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/FileMedium.h"
#include "platform/store/MemoryMedium.h"
#include "platform/store/StoreSet.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Store;

class StoreTest : public ::testing::Test {
 protected:
  // Set-aside warnings are expected here; keep the console quiet.
  void SetUp() override { platform::Log::setConsoleLevel(platform::Log::Level::Error); }
  // The console level is shared by the whole process, so it has to be put back for the tests that
  // run after this one. It is set to Warn outright, not to whatever level was found before.
  void TearDown() override { platform::Log::setConsoleLevel(platform::Log::Level::Warn); }

  // Matches by name prefix alone, so "zemo" would also count files of "zemostage". The result
  // comes in directory order, which is unspecified; sort before comparing contents.
  std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      // rfind with position 0 can match only at the start of the name, which makes it a prefix
      // test.
      if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    }
    return found;
  }

  // GoogleTest builds a new fixture object for each test, so files left here by one test are not
  // seen by the next.
  TempDir dir;
};

// The rule: fractions are cut toward zero, so -3.9 gives -3 and not -4, and values out of range
// stop at the nearest 64-bit limit. Text counts only if the whole of it is an optional sign,
// digits and an optional fraction: "12.75" gives 12, but "12abc", " 12" and "1e3" give 0 and not a
// leading part.
TEST(StoreGameInt, FollowsTheIntegerRuleIn64Bits) {
  constexpr std::int64_t max = INT64_MAX;
  constexpr std::int64_t min = INT64_MIN;
  const struct {
    json value;
    std::int64_t expected;
  } cases[] = {
      {json(), 0},
      {json(42), 42},
      {json(-42), -42},
      {json(3.9), 3},
      {json(-3.9), -3},
      {json(-0.5), 0},
      {json(1e12), 1000000000000},
      {json(-1e12), -1000000000000},
      {json(1e30), max},
      {json(-1e30), min},
      {json(std::nan("")), 0},
      // Seconds since the epoch after 2038 stay whole.
      {json(std::int64_t{1} << 40), std::int64_t{1} << 40},
      {json(-(std::int64_t{1} << 40)), -(std::int64_t{1} << 40)},
      {json(max), max},
      {json(min), min},
      {json(UINT64_MAX), max},
      {json(true), 1},
      {json(false), 0},
      {json("17"), 17},
      {json("-17"), -17},
      {json("+5"), 5},
      {json("12.75"), 12},
      {json("-12.75"), -12},
      {json("3."), 3},
      {json(".5"), 0},
      {json("007"), 7},
      {json("99999999999"), 99999999999},
      {json("9223372036854775807"), max},
      {json("9223372036854775808"), max},
      {json("-9223372036854775808"), min},
      {json("-99999999999999999999999"), min},
      {json(""), 0},
      {json("-"), 0},
      {json("."), 0},
      {json("abc"), 0},
      {json("12abc"), 0},
      {json(" 12"), 0},
      {json("12 "), 0},
      {json("1e3"), 0},
      {json("1.2.3"), 0},
      {json::array({5}), 0},
      {json::object({{"a", 5}}), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::toGameInt(c.value), c.expected) << c.value.dump();
  }
  // Values that are no number at all are told apart from a stored 0.
  EXPECT_EQ(platform::gameNumber(json("0")), 0);
  // toGameInt turns these values into 0 as well, so a caller that must tell "no number" from a
  // real 0 has to ask gameNumber, which returns an empty optional.
  for (const json& v : {json(), json("abc"), json::array(), json(std::nan(""))}) {
    EXPECT_FALSE(platform::gameNumber(v).has_value()) << v.dump();
  }
}

// The library's own dump is the reference: one line, UTF-8 left unescaped, and broken bytes
// replaced where the default handler would throw. The cases cover what a separate writer could get
// wrong: quotes and tabs in keys, broken bytes in a key and in a value, both ends of the integer
// range, and a top level that is no map.
TEST(StoreSerialize, WritesExactlyTheLibrarysCompactText) {
  const nlohmann::json cases[] = {
      nlohmann::json::object(),
      {{"point", 0}, {"day", -5}, {"lastAppData", INT64_MIN}, {"big", UINT64_MAX}},
      {{"shojiSoubi", {{{"soubiNo", 3}, {"soubiRank", 60}}}}, {"a", nullptr}, {"t", true}},
      {{"half", 1.5}, {"name", "わら小屋"}, {"quote\"key", 1}, {"tab\tkey", 2}},
      {{"\xff\xfe bad", "\xc3"}, {"キー", 3}},
      nlohmann::json::array({1, 2}),
  };
  for (const auto& data : cases) {
    SCOPED_TRACE(data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    EXPECT_EQ(platform::Store::serialize(data),
              data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

TEST(StoreSerialize, EachFlushWritesTheWholeMapAsItNowStands) {
  // Flushes reuse the text of entries not written since the last one: what
  // reaches the medium must still be the whole map, whatever came between.
  auto medium = std::make_shared<platform::MemoryMedium>();
  platform::Store store("zemo", medium);
  auto written = [&] { return medium->images().at("zemo"); };
  auto expected = [&] { return platform::Store::serialize(store.data()) + "\n"; };
  for (int i = 0; i < 30; ++i) store.set("k" + std::to_string(i), i);
  store.set("list", nlohmann::json::array({1, 2}));
  store.flush();
  EXPECT_EQ(written(), expected());
  store.set("k3", "three");  // changed
  store.set("a0", 1);        // new, before every other key
  store.set("zz", 2);        // new, after every other key
  store.set("k5", 5);        // unchanged
  store.flush();
  EXPECT_EQ(written(), expected());
  // A few values written, no key new or gone: their texts change length.
  store.set("k3", 123456);
  store.set("list", "four");
  store.flush();
  EXPECT_EQ(written(), expected());
  for (int round = 0; round < 3; ++round) {
    // Many writes between two flushes, to keys old and new.
    for (int i = 0; i < 40; ++i) store.set("k" + std::to_string(i % 25), round * 100 + i);
    if (round == 1) store.set("new" + std::to_string(round), round);
    store.flush();
    EXPECT_EQ(written(), expected()) << round;
  }
  store.clear();
  store.set("k7", 70);
  store.flush();
  EXPECT_EQ(written(), "{\"k7\":70}\n");
}

TEST_F(StoreTest, SixtyFourBitNumbersComeBackWhole) {
  // 2^31 + 12345 is 2147495993, just beyond what a signed 32-bit integer can hold; a narrowing
  // anywhere on the way to disk and back would change it.
  const std::int64_t after2038 = (std::int64_t{1} << 31) + 12345;
  Store s("zemo", dir.path());
  s.set("lastAppData", after2038);
  s.set("far", INT64_MAX);
  ASSERT_TRUE(s.flush());
  Store reopened("zemo", dir.path());
  EXPECT_EQ(reopened.getInt("lastAppData"), after2038);
  EXPECT_EQ(reopened.getInt("far"), INT64_MAX);
}

TEST_F(StoreTest, AbsentKeyReadsAsNullAndZero) {
  Store s("zemo", dir.path());
  EXPECT_FALSE(s.has("point"));
  EXPECT_TRUE(s.get("point").is_null());
  EXPECT_EQ(s.getInt("point"), 0);
  EXPECT_TRUE(s.data().is_object());
}

TEST_F(StoreTest, FlushThenReopenGivesTheSameMap) {
  Store s("zemo", dir.path());
  s.set("point", 999999);
  s.set("name", "勇者の剣");
  s.set("ratio", -2.5);
  s.set("shojiSoubi", json::array({nullptr, {{"soubiNo", 3}, {"soubiRank", 12}}}));
  ASSERT_TRUE(s.flush());
  s.set("point", 5);  // overwrite and flush again: the newest map wins
  ASSERT_TRUE(s.flush());

  Store reopened("zemo", dir.path());
  EXPECT_EQ(reopened.data(), s.data());
  EXPECT_EQ(reopened.getInt("point"), 5);
  // Parses the file directly, so that an error made alike in the store's writing and reading could
  // not hide.
  EXPECT_EQ(json::parse(TempDir::readFile(dir.path() / "zemo.json")), s.data());
  // Only the store file remains: no temporary copy, nothing set aside.
  EXPECT_EQ(filesStartingWith("zemo").size(), 1u);
}

TEST_F(StoreTest, TextThatIsNotUtf8IsWrittenNotThrown) {
  Store s("zemo", dir.path());
  s.set("name", std::string("ab\xff\xfe"));
  s.set(std::string("\xc3"), 1);
  ASSERT_TRUE(s.flush());
  Store reopened("zemo", dir.path());
  // Each broken byte becomes one U+FFFD, so two bad bytes give two marks. The replacement happens
  // in the written text, which is why it is checked on the reopened store.
  EXPECT_EQ(reopened.get("name"), "ab\uFFFD\uFFFD");
  EXPECT_EQ(reopened.data().size(), 2u);
}

// One name is the beginning of the other, so a lookup by prefix would mix the two stores up.
TEST_F(StoreTest, StoresWithSharedPrefixesAreSeparateFiles) {
  Store save("zemo", dir.path());
  Store hero("zemoyusha1", dir.path());
  save.set("day", 5);
  hero.set("murabitoNo", 7);
  ASSERT_TRUE(save.flush());
  ASSERT_TRUE(hero.flush());
  EXPECT_EQ(Store("zemo", dir.path()).data(), json({{"day", 5}}));
  EXPECT_EQ(Store("zemoyusha1", dir.path()).data(), json({{"murabitoNo", 7}}));
}

TEST_F(StoreTest, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
  // Array, number and string are valid JSON but not a map, and are refused just like broken text.
  // The binary case gives its length because a plain literal would end at the leading zero byte.
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"corrupt", "{this is not json"},
      {"truncated", R"({"point": 120, "day": 7, "shojiSoubi": [{"soubiNo": 1,)"},
      {"empty", ""},
      {"array", "[1, 2, 3]"},
      {"number", "42"},
      {"string", "\"zemo\""},
      {"trailing garbage", R"({"point": 1} x)"},
      {"binary", std::string("\0\xff\xfe{", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, so that the set-aside copy is the only file expected in it.
    TempDir d;
    const fs::path file = d.path() / "zemo.json";
    TempDir::writeFile(file, c.content);

    Store s("zemo", d.path());
    EXPECT_TRUE(s.data().empty());
    EXPECT_FALSE(fs::exists(file));

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(d.path())) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind("zemo.json.broken-", 0), 0u)
        << aside[0].filename();
    // The copy must hold the same bytes as the original, so that its content can still be
    // recovered by hand.
    EXPECT_EQ(TempDir::readFile(aside[0]), c.content);

    // The store goes on working, and the broken copy is left alone.
    s.set("ini", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(Store("zemo", d.path()).getInt("ini"), 1);
    EXPECT_EQ(TempDir::readFile(aside[0]), c.content);
  }
}

TEST_F(StoreTest, RepeatedBreakagesAreAllKept) {
  // Three breakages within the same second need distinct names.
  for (int i = 0; i < 3; ++i) {
    TempDir::writeFile(dir.path() / "zemo.json", "broken " + std::to_string(i));
    // Opening moves the broken file away, so the next round writes a new one in its place. Nothing
    // is flushed here, which leaves only set-aside copies at the end.
    Store s("zemo", dir.path());
    EXPECT_TRUE(s.data().empty());
  }
  const auto aside = filesStartingWith("zemo.json.broken-");
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& p : aside) contents.push_back(TempDir::readFile(p));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(StoreTest, FlushIntoUnwritablePlaceFailsAndKeepsMemory) {
  // A path below a regular file cannot be created even by root, whereas a folder made read-only
  // would not stop root.
  const fs::path regular = dir.path() / "plain-file";
  TempDir::writeFile(regular, "x");
  Store s("zemo", regular / "data");
  s.set("point", 77);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.getInt("point"), 77);
  s.clear();  // removing a file that can't exist is harmless too
  EXPECT_TRUE(s.data().empty());
}

TEST_F(StoreTest, FlushFailsWhenTheStoreFileIsAFolderAndLeavesNoTemporary) {
  // A folder in the file's place is set aside at open; recreate one after.
  Store s("zemo", dir.path());
  fs::create_directory(dir.path() / "zemo.json");
  fs::create_directory(dir.path() / "zemo.json" / "inner");
  s.set("point", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.getInt("point"), 1);
  // The folder and its content must survive the failed flush: a store may not clear away what
  // stands in its file's place.
  EXPECT_TRUE(fs::exists(dir.path() / "zemo.json" / "inner"));
  EXPECT_TRUE(filesStartingWith("zemo.json.tmp").empty());
}

TEST_F(StoreTest, FlushCreatesMissingFolders) {
  const fs::path nested = dir.path() / "a" / "b" / "zemo";
  Store s("zemo", nested);
  s.set("day", 5);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(Store("zemo", nested).getInt("day"), 5);
}

// Between writes a file medium keeps the next temporary file made and the
// replaced copy open. Whatever happens to the folder meanwhile, the next write
// lands at the store's path; descriptors do not pile up, and letting the
// medium go leaves only the store files.
TEST_F(StoreTest, WritesMadeReadyAheadLandWhateverHappenedToTheFolder) {
  auto openDescriptors = [] {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
  };
  const fs::path data = dir.path() / "data";
  const struct {
    const char* what;
    std::function<void()> happen;
  } cases[] = {
      {"nothing", [] {}},
      {"the folder removed", [&] { fs::remove_all(data); }},
      {"the folder moved away", [&] { fs::rename(data, dir.path() / "moved"); }},
      {"the temporary file removed",
       [&] { fs::remove(data / ("zemo.json.tmp-" + std::to_string(::getpid()))); }},
      {"the temporary file written to",
       [&] { std::ofstream(data / ("zemo.json.tmp-" + std::to_string(::getpid()))) << "junk"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::remove_all(dir.path() / "moved");
    {
      platform::FileMedium medium(data);
      ASSERT_TRUE(medium.write("zemo", "{\"n\":0}"));
      medium.tidy();
      const int descriptors = openDescriptors();
      for (int i = 1; i <= 20; ++i) {
        ASSERT_TRUE(medium.write("zemo", "{\"n\":" + std::to_string(i) + "}"));
        medium.tidy();
      }
      EXPECT_EQ(openDescriptors(), descriptors);
      c.happen();
      ASSERT_TRUE(medium.write("zemo", "{\"n\":99}"));
      EXPECT_EQ(medium.read("zemo", 1000).text, "{\"n\":99}");
      medium.tidy();
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"zemo.json"});
  }
}

TEST_F(StoreTest, ClearEmptiesTheMapAndTheNextFlushTheStoredCopy) {
  Store s("zemoyusha1", dir.path());
  s.set("murabitoNo", 3);
  ASSERT_TRUE(s.flush());
  s.clear();
  EXPECT_TRUE(s.data().empty());
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(Store("zemoyusha1", dir.path()).getInt("murabitoNo"), 3);  // until the flush
  ASSERT_TRUE(s.flush());
  EXPECT_TRUE(Store("zemoyusha1", dir.path()).data().empty());
  // Flushing a cleared store writes an empty map; it does not delete the file.
  EXPECT_EQ(json::parse(TempDir::readFile(s.path())), json::object());
}

TEST_F(StoreTest, OnlyWritesThatChangeSomethingMakeTheStoreDirty) {
  TempDir::writeFile(dir.path() / "zemo.json", R"({"day": 9, "shojiSoubi": [{"soubiNo": 1}]})");
  Store s("zemo", dir.path());
  EXPECT_FALSE(s.dirty());  // opening writes nothing
  s.set("day", 9);
  s.set("shojiSoubi", json::array({{{"soubiNo", 1}}}));
  // The library compares numbers by value across integer and floating types, so 9.0 equals the
  // stored 9 and nothing changes.
  s.set("day", 9.0);  // the same number
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(s.changes(), 0u);
  Store empty("zemostage", dir.path());
  empty.clear();
  EXPECT_FALSE(empty.dirty());
  EXPECT_EQ(empty.changes(), 0u);

  s.set("day", 10);
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.changes(), 1u);
  EXPECT_EQ(Store("zemo", dir.path()).getInt("day"), 9);  // memory only
  ASSERT_TRUE(s.flush());
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(Store("zemo", dir.path()).getInt("day"), 10);
  s.clear();
  s.set("day", 10);
  // The three are the first set to 10, the clear, and the set after it. That last one counts
  // although the value is 10 again, because the clear had removed the key.
  EXPECT_EQ(s.changes(), 3u);  // the flush counts nothing
}

TEST_F(StoreTest, TooLargeOrTooDeepIsKeptAsideAndStoreStartsEmpty) {
  // Gives `depth` nested arrays. Inside the map of the cases below they make depth + 1 levels: 7
  // arrays make 8 levels and are kept, 8 make 9 and are refused.
  auto arrays = [](size_t depth) {
    return std::string(depth, '[') + "0" + std::string(depth, ']');
  };
  auto records = [](size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "0" + std::string(depth, '}');
  };
  // Fills up with x so that the whole text, head and tail included, is exactly `size` bytes long;
  // this lets the cases hit the limit and one byte over it.
  auto padded = [](size_t size) {
    const std::string head = R"({"ini": 1, "pad": ")";
    const std::string tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  const struct {
    const char* what;
    std::string content;
    bool kept;
  } cases[] = {
      // The map itself is the first level.
      {"60,000 arrays deep", R"({"v": )" + arrays(60000) + "}", false},
      {"60,000 records deep", records(60000), false},
      {"nine levels", R"({"v": )" + arrays(8) + "}", false},
      {"eight levels", R"({"v": )" + arrays(7) + "}", true},
      {"brackets in text", R"({"v": "[[[[[[[[[[{{{{{{{{{{\"[[[[[[[[["})", true},
      {"one byte over 1 MiB", padded(Store::kMaxBytes + 1), false},
      {"exactly 1 MiB", padded(Store::kMaxBytes), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    TempDir::writeFile(d.path() / "zemo.json", c.content);
    Store s("zemo", d.path());
    EXPECT_EQ(s.data().empty(), !c.kept);
    EXPECT_EQ(fs::exists(d.path() / "zemo.json"), c.kept);
    if (c.kept) continue;
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(d.path())) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind("zemo.json.broken-", 0), 0u);
    EXPECT_EQ(TempDir::readFile(aside[0]), c.content);
  }
}

TEST_F(StoreTest, OpenRemovesTemporariesOfDeadProcessesOnly) {
  // Makes a process number that belongs to no running process. The child has to be waited for,
  // since an exited but unreaped child still occupies its number. It leaves through _exit so that
  // it runs none of the test program's exit handlers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);

  const fs::path dead = dir.path() / ("zemo.json.tmp-" + std::to_string(child));
  // The parent process is alive while the test runs and is not the test itself, so its temporary
  // stands for a flush in progress elsewhere.
  const fs::path live = dir.path() / ("zemo.json.tmp-" + std::to_string(::getppid()));
  const fs::path other = dir.path() / ("zemostage.json.tmp-" + std::to_string(child));
  // Twenty nines exceed even an unsigned 64-bit integer, so the suffix cannot be read as a process
  // number at all.
  const fs::path odd = dir.path() / "zemo.json.tmp-99999999999999999999";
  for (const auto& p : {dead, live, other, odd}) TempDir::writeFile(p, "{\"half");
  TempDir::writeFile(dir.path() / "zemo.json", R"({"day": 9})");

  Store s("zemo", dir.path());
  EXPECT_EQ(s.getInt("day"), 9);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));  // belongs to another store
  EXPECT_TRUE(fs::exists(odd));    // not a process number: not ours to judge
}

TEST_F(StoreTest, MemoryImagesHoldWhatAKillWouldLeave) {
  auto medium = std::make_shared<platform::MemoryMedium>();
  std::vector<std::string> writes;
  medium->onWrite = [&](const std::string& name) { writes.push_back(name); };
  Store s("zemo", medium);
  s.set("point", 5);
  EXPECT_TRUE(medium->images().empty());  // not flushed: a kill leaves nothing
  ASSERT_TRUE(s.flush());
  // A copy, not a reference, so the later set cannot change it and the comparison below means
  // something.
  const auto atFlush = medium->images();
  s.set("point", 6);
  EXPECT_EQ(medium->images(), atFlush);
  EXPECT_EQ(writes, std::vector<std::string>{"zemo"});
  EXPECT_TRUE(fs::is_empty(dir.path()));  // no file anywhere

  // A new game resumed from the images of that instant.
  auto resumed = std::make_shared<platform::MemoryMedium>(atFlush);
  EXPECT_EQ(Store("zemo", resumed).getInt("point"), 5);

  // An image that cannot be loaded is set aside there, as a file would be.
  auto broken = std::make_shared<platform::MemoryMedium>(
      platform::MemoryMedium::Images{{"zemo", "{\"point\": 1"}, {"zemostage", "[[[]]]"}});
  EXPECT_TRUE(Store("zemo", broken).data().empty());
  EXPECT_TRUE(Store("zemostage", broken).data().empty());
  EXPECT_EQ(broken->images(), (platform::MemoryMedium::Images{{"zemo.broken-1", "{\"point\": 1"},
                                                              {"zemostage.broken-1", "[[[]]]"}}));
}

TEST_F(StoreTest, DirtyStoresFlushOnceInTheStatedOrder) {
  auto medium = std::make_shared<platform::MemoryMedium>();
  std::vector<std::string> writes;
  medium->onWrite = [&](const std::string& name) { writes.push_back(name); };
  Store hero("zemoyusha1", medium), save("zemo", medium), stage("zemostage", medium);
  platform::StoreSet set;
  // The order of these calls is the order expected of the writes below, whatever order the stores
  // were changed in.
  for (Store* s : {&hero, &save, &stage}) set.add(*s);

  // Written in the other order, several times each: one write each, in order.
  for (int i = 0; i < 3; ++i) {
    stage.set("1-item1Stat", 9 + i);
    save.set("ishi1", 20 + i);
    hero.set("hp_now", i);
  }
  // Counts stores written, not changes: nine sets on three stores give 3.
  EXPECT_EQ(set.flushDirty(), 3);
  EXPECT_EQ(writes, (std::vector<std::string>{"zemoyusha1", "zemo", "zemostage"}));
  // Nothing pending: nothing written.
  writes.clear();
  EXPECT_EQ(set.flushDirty(), 0);
  // The loop left ishi1 at 20 + 2 = 22, so this set changes nothing and the store stays out of the
  // next flush.
  save.set("ishi1", 22);
  EXPECT_EQ(set.flushDirty(), 0);
  stage.set("1-item1Stat", 1);
  EXPECT_EQ(set.flushDirty(), 1);
  EXPECT_EQ(writes, std::vector<std::string>{"zemostage"});
}

TEST_F(StoreTest, DataFolderLockIsExclusive) {
  using State = platform::DataFolderLock::State;
  const fs::path data = dir.path() / "data";
  {
    platform::DataFolderLock first(data);  // makes the folder
    EXPECT_EQ(first.state(), State::held);
    // The second request comes from the same process and must still be refused. A lock owned by
    // the process as a whole, such as one from fcntl's F_SETLK, would be granted here.
    platform::DataFolderLock second(data);
    EXPECT_EQ(second.state(), State::busy);
    // The refused attempt must not have loosened the first holder's lock.
    EXPECT_EQ(first.state(), State::held);
  }
  EXPECT_EQ(platform::DataFolderLock(data).state(), State::held);  // released with its holder

  TempDir::writeFile(dir.path() / "plain-file", "x");
  // A folder that cannot be made is reported apart from busy, so a caller can tell a bad location
  // from a second running instance.
  EXPECT_EQ(platform::DataFolderLock(dir.path() / "plain-file" / "data").state(),
            State::unavailable);
}

// A medium whose disk can be made full: writes fail until space is freed.
class FullableMedium : public platform::MemoryMedium {
 public:
  bool full = false;
  bool write(const std::string& name, const std::string& text) override {
    return !full && MemoryMedium::write(name, text);
  }
};

// A disk that fills up: the failure is told once, the stores stay dirty and
// are tried again at every flush, in their order (none after the first that
// failed), and saving resumes once there is room; a new spell is told anew.
TEST_F(StoreTest, FailedWritesAreToldOnceAndTriedAgainUntilTheyWork) {
  auto medium = std::make_shared<FullableMedium>();
  platform::SaveHealth& health = medium->health();
  Store hero("zemoyusha1", medium), save("zemo", medium);
  platform::StoreSet set;
  set.add(hero);
  set.add(save);

  medium->full = true;
  hero.set("hp_now", 5);
  save.set("point", 7);
  for (int flush = 0; flush < 3; ++flush) {
    EXPECT_EQ(set.flushDirty(), 0);
    EXPECT_TRUE(hero.dirty());
    EXPECT_TRUE(save.dirty());
    EXPECT_TRUE(medium->images().empty());  // not the save before its hero either
    EXPECT_TRUE(health.failing());
    const auto notice = health.takeNotice();
    EXPECT_EQ(notice.has_value(), flush == 0);
    if (notice) {
      EXPECT_EQ(notice->trouble, platform::SaveHealth::Trouble::cannotWrite);
      EXPECT_EQ(notice->where, fs::path("memory"));
    }
  }

  medium->full = false;
  EXPECT_EQ(set.flushDirty(), 2);
  EXPECT_FALSE(health.failing());
  EXPECT_EQ(Store("zemo", medium).getInt("point"), 7);
  EXPECT_FALSE(health.takeNotice());

  medium->full = true;
  save.set("point", 8);
  EXPECT_FALSE(save.flush());
  EXPECT_TRUE(health.takeNotice());  // saving worked in between: told again
}

// The same on real files: a data folder that is a file fails every write and
// names the folder; one whose lock is a folder is never written at all.
TEST_F(StoreTest, UnwritableAndUnlockableFoldersReportWhere) {
  TempDir::writeFile(dir.path() / "plain-file", "x");
  const fs::path notAFolder = dir.path() / "plain-file";
  auto files = std::make_shared<platform::FileMedium>(notAFolder);
  Store s("zemo", files);
  s.set("point", 1);
  EXPECT_FALSE(s.flush());
  auto notice = files->health().takeNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->trouble, platform::SaveHealth::Trouble::cannotWrite);
  EXPECT_EQ(notice->where, notAFolder);

  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "lock");
  EXPECT_EQ(platform::DataFolderLock(data).state(), platform::DataFolderLock::State::unavailable);
  auto unlocked = std::make_shared<platform::FileMedium>(data);
  notice = unlocked->health().takeNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->trouble, platform::SaveHealth::Trouble::notLocked);
  EXPECT_EQ(notice->where, data);
  Store locked("zemo", unlocked);
  locked.set("point", 1);
  EXPECT_FALSE(locked.flush());
  EXPECT_FALSE(fs::exists(data / "zemo.json"));
}

// The writer keeps to the reader's size cap: a map too long to be read back
// is not written, and the copy already there stays readable.
TEST_F(StoreTest, AMapPastTheSizeCapIsNotWritten) {
  Store s("zemo", dir.path());
  s.set("point", 1630);
  ASSERT_TRUE(s.flush());
  s.set("pad", std::string(Store::kMaxBytes, 'x'));
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(s.dirty());
  Store reread("zemo", dir.path());
  EXPECT_EQ(reread.getInt("point"), 1630);
  EXPECT_TRUE(filesStartingWith("zemo.json.broken").empty());
}

}  // namespace
