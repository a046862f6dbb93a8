#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "castle/GameScene.h"
#include "harness/Harness.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"

namespace {

struct Box {
  std::string name;
  platform::Rect r;
};

// Where a field's text is drawn, in stage coordinates: its lines' width and
// height as the game's font measures them, placed by the field's alignment
// exactly as the renderer places them.
platform::Rect drawnText(const platform::TextField& t) {
  const double w = t.textWidth();
  double x = 0;
  if (t.align == platform::TextField::Align::Center) x = (t.width - w) / 2;
  if (t.align == platform::TextField::Align::Right) x = t.width - w;
  if (w > t.width && t.align != platform::TextField::Align::Left) x = std::max(0.0, x);
  return t.stageTransform().apply(platform::Rect{x, 0, w, t.textHeight()});
}

// Every drawn text and every icon of the header, except its background bar.
void collect(platform::DisplayObject& el, const std::string& path, std::vector<Box>& out) {
  if (!el.visible) return;
  if (auto* t = dynamic_cast<platform::TextField*>(&el)) {
    if (!t->text().empty()) out.push_back({path, drawnText(*t)});
    return;
  }
  if (auto* p = dynamic_cast<platform::Picture*>(&el)) {
    if (el.name != "bar") out.push_back({path, p->stageBounds()});
    return;
  }
  if (el.name == "speed_btn") {
    // One control: its plate, icon and label go together.
    out.push_back({path, el.stageBounds()});
    return;
  }
  if (!el.isContainer()) return;
  auto& c = static_cast<platform::Container&>(el);
  for (int i = 0; i < c.numChildren(); ++i) {
    auto* child = c.childAt(i);
    collect(*child, path + "." + child->name, out);
  }
}

bool apart(const platform::Rect& a, const platform::Rect& b, double gap) {
  return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
         b.y + b.height + gap <= a.y;
}

std::string show(const Box& b) {
  return b.name + " [" + std::to_string(int(b.r.x)) + "," + std::to_string(int(b.r.y)) + " " +
         std::to_string(int(b.r.width)) + "x" + std::to_string(int(b.r.height)) + "]";
}

}  // namespace

// The header at the largest values the save data can hold: every counter at
// its cap, day 9999, and rank 10 shown beside each castle name in turn (the
// longest one included). No drawn text may touch another text or an icon,
// and nothing may leave the bar.
TEST(CastleHeaderLayout, LargestValuesLeaveEveryTextAndIconApart) {
  for (const char* device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    Harness h(device);
    h.seedStore("zemo", CastleFixture::playedSave({{"point", 999999},
                                                   {"ishi1", 999999},
                                                   {"ishi2", 999999},
                                                   {"ishi3", 999999},
                                                   {"item1", 99},
                                                   {"item2", 99},
                                                   {"day", 9999 + 4},
                                                   {"shiroRank", 10},
                                                   {"review", 9}}));
    h.start();
    h.settle();
    h.main().toGame(false);
    h.settle();
    GameScene& gs = *h.main().gameScene();
    auto* header = gs.header;
    auto* label = header->childAs<platform::Clip>("shiro_name");
    ASSERT_NE(label, nullptr);
    const auto* bar = header->child("bar");
    ASSERT_NE(bar, nullptr);
    const platform::Rect barBox = bar->stageBounds();

    for (int rank = 1; rank <= Limits::maxShiroRank; ++rank) {
      SCOPED_TRACE("castle name " + std::to_string(rank));
      label->gotoAndStop(rank);
      std::vector<Box> boxes;
      collect(*header, "header", boxes);
      ASSERT_EQ(boxes.size(), 18u) << "texts and icons of the header";
      for (const auto& b : boxes) {
        EXPECT_GE(b.r.x, barBox.x + 4) << show(b);
        EXPECT_LE(b.r.x + b.r.width, barBox.x + barBox.width - 4) << show(b);
        EXPECT_GE(b.r.y, barBox.y) << show(b);
        EXPECT_LE(b.r.y + b.r.height, barBox.y + barBox.height) << show(b);
      }
      for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          EXPECT_TRUE(apart(boxes[i].r, boxes[j].r, 2))
              << show(boxes[i]) << " touches " << show(boxes[j]);
        }
      }
    }
    // What was measured is what the header shows at these values.
    EXPECT_EQ(static_cast<platform::TextField*>(header->find("day_txt"))->text(), "９９９９日目");
    EXPECT_EQ(static_cast<platform::TextField*>(header->find("point_txt"))->text(), "999999 G");
    EXPECT_EQ(static_cast<platform::TextField*>(header->find("ishi3_txt"))->text(), "999999 コ");
    EXPECT_EQ(static_cast<platform::TextField*>(header->find("rank_txt"))->text(), "10");
  }
}
