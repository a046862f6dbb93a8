/*
 * Checks a renderer that redraws only what changed against one that redraws everything: both draw
 * the same stage after each change, and their surfaces must match byte for byte. Each test builds
 * a scene and draws it once into both frames, so the tracking one has an earlier frame to start
 * from, then works through a table of changes. The changes add up on one stage, so an entry starts
 * from what the earlier ones left and the order of the table matters. Pixel counts then show that
 * small changes and whole-pixel scrolls stay cheap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

namespace {

// A renderer drawing into its own surface, at the scale and offset a window
// would use.
struct Frame {
  static constexpr int kW = 576, kH = 880;
  static constexpr double kScale = 0.9, kOffY = 8;
  // Members are initialised in the order declared, and each needs the one before it: the renderer
  // draws into the surface, and the drawer wraps the renderer. Keep the order when adding fields.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlRenderer> drawer =
      std::make_unique<SdlRenderer>(renderer, SdlSystem::get(true).text());

  explicit Frame(bool trackChanges) {
    drawer->setSoftwareTarget(surface);
    drawer->setTrackChanges(trackChanges);
  }
  ~Frame() {
    // The drawer has to go first by hand: members are destroyed only after this body has run, so
    // it would otherwise outlive the renderer and surface it was given.
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The pixels drawn: 0 when nothing changed.
  long long draw(Stage& stage) {
    long long drawn = 0;
    // Sums the areas of the rectangles the drawer reports, in surface pixels rather than stage
    // units, as the tests compare the sum with kW x kH.
    for (const PixelRect& r : drawer->draw(stage, kScale, 0, kOffY)) drawn += r.area();
    SDL_RenderPresent(renderer);
    return drawn;
  }
  std::vector<std::uint8_t> pixels() const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
    // Pitch times height takes in whole rows with any padding. Both frames have the same size and
    // format, so their copies can be compared directly.
    return {p, p + surface->pitch * surface->h};
  }
};

std::shared_ptr<Image> pattern(const std::string& name, int w, int h, int seed) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
  for (int i = 0; i < w * h; ++i) {
    px[i * 4] = std::uint8_t(i * 7 + seed * 40);
    px[i * 4 + 1] = std::uint8_t(255 - i * 5);
    px[i * 4 + 2] = std::uint8_t(i * 13 + seed);
    // Every ninth pixel is fully clear, other multiples of four are half see-through and the rest
    // opaque: pixel 4 gets 128, pixel 36 gets 0. Stale pixels left beneath a picture would
    // therefore show through it.
    px[i * 4 + 3] = i % 9 == 0 ? 0 : (i % 4 == 0 ? 128 : 255);
  }
  return std::make_shared<Image>(name, w, h, px);
}

}  // namespace

// Every kind of change the tree can make, one per frame: the frame drawn from
// its changes is the frame drawn whole, byte for byte, at a scale where every
// picture is scaled; a frame without changes draws nothing, and a small change
// draws a small part.
TEST(RedrawChanges, EachChangeRedrawnGivesTheWholeFrame) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  stage.addChild(std::make_unique<Shape>(Rect{0, 0, 640, 960}, 0x203040));
  auto* row = stage.addChild(std::make_unique<Container>());
  row->y = 100;
  auto* masked = stage.addChild(std::make_unique<Container>());
  // The edges fall between pixels once scaled: 100.5 x 0.9 = 90.45 across, and 400.25 x 0.9 + 8 =
  // 368.225 down.
  masked->mask = Rect{100.5, 400.25, 300, 150};
  std::vector<Picture*> pics;
  for (int i = 0; i < 6; ++i) {
    Container* into = i < 3 ? row : masked;
    auto* p =
        into->addChild(std::make_unique<Picture>(pattern("p" + std::to_string(i), 23, 17, i)));
    p->x = 40 + i * 90.5;
    p->y = i < 3 ? 20 : 380 + i * 20;
    // Scales run from 1 to 4.5; times the frame's 0.9 that is 0.9 to 4.05 with no picture landing
    // on exactly 1.
    p->scaleX = p->scaleY = 1 + i * 0.7;
    pics.push_back(p);
  }
  auto* label = stage.addChild(std::make_unique<TextField>());
  label->setText("勇者 120 G");
  label->x = 30;
  label->y = 700;
  label->color = 0xffffff;
  auto* box = stage.addChild(std::make_unique<Shape>(Rect{300, 650, 120, 60}, 0xff8800, 0.6));
  box->cornerRadius = 12;

  struct Change {
    const char* what;
    std::function<void()> apply;
    bool small;  // redraws well under a tenth of the frame
  };
  // Owns the picture between "taken away" and "put back", which must stay in that order. It
  // returns under row, not under masked where it was taken from.
  std::unique_ptr<DisplayObject> parked;
  const std::vector<Change> changes = {
      {"nothing", [] {}, true},
      {"a move by a fraction", [&] { pics[0]->x += 3.4; }, true},
      {"a new size", [&] { pics[1]->scaleY = 2.9; }, true},
      {"a fade", [&] { pics[2]->alpha = 0.4; }, true},
      {"a tint and a glow",
       [&] {
         pics[0]->colorTransform.redMultiplier = 0.5;
         pics[1]->colorTransform.greenOffset = 90;
       },
       true},
      {"a mirror", [&] { pics[2]->scaleX = -pics[2]->scaleX; }, true},
      {"hidden", [&] { pics[1]->visible = false; }, true},
      {"shown again", [&] { pics[1]->visible = true; }, true},
      {"a picture swapped", [&] { pics[0]->setImage(pattern("swap", 19, 21, 9)); }, true},
      {"new text", [&] { label->setText("勇者 9999 G"); }, true},
      {"a new text colour", [&] { label->color = 0xffee00; }, true},
      {"a shape recoloured", [&] { box->color = 0x00aaff; }, true},
      {"the mask moved",
       [&] {
         masked->mask = Rect{80, 380, 260, 200};
       },
       false},
      {"a parent moved", [&] { row->x = 12.5; }, false},
      {"a parent faded", [&] { row->alpha = 0.7; }, false},
      {"reordered", [&] { row->setChildIndex(pics[2], 0); }, true},
      {"moved to another parent", [&] { masked->addChild(static_cast<DisplayObject*>(pics[0])); },
       false},
      {"taken away", [&] { parked = pics[4]->removeFromParent(); }, true},
      {"put back", [&] { row->addChild(std::move(parked)); }, false},
      {"a child added",
       [&] {
         auto* p = row->addChild(std::make_unique<Picture>(pattern("late", 11, 9, 3)));
         p->x = 200;
         p->y = 60;
       },
       true},
      {"a child destroyed", [&] { row->removeChildAt(row->numChildren() - 1); }, true},
      {"a whole branch hidden", [&] { masked->visible = false; }, false},
      {"nothing again", [] {}, true},
  };
  Frame changed(true), whole(false);
  // Without this first draw into both frames, the opening "nothing" case would have the whole
  // scene to draw instead of no pixels.
  changed.draw(stage);
  whole.draw(stage);
  const long long frameArea = static_cast<long long>(Frame::kW) * Frame::kH;
  for (const Change& c : changes) {
    c.apply();
    const long long drawn = changed.draw(stage);
    whole.draw(stage);
    ASSERT_EQ(changed.pixels(), whole.pixels()) << c.what;
    if (c.small) {
      // The frame is 576 x 880 = 506880 pixels, so a small change must stay below 50688.
      EXPECT_LT(drawn * 10, frameArea) << c.what;
    }
    // Matches by prefix, so that "nothing again" at the end of the table is held to zero as well
    // as "nothing".
    if (std::string(c.what).rfind("nothing", 0) == 0) {
      EXPECT_EQ(drawn, 0) << c.what;
    }
  }
}

// A masked list scrolled, with what lies beneath it (a picture showing
// through the gaps between rows) and above it (a see-through box, a label
// across the window's edge): each frame drawn from its changes, with the
// list's pixels moved where it moved by whole pixels, is the frame drawn
// whole, and a scroll by whole pixels moves the window's pixels and redraws
// little.
TEST(RedrawChanges, ScrolledListGivesTheWholeFrame) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  stage.addChild(std::make_unique<Shape>(Rect{0, 0, 640, 960}, 0x102030));
  auto* backdrop = stage.addChild(std::make_unique<Picture>(pattern("back", 31, 29, 5)));
  backdrop->x = 60;
  backdrop->y = 160;
  backdrop->scaleX = backdrop->scaleY = 7;
  auto* window = stage.addChild(std::make_unique<Container>());
  window->mask = Rect{40, 140, 400, 300};
  auto* list = window->addChild(std::make_unique<Container>());
  std::vector<Picture*> pics;
  for (int k = 0; k < 7; ++k) {
    // Rows at differing fractions of a pixel, with gaps between them.
    const double top = 120 + k * 60.37;
    // Rows are 48 high and start every 60.37, which leaves gaps of 12.37. They run from 120 to
    // about 530 while the mask shows 140 to 440, so a scroll either way brings hidden parts into
    // view. The red part grows with each row, so a row left in the wrong place differs in colour.
    list->addChild(std::make_unique<Shape>(Rect{40, top, 400, 48}, 0x305070 + k * 0x0a0000));
    auto* p =
        list->addChild(std::make_unique<Picture>(pattern("row" + std::to_string(k), 23, 17, k)));
    p->x = 60 + k * 41.3;
    p->y = top + 4;
    // Odd rows come out at 1 / 0.9 x 0.9 = 1, the picture's own size, and even rows at 1.8, so
    // both unscaled and scaled pictures get scrolled.
    p->scaleX = p->scaleY = k % 2 == 0 ? 2 : 1 / 0.9;
    pics.push_back(p);
  }
  auto* pill = list->addChild(std::make_unique<Shape>(Rect{250, 260, 120, 30}, 0xeeaa00, 0.7));
  pill->cornerRadius = 9;
  auto* text = list->addChild(std::make_unique<TextField>());
  text->setText("地下 3 階");
  text->x = 280;
  text->y = 190.6;
  text->color = 0xffffff;
  auto* veil = stage.addChild(std::make_unique<Shape>(Rect{300, 200, 120, 40}, 0x000000, 0.5));
  auto* tag = stage.addChild(std::make_unique<TextField>());
  tag->setText("勇者");
  tag->x = 20;
  tag->y = 420;
  tag->color = 0xffee00;

  struct Case {
    const char* what;
    std::function<void()> apply;
    bool shifts;  // moves the window's pixels and redraws under a tenth
  };
  // At scale 0.9 a step of 10 units is 9 whole pixels and 30 is 27, whereas 3.3 is 2.97 and 0.4 is
  // 0.36. The step of 400 is 360 pixels, more than the window's height of 300 x 0.9 = 270, so none
  // of the pixels shown before could be reused.
  const std::vector<Case> cases = {
      {"a scroll up by whole pixels", [&] { list->y -= 10; }, true},
      {"a scroll down", [&] { list->y += 30; }, true},
      {"a scroll with a child moving in it", [&] { list->y -= 10, pics[2]->x += 7; }, true},
      {"a scroll under a moved overlay", [&] { list->y += 10, veil->x += 15; }, true},
      {"a scroll with a row hidden", [&] { list->y -= 20, pics[3]->visible = false; }, true},
      {"a sideways scroll", [&] { list->x += 10; }, true},
      {"a scroll by a fraction of a pixel", [&] { list->y += 3.3; }, false},
      {"a scroll by less than a pixel", [&] { list->y -= 0.4; }, false},
      {"a scroll with the text changed", [&] { list->y -= 10, text->setText("地下 4 階"); }, false},
      {"a scroll while the mask moves", [&] { list->y += 10, window->mask->y += 5; }, false},
      {"a scroll far beyond the window", [&] { list->y -= 400; }, false},
      {"nothing", [] {}, false},
  };
  Frame changed(true), whole(false);
  changed.draw(stage);
  whole.draw(stage);
  const long long frameArea = static_cast<long long>(Frame::kW) * Frame::kH;
  for (const Case& c : cases) {
    c.apply();
    const long long drawn = changed.draw(stage);
    whole.draw(stage);
    ASSERT_EQ(changed.pixels(), whole.pixels()) << c.what;
    if (c.shifts) {
      // Read after the draw it belongs to and before the next case draws again.
      const long long moved = changed.drawer->shifted().area();
      // Asks for more than a fiftieth of the frame, over 10137 pixels, so a token shift does not
      // pass.
      EXPECT_GT(moved * 5, frameArea / 10) << c.what;
      // The moved area is taken off the total because shifted pixels count as drawn; what remains
      // is the real redrawing.
      EXPECT_LT((drawn - moved) * 10, frameArea) << c.what;
    }
    if (std::string(c.what) == "nothing") {
      EXPECT_EQ(drawn, 0);
    }
  }
}
