#include "platform/store/StoreWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/MemoryMedium.h"
#include "platform/store/Store.h"
#include "platform/store/StoreSet.h"

namespace {

using platform::Store;
using platform::StoreSet;
using platform::StoreWriter;

// Memory images whose writes can be held at a gate, to line batches up behind
// a write under way, and can fail for chosen stores, as a full disk does.
class GatedMedium : public platform::MemoryMedium {
 public:
  bool write(const std::string& name, const std::string& text) override {
    std::unique_lock<std::mutex> lock(mutex_);
    ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    if (failing_.count(name)) return false;
    log_.push_back(name + "=" + text.substr(0, text.size() - 1));
    lock.unlock();
    return MemoryMedium::write(name, text);
  }
  void close() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until `n` writes have reached the gate.
  void awaitArrivals(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return arrived_ >= n; });
  }
  void setFailing(std::set<std::string> names) {
    const std::lock_guard<std::mutex> lock(mutex_);
    failing_ = std::move(names);
  }
  // "name={...}" for each write that worked, in the order they were made.
  std::vector<std::string> log() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int arrived_ = 0;
  std::set<std::string> failing_;
  std::vector<std::string> log_;
};

struct Game {
  std::shared_ptr<GatedMedium> medium = std::make_shared<GatedMedium>();
  Store a{"a", medium};
  Store b{"b", medium};
  Store c{"c", medium};
  StoreSet set;
  StoreWriter writer;
  Game() {
    set.add(a);
    set.add(b);
    set.add(c);
    set.setWriter(&writer);
  }
};

TEST(StoreWriter, BatchesReachTheMediumInTheirOrderAndALoneWriteMayReplaceOnlyALoneOne) {
  Game g;
  g.a.set("v", 1);
  g.c.set("v", 1);
  EXPECT_EQ(g.set.flushDirty(), 2);
  EXPECT_FALSE(g.a.dirty());
  g.set.waitForWrites();

  g.medium->close();
  g.a.set("v", 2);
  g.a.flush();
  g.medium->awaitArrivals(3);  // a=2 is under way; what follows queues behind it
  g.b.set("v", 1);
  g.c.set("v", 2);
  EXPECT_EQ(g.set.flushDirty(), 2);
  // A write of b alone never replaces the batch of b and c (c=2 would reach
  // the medium after b=2, a pair that never stood together), but the next
  // write of b alone replaces it.
  for (int v = 2; v <= 3; ++v) {
    g.b.set("v", v);
    EXPECT_TRUE(g.b.flush());
  }
  g.medium->open();
  g.set.waitForWrites();
  EXPECT_EQ(g.medium->log(),
            (std::vector<std::string>{"a={\"v\":1}", "c={\"v\":1}", "a={\"v\":2}", "b={\"v\":1}",
                                      "c={\"v\":2}", "b={\"v\":3}"}));
  EXPECT_EQ(g.medium->images().at("b"), "{\"v\":3}\n");
  EXPECT_FALSE(g.b.dirty());
}

TEST(StoreWriter, AFailedWriteDropsWhatCameAfterItAndTheNextFlushWritesItAllInOrder) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  Game g;
  g.medium->setFailing({"a"});
  g.medium->close();
  g.a.set("v", 1);
  g.b.set("v", 1);
  g.set.flushDirty();
  g.medium->awaitArrivals(1);
  // Chosen before the failure was known: c must not reach the medium ahead
  // of a, though a is not in its batch.
  g.c.set("v", 1);
  g.c.flush();
  g.medium->open();
  g.set.waitForWrites();
  EXPECT_TRUE(g.medium->log().empty());
  EXPECT_TRUE(g.a.dirty() && g.b.dirty() && g.c.dirty());
  ASSERT_TRUE(g.medium->health().takeNotice().has_value());

  // Still failing: told once for the spell.
  g.set.flushDirty();
  g.set.waitForWrites();
  EXPECT_FALSE(g.medium->health().takeNotice().has_value());
  EXPECT_TRUE(g.medium->health().failing());

  g.medium->setFailing({});
  EXPECT_EQ(g.set.flushDirty(), 3);
  g.set.waitForWrites();
  EXPECT_EQ(g.medium->log(),
            (std::vector<std::string>{"a={\"v\":1}", "b={\"v\":1}", "c={\"v\":1}"}));
  EXPECT_FALSE(g.a.dirty() || g.b.dirty() || g.c.dirty());
  EXPECT_FALSE(g.medium->health().failing());
  platform::Log::setConsoleLevel(platform::Log::Level::Warn);
}

TEST(StoreWriter, ATicksFlushWaitsForThePreviousTicksWritesAndTheWriterEndsWritten) {
  auto medium = std::make_shared<GatedMedium>();
  {
    Store a("a", medium);
    StoreSet set;
    set.add(a);
    StoreWriter writer;
    set.setWriter(&writer);
    medium->close();
    a.set("v", 1);
    set.flushDirty();
    std::thread opener([&] {
      medium->awaitArrivals(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      medium->open();
    });
    a.set("v", 2);
    set.flushDirty();  // returns once a=1 is written
    const std::vector<std::string> written = medium->log();
    EXPECT_EQ(written.empty() ? "" : written.front(), "a={\"v\":1}");
    opener.join();
    a.set("v", 3);
    a.flush();
  }  // the writer writes what is queued before it goes
  EXPECT_EQ(medium->images().at("a"), "{\"v\":3}\n");
}

}  // namespace
