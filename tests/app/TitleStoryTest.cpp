#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/ED.h"
#include "app/OP.h"
#include "app/TitleScene.h"
#include "castle/GameScene.h"
#include "harness/Harness.h"
#include "platform/display/TextField.h"

namespace {

nlohmann::json playedSave(int bokenStat) {
  return {{"ini", 1},      {"op", 1},      {"firstFlg", 1},  {"bokenStat", bokenStat},
          {"yushaNum", 0}, {"pushFlg", 1}, {"shiroRank", 1}, {"day", 5}};
}

int playsOf(Harness& h, const std::string& name) {
  return int(h.sound().playsOf(name).size());
}

// A press anywhere on the screen: the title, the opening and the ending all
// act on the press.
void pressScreen(Harness& h) {
  h.tapAt(320, 480);
}

// The game on its title, with the given save (none: a first launch).
struct OnTitle {
  Harness h;
  explicit OnTitle(const nlohmann::json& save = nullptr) {
    if (!save.is_null()) h.seedStore("zemo", save);
    h.start();
    h.settle();
  }
  Main& m() { return h.main(); }
  TitleScene& title() { return *m().titleScene(); }
};

// The game on the castle screen of a played save.
struct OnCastle {
  Harness h;
  explicit OnCastle(nlohmann::json save = playedSave(0)) {
    h.seedStore("zemo", save);
    h.start();
    h.settle();
    pressScreen(h);
    h.settle();
    h.tick(100);  // past the castle's start banner
  }
  Main& m() { return h.main(); }
  GameScene& castle() { return *m().gameScene(); }
};

// Ticks until the story waits at a stop or `done` holds.
template <typename Story>
bool tickToStop(Harness& h, Story& story, int limit = 1000) {
  return h.tickUntil([&] { return story.waiting(); }, limit);
}

}  // namespace

TEST(TitleScene, PressLeadsToTheOpeningTheCastleOrTheExpedition) {
  struct Case {
    int op;
    int bokenStat;
    bool opening;
    int requested;  // scene kind asked for; 0: none
  };
  const Case cases[] = {
      {0, 0, true, 0},
      {0, 1, true, 0},
      {1, 0, false, Scene::kGame},
      {1, 1, false, Scene::kBoken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("op " + std::to_string(c.op) + " bokenStat " + std::to_string(c.bokenStat));
    nlohmann::json save = playedSave(c.bokenStat);
    save["op"] = c.op;
    save["interAdCnt"] = 3;
    OnTitle t(save);
    ASSERT_NE(t.m().titleScene(), nullptr);
    pressScreen(t.h);
    EXPECT_EQ(t.title().op != nullptr, c.opening);
    if (c.requested) {
      EXPECT_TRUE(t.m().switching());
      EXPECT_EQ(t.m().switcher().targetKind(), c.requested);
    } else {
      EXPECT_FALSE(t.m().switching());
      EXPECT_TRUE(t.title().op->visible);
      EXPECT_FALSE(t.title().op->skip_btn->visible);  // the first viewing cannot be skipped
      EXPECT_EQ(t.m().sound().mainSoundFlg, 1);
    }
    EXPECT_EQ(t.m().state().save().getInt("interAdCnt"), 3);
    EXPECT_EQ(playsOf(t.h, "ClickSound"), 0);  // the title plays no click
  }
}

// The prompt under the title asks for what the device's pointer does: a
// click where it is a mouse, a touch on every phone and tablet.
TEST(TitleScene, PromptSaysClickOnADesktopAndTouchOnPhones) {
  const std::pair<const char*, const char*> cases[] = {
      {"desktop", "画面をクリックしてください"},
      {"android-tall", "画面をタッチしてください"},
      {"ios-tall", "画面をタッチしてください"},
      {"tablet", "画面をタッチしてください"},
  };
  for (const auto& [device, prompt] : cases) {
    SCOPED_TRACE(device);
    Harness h(device);
    h.start();
    h.settle();
    const auto* press =
        dynamic_cast<platform::Container*>(h.main().titleScene()->find("layout.press_txt"));
    ASSERT_NE(press, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < press->numChildren(); ++i) {
      const auto* t = dynamic_cast<const platform::TextField*>(press->childAt(i));
      if (t && t->visible) shown.push_back(t->text());
    }
    EXPECT_EQ(shown, std::vector<std::string>{prompt});
  }
}

TEST(TitleScene, PressesWhileTheOpeningRunsMakeNoSecondOpening) {
  OnTitle t;
  pressScreen(t.h);
  OP* first = t.title().op;
  ASSERT_NE(first, nullptr);
  // Presses while it plays and while it waits.
  for (int i = 0; i < 6; ++i) {
    t.h.tick(7);
    pressScreen(t.h);
  }
  ASSERT_TRUE(tickToStop(t.h, *first));
  pressScreen(t.h);
  EXPECT_EQ(t.title().op, first);
  int openings = 0;
  for (int i = 0; i < t.title().numChildren(); ++i) {
    if (dynamic_cast<OP*>(t.title().childAt(i))) ++openings;
  }
  EXPECT_EQ(openings, 1);
}

TEST(OpeningSequence, WaitsAtEveryStopWithTheSpeechSoundAndEndsOnTheCastle) {
  OnTitle t;
  t.m().state().save().set("interAdCnt", 2);
  pressScreen(t.h);
  OP& op = *t.title().op;
  platform::Clip& in = *op._in;
  const auto& stops = OP::tapStops();
  ASSERT_EQ(stops.size(), 28u);
  // The first stretch: mc1 and mc2 hidden on frame 1, shown from frame 20.
  EXPECT_FALSE(in.child("mc1")->visible);
  EXPECT_FALSE(in.child("mc2")->visible);
  t.h.tickUntil([&] { return in.currentFrame() >= 20; });
  EXPECT_TRUE(in.child("mc1")->visible);
  EXPECT_TRUE(in.child("mc2")->visible);

  std::vector<int> waitedAt;
  for (size_t i = 0; i < stops.size(); ++i) {
    const int stop = stops[i];
    SCOPED_TRACE("stop " + std::to_string(stop));
    if (!op.waiting()) {
      // A press on a playing stretch changes nothing.
      const int before = in.currentFrame();
      pressScreen(t.h);
      EXPECT_EQ(in.currentFrame(), before);
      EXPECT_TRUE(in.isPlaying());
      ASSERT_TRUE(tickToStop(t.h, op));
    }
    waitedAt.push_back(in.currentFrame());
    // One speech sound for every stop reached so far.
    EXPECT_EQ(playsOf(t.h, "HanasuSound"), int(i) + 1);
    // It stays there, stopped, until pressed.
    t.h.tick(30);
    EXPECT_EQ(in.currentFrame(), stop);
    EXPECT_FALSE(in.isPlaying());
    EXPECT_EQ(playsOf(t.h, "HanasuSound"), int(i) + 1);
    pressScreen(t.h);
    EXPECT_EQ(in.currentFrame(), stop + 1);
    const bool nextIsStop = i + 1 < stops.size() && stops[i + 1] == stop + 1;
    EXPECT_EQ(op.waiting(), nextIsStop);
  }
  EXPECT_EQ(waitedAt, stops);
  EXPECT_EQ(t.m().state().save().getInt("op"), 0);

  // The last frame finishes it: op 1 written at once, then the castle.
  ASSERT_TRUE(t.h.tickUntil([&] { return t.m().switching(); }, OP::kLastFrame));
  EXPECT_EQ(in.currentFrame(), OP::kLastFrame);
  EXPECT_EQ(t.m().switcher().targetKind(), Scene::kGame);
  EXPECT_EQ(platform::Store("zemo", t.h.dataDir()).getInt("op"), 1);
  EXPECT_EQ(t.m().state().save().getInt("interAdCnt"), 2);
  EXPECT_EQ(playsOf(t.h, "HanasuSound"), 28);
  t.h.settle();
  EXPECT_NE(t.m().gameScene(), nullptr);
  EXPECT_EQ(t.m().titleScene(), nullptr);
}

TEST(OpeningSequence, ReplayOnTheCastleOffersSkipAndSkippingOnlyHidesIt) {
  OnCastle c;
  ASSERT_NE(c.m().gameScene(), nullptr);
  OP* op = c.castle().addChild(std::make_unique<OP>(c.m()));
  op->_start();
  EXPECT_TRUE(op->visible);
  EXPECT_TRUE(op->skip_btn->visible);
  EXPECT_EQ(c.m().sound().mainSoundFlg, 1);
  c.h.tick(70);
  ASSERT_TRUE(op->waiting());
  const int clicks = playsOf(c.h, "ClickSound");
  ASSERT_TRUE(c.h.press("skip_btn"));
  EXPECT_EQ(playsOf(c.h, "ClickSound"), clicks + 1);
  EXPECT_FALSE(op->visible);
  EXPECT_EQ(op->x, platform::kParkX);
  EXPECT_FALSE(op->_in->isPlaying());
  EXPECT_FALSE(c.m().switching());
  EXPECT_EQ(c.m().gameScene(), &c.castle());
  EXPECT_EQ(c.m().sound().mainSoundFlg, 1);

  // Played again, it starts over from frame 1 and, played to its end, also
  // just hides.
  op->_start();
  EXPECT_EQ(op->_in->currentFrame(), 1);
  EXPECT_FALSE(op->_in->child("mc1")->visible);
  for (size_t i = 0; i < OP::tapStops().size(); ++i) {
    ASSERT_TRUE(tickToStop(c.h, *op));
    pressScreen(c.h);
  }
  ASSERT_TRUE(c.h.tickUntil([&] { return !op->visible; }, OP::kLastFrame));
  EXPECT_EQ(op->_in->currentFrame(), OP::kLastFrame);
  EXPECT_FALSE(c.m().switching());
  EXPECT_EQ(c.m().state().save().getInt("op"), 1);
}

namespace {

// The castle screen after the last level's clear: its all-clear popup is up,
// and its OK button starts the ending.
struct EndingOn : OnCastle {
  ED* ed = nullptr;
  explicit EndingOn(int edSeen) : OnCastle(allClearSave(edSeen)) {
    EXPECT_TRUE(h.tap("clearPop.ok_btn"));
    ed = castle().ed;
  }
  static nlohmann::json allClearSave(int edSeen) {
    nlohmann::json save = playedSave(0);
    save["clearPopDisp"] = 2;
    save["allClear"] = 1;
    save["now_stage"] = 10;
    save["ed"] = edSeen;
    return save;
  }
};

}  // namespace

TEST(EndingSequence, StopsSoundsAndEndButtonOnTheirFrames) {
  EndingOn e(0);
  ASSERT_NE(e.ed, nullptr);
  ED& ed = *e.ed;
  platform::Clip& in = *ed._in;
  EXPECT_FALSE(ed.skip_btn->visible);
  EXPECT_FALSE(ed.end_btn->visible);
  EXPECT_EQ(e.m().sound().mainSoundFlg, 1);

  // The story's own sounds, logged with the frame they came on.
  const std::vector<std::string> names = {"E2", "E3", "E4", "HanasuSound"};
  std::map<std::string, int> heard;
  std::vector<std::pair<int, std::string>> log;
  const auto listen = [&] {
    for (const auto& n : names) {
      const auto plays = e.h.sound().playsOf(n);
      for (size_t i = heard[n]; i < plays.size(); ++i) {
        log.push_back({in.currentFrame(), n});
        EXPECT_EQ(plays[i].plays, 1) << n;
        EXPECT_DOUBLE_EQ(plays[i].volume, 1.0) << n;
      }
      heard[n] = int(plays.size());
    }
  };
  std::vector<int> waitedAt;
  bool pressedAway = false;
  while (!ed.end_btn->visible && in.currentFrame() < ED::kLastFrame) {
    e.h.tick();
    listen();
    if (ed.waiting()) {
      waitedAt.push_back(in.currentFrame());
      e.h.tick(5);
      EXPECT_EQ(in.currentFrame(), waitedAt.back());
      pressScreen(e.h);
      listen();
    } else if (in.currentFrame() == 400 && !pressedAway) {
      // Away from a stop, before the end, a press does nothing.
      pressedAway = true;
      pressScreen(e.h);
      EXPECT_EQ(in.currentFrame(), 400);
      EXPECT_TRUE(in.isPlaying());
      EXPECT_EQ(e.castle().ed, &ed);
    }
  }
  EXPECT_EQ(waitedAt, ED::tapStops());
  std::vector<std::pair<int, std::string>> expected;
  for (int f : ED::tapStops()) expected.push_back({f, "HanasuSound"});
  expected.insert(expected.end(),
                  {{47, "E4"}, {95, "E3"}, {129, "E2"}, {144, "E2"}, {349, "HanasuSound"}});
  std::sort(expected.begin(), expected.end());
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, expected);

  // Frame 838: stopped, the end button up; the next press closes it.
  ASSERT_TRUE(e.h.tickUntil([&] { return ed.end_btn->visible; }, 5));
  EXPECT_EQ(in.currentFrame(), ED::kLastFrame);
  e.h.tick(10);
  EXPECT_EQ(in.currentFrame(), ED::kLastFrame);
  EXPECT_FALSE(in.isPlaying());
  EXPECT_EQ(e.castle().ed, &ed);
  pressScreen(e.h);
  EXPECT_EQ(e.castle().ed, nullptr);
  for (int i = 0; i < e.castle().numChildren(); ++i) {
    EXPECT_EQ(dynamic_cast<ED*>(e.castle().childAt(i)), nullptr);
  }
  EXPECT_EQ(e.m().state().save().getInt("clearPopDisp"), 0);
  e.h.tick();  // written at the end of the tick
  platform::Store onDisk("zemo", e.h.dataDir());
  EXPECT_EQ(onDisk.getInt("ed"), 1);
  EXPECT_EQ(onDisk.getInt("clearPopDisp"), 0);  // flushed with ed
  EXPECT_EQ(e.m().sound().mainSoundFlg, 1);
  e.h.tick(5);
}

TEST(EndingSequence, SeenBeforeItOffersSkipAndClearsThePopupWithoutAFlush) {
  EndingOn e(1);
  ASSERT_NE(e.ed, nullptr);
  EXPECT_TRUE(e.ed->skip_btn->visible);
  e.h.tick(40);
  const int clicks = playsOf(e.h, "ClickSound");
  ASSERT_TRUE(e.h.press("skip_btn"));
  EXPECT_EQ(playsOf(e.h, "ClickSound"), clicks + 1);
  EXPECT_EQ(e.castle().ed, nullptr);
  EXPECT_EQ(e.m().state().save().getInt("clearPopDisp"), 0);
  EXPECT_EQ(e.m().state().save().getInt("ed"), 1);
  // Written with the next flush of the save store, not at once.
  EXPECT_EQ(platform::Store("zemo", e.h.dataDir()).getInt("clearPopDisp"), 2);
  e.m().state().save().flush();
  EXPECT_EQ(platform::Store("zemo", e.h.dataDir()).getInt("clearPopDisp"), 0);
  e.h.tick(5);
}

namespace {

// Plays a story timeline frame by frame and checks each page where the
// timeline waits: "<prefix>N" is the page of the N-th stop. A page must be
// fully shown on its stop, in large type that fits the message box, with
// its box, exactly one speaker's name and no other page over it.
void checkPages(const std::string& symbol, const std::vector<int>& stops, const std::string& box) {
  Harness h;  // installs the font the fields are measured with
  auto clip = Harness::library().create(symbol);
  ASSERT_NE(clip, nullptr);
  std::map<int, int> pageOfStop;
  for (size_t i = 0; i < stops.size(); ++i) pageOfStop[stops[i]] = int(i) + 1;
  std::vector<platform::TextField*> pages;
  for (size_t i = 1; i <= stops.size(); ++i) {
    auto* page = dynamic_cast<platform::TextField*>(clip->child("page" + std::to_string(i)));
    ASSERT_NE(page, nullptr) << symbol << " page" << i;
    pages.push_back(page);
  }
  EXPECT_EQ(clip->child("page" + std::to_string(stops.size() + 1)), nullptr);
  for (int f = 1; f <= clip->totalFrames(); ++f) {
    clip->gotoAndStop(f);
    int shown = 0;
    for (auto* p : pages) shown += p->visible ? 1 : 0;
    EXPECT_LE(shown, 1) << symbol << " frame " << f;
    auto it = pageOfStop.find(f);
    if (it == pageOfStop.end()) continue;
    SCOPED_TRACE(symbol + " stop " + std::to_string(f) + " page" + std::to_string(it->second));
    const platform::TextField& page = *pages[it->second - 1];
    EXPECT_TRUE(page.visible);
    EXPECT_DOUBLE_EQ(page.alpha, 1.0);
    EXPECT_FALSE(page.text().empty());
    EXPECT_GE(page.fontSize, 28);
    EXPECT_LE(page.textWidth(), page.width);
    EXPECT_LE(page.textHeight(), 170);
    const auto* window = clip->child(box);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    EXPECT_DOUBLE_EQ(window->alpha, 1.0);
    int speakers = 0;
    for (int i = 0; i < clip->numChildren(); ++i) {
      const auto* c = clip->childAt(i);
      if (c->name.rfind("who_", 0) != 0 || !c->visible) continue;
      ++speakers;
      const auto* name = dynamic_cast<const platform::TextField*>(c);
      ASSERT_NE(name, nullptr);
      EXPECT_FALSE(name->text().empty());
      EXPECT_DOUBLE_EQ(name->alpha, 1.0);
    }
    EXPECT_EQ(speakers, 1);
  }
}

}  // namespace

TEST(OpeningPages, EveryStopShowsItsPage) {
  checkPages("OP_IN", OP::tapStops(), "mc2");
}

TEST(EndingPages, EveryStopShowsItsPage) {
  checkPages("ED_IN", ED::tapStops(), "box");
}
