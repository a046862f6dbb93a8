#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PngBytes.h"
#include "platform/TempDir.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/library/AssetError.h"
#include "platform/library/Library.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlText.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// 60 x 40: red left half, blue right half, so mirroring shows.
void writeArrow(const fs::path& file) {
  std::vector<std::uint8_t> px(60 * 40 * 4);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      auto* p = &px[(y * 60 + x) * 4];
      p[0] = x < 30 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 30 ? 0 : 255;
      p[3] = 255;
    }
  }
  ASSERT_TRUE(Image("arrow", 60, 40, px).savePng(file));
}

int channel(std::uint32_t rgb, int shift) {
  return int((rgb >> shift) & 0xff);
}

// On white: the arrow plain, mirrored, faded, tinted by a red offset,
// darkened by negative offsets, brightened past 1 by a multiplier, and a
// Japanese line.
void addRenderFixture(Library& lib, Stage& stage, const fs::path& art) {
  fs::create_directories(art);
  writeArrow(art / "arrow.png");
  lib.setArtDir(art);
  lib.loadFile(fs::path(ZEMO_TEST_FIXTURES) / "library" / "render.json");
  lib.validate();
  Clip* scene = stage.addChild(lib.create("RenderFixture"));
  scene->child("tinted")->colorTransform.redOffset = 255;
  scene->child("darkened")->colorTransform.redOffset = -100;
  scene->child("darkened")->colorTransform.blueOffset = -100;
  scene->child("doubled")->colorTransform.redMultiplier = 2;
  scene->child("doubled")->colorTransform.greenOffset = 60;
}

}  // namespace

TEST(HeadlessRender, PicturesMirroredFadedTintedAndJapaneseTextLandOnKnownPixels) {
  const fs::path art = fs::temp_directory_path() / ("zemo-render-" + std::to_string(::getpid()));
  Library lib;
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  addRenderFixture(lib, stage, art);
  auto backend = Backend::headless(stage.device());
  backend->present(stage);
  backend->writePng(fs::path(ZEMO_BUILD_DIR) / "render-fixture.png");

  EXPECT_EQ(backend->pixelAt(45, 60), 0xff0000u);   // plain, left half
  EXPECT_EQ(backend->pixelAt(95, 60), 0x0000ffu);   // plain, right half
  EXPECT_EQ(backend->pixelAt(285, 60), 0x0000ffu);  // mirrored: the right half is now on the left
  EXPECT_EQ(backend->pixelAt(335, 60), 0xff0000u);
  EXPECT_EQ(backend->pixelAt(500, 60), 0xffffffu);  // background
  const std::uint32_t faded = backend->pixelAt(405, 60);
  EXPECT_EQ(channel(faded, 16), 255);
  EXPECT_NEAR(channel(faded, 8), 128, 2);
  EXPECT_NEAR(channel(faded, 0), 128, 2);
  EXPECT_EQ(backend->pixelAt(45, 220), 0xff0000u);   // red offset on red
  EXPECT_EQ(backend->pixelAt(95, 220), 0xff00ffu);   // red offset on blue
  EXPECT_EQ(backend->pixelAt(245, 220), 0x9b0000u);  // red less 100
  EXPECT_EQ(backend->pixelAt(295, 220), 0x00009bu);  // blue less 100
  EXPECT_EQ(backend->pixelAt(445, 220), 0xff3c00u);  // red doubled (clamped), green offset 60
  EXPECT_EQ(backend->pixelAt(495, 220), 0x003cffu);

  // The Japanese line leaves dark ink in its box and nothing beside it.
  int ink = 0;
  for (int y = 400; y < 450; ++y) {
    for (int x = 20; x < 420; ++x) {
      if (channel(backend->pixelAt(x, y), 16) < 80) ++ink;
    }
  }
  EXPECT_GT(ink, 1500);
  EXPECT_EQ(backend->pixelAt(600, 430), 0xffffffu);
  fs::remove_all(art);
}

TEST(HeadlessRender, SameTreeGivesTheSamePixelsAndNoNewTexturesWhenUnchanged) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  auto* tf = stage.addChild(std::make_unique<TextField>());
  tf->setText("ゼモ 123");
  tf->fontSize = 30;
  auto a = Backend::headless(stage.device());
  auto b = Backend::headless(stage.device());
  a->present(stage);
  b->present(stage);
  const auto made = a->texturesCreated();
  EXPECT_GT(made, 0u);
  a->present(stage);
  EXPECT_EQ(a->texturesCreated(), made);
  tf->setText("ゼモ 124");
  a->present(stage);
  EXPECT_EQ(a->texturesCreated(), made + 1);
  b->present(stage);
  for (int y = 0; y < 40; y += 3) {
    for (int x = 0; x < 200; x += 3) ASSERT_EQ(a->pixelAt(x, y), b->pixelAt(x, y));
  }
}

// Scaled pictures are copied from a cached scaled texture once their size has
// held for two frames; those frames must show exactly what scaling each frame
// showed, and a copy that is clipped or changes size must not come from a
// stale texture.
TEST(HeadlessRender, ScaledPicturesKeepTheirPixelsFromFrameToFrame) {
  // 7 x 5 with a different colour in every pixel and a transparent diagonal,
  // so a pixel sampled from the wrong place shows.
  std::vector<std::uint8_t> px(7 * 5 * 4);
  for (int i = 0; i < 35; ++i) {
    px[i * 4] = std::uint8_t(i * 7);
    px[i * 4 + 1] = std::uint8_t(255 - i * 5);
    px[i * 4 + 2] = std::uint8_t(i * 13);
    px[i * 4 + 3] = i % 8 == 0 ? 0 : 255;
  }
  const auto image = std::make_shared<Image>("pattern", 7, 5, px);
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  stage.addChild(std::make_unique<Shape>(Rect{0, 0, 640, 300}, 0x336699));
  struct Case {
    double x, y, sx, sy, alpha, redMultiplier;
  };
  const Case cases[] = {
      {10.3, 10.6, 9.72, 7.5, 1, 1},   // shrunk and grown by odd factors
      {120, 10, -8.6, 6.4, 1, 1},      // mirrored
      {200, 20, 12.5, 11.3, 0.5, 1},   // faded
      {320, 20, 6.1, 13.7, 1, 0.6},    // tinted
      {420.5, 0.5, 20.25, 3.3, 1, 1},  // in the clipped holder below
  };
  std::vector<Picture*> pics;
  auto* clipped = stage.addChild(std::make_unique<Container>());
  clipped->mask = Rect{400, 0, 200, 12};
  for (const Case& c : cases) {
    Container* into = &c == &cases[4] ? clipped : &stage;
    auto* p = into->addChild(std::make_unique<Picture>(image));
    p->x = c.x;
    p->y = c.y;
    p->scaleX = c.sx;
    p->scaleY = c.sy;
    p->alpha = c.alpha;
    p->colorTransform.redMultiplier = c.redMultiplier;
    pics.push_back(p);
  }
  auto pixels = [](Backend& b) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 640; ++x) out.push_back(b.pixelAt(x, y));
    return out;
  };
  auto backend = Backend::headless(stage.device());
  backend->present(stage);
  const auto first = pixels(*backend);
  for (int frame = 2; frame <= 4; ++frame) {
    backend->present(stage);
    ASSERT_EQ(pixels(*backend), first) << "frame " << frame;
  }
  const auto made = backend->texturesCreated();
  backend->present(stage);
  EXPECT_EQ(backend->texturesCreated(), made);

  // A new size and a new place: the same pixels as a renderer seeing the tree
  // for the first time.
  pics[0]->scaleY = 5.9;
  pics[2]->x = 150;
  for (int frame = 1; frame <= 3; ++frame) {
    backend->present(stage);
    auto fresh = Backend::headless(stage.device());
    fresh->present(stage);
    ASSERT_EQ(pixels(*backend), pixels(*fresh)) << "frame " << frame << " after the change";
  }
}

// The software frame takes see-through fills straight into its pixels; they
// must come out exactly as the renderer's own blending makes them, colour and
// alpha, through fractional edges, clips and stacked fills.
TEST(HeadlessRender, SeeThroughFillsMatchTheRenderersOwnBlending) {
  std::vector<std::uint8_t> px(64 * 48 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = std::uint8_t(i * 3);
    px[i + 1] = std::uint8_t(255 - i);
    px[i + 2] = std::uint8_t(i / 7);
    px[i + 3] = (i / 4) % 5 == 0 ? 0 : 255;
  }
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  auto* under =
      stage.addChild(std::make_unique<Picture>(std::make_shared<Image>("under", 64, 48, px)));
  under->scaleX = under->scaleY = 4;
  auto* masked = stage.addChild(std::make_unique<Container>());
  masked->mask = Rect{30.5, 20.25, 150, 90};
  struct Fill {
    Container* into;
    Rect rect;
    std::uint32_t rgb;
    double alpha;
  };
  for (const Fill& f : {Fill{&stage, {10.4, 12.7, 200.3, 60.6}, 0x1a1020, 0.6},
                        Fill{&stage, {-20, 40, 100, 30}, 0xffffff, 0.01},
                        Fill{&stage, {50, 50, 0.4, 0.3}, 0xff0000, 0.5},  // under a pixel
                        Fill{masked, {0, 0, 640, 200}, 0x00ff80, 0.35},
                        Fill{masked, {40, 30, 60, 60}, 0x804020, 0.99},
                        Fill{&stage, {600, 900, 100, 100}, 0x123456, 0.5}}) {
    f.into->addChild(std::make_unique<Shape>(f.rect, f.rgb, f.alpha));
  }
  // One frame drawn with the direct fills and one with the renderer's.
  auto frame = [&](bool direct) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
      SdlRenderer drawer(r, SdlSystem::get(true).text());
      if (direct) drawer.setSoftwareTarget(s);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 200);
      SDL_RenderClear(r);
      drawer.draw(stage, 1.0, 0, 0);
      SDL_RenderPresent(r);
    }
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    std::vector<std::uint8_t> out(p, p + s->pitch * s->h);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
  };
  EXPECT_EQ(frame(true), frame(false));
}

namespace {

// A library whose one symbol, "Sheet", shows ten pictures of different sizes,
// RGB and RGBA, see-through and opaque, each drawn scaled up or down, one
// mirrored, one faded; with `broken`, an eleventh whose picture data passes
// every check at load and does not decode.
struct PictureSheet {
  TempDir dir;
  Library lib;
  std::vector<std::vector<std::uint8_t>> files;

  explicit PictureSheet(bool broken) {
    fs::create_directories(dir.path() / "library");
    fs::create_directories(dir.path() / "art");
    std::string children;
    for (int i = 0; i < 10; ++i) {
      const int w = 20 + 7 * i, h = 15 + 5 * i, channels = i % 3 == 0 ? 3 : 4;
      const auto rgba = png_bytes::pattern(w, h, unsigned(i), channels == 4 && i % 2 == 0);
      files.push_back(png_bytes::encode(rgba, w, h, channels, PNG_ALL_FILTERS));
      write("pic" + std::to_string(i), files.back());
      const double scaleX = i == 3 ? -1.5 : 0.55 + i * 0.37;
      children += (i ? "," : "") + std::string(R"({ "name": "p)") + std::to_string(i) +
                  R"(", "picture": "pic)" + std::to_string(i) + R"(", "x": )" +
                  std::to_string((i % 4) * 150 + 10.3 + (i == 3 ? 120 : 0)) + R"(, "y": )" +
                  std::to_string((i / 4) * 260 + 20.6) + R"(, "scaleX": )" +
                  std::to_string(scaleX) + R"(, "scaleY": )" + std::to_string(0.8 + i * 0.29) +
                  (i == 5 ? R"(, "alpha": 0.5)" : "") + " }";
    }
    if (broken) {
      write("bad", png_bytes::withBrokenData(png_bytes::encode(png_bytes::pattern(30, 30, 1, true),
                                                               30, 30, 4, PNG_FILTER_UP)));
      children += R"(, { "name": "bad", "picture": "bad", "x": 300, "y": 700, "scaleX": 2 })";
    }
    TempDir::writeFile(dir.path() / "library" / "sheet.json",
                       R"({ "symbols": { "Sheet": { "children": [ )" + children + " ] } } }");
    lib.load(dir.path() / "library", dir.path() / "art");
  }
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    TempDir::writeFile(dir.path() / "art" / (name + ".png"),
                       std::string(bytes.begin(), bytes.end()));
  }
};

// One frame of the stage drawn at `scale` into a fresh software frame, as a
// window draws it; its bytes.
std::vector<std::uint8_t> firstFrame(Stage& stage, double scale) {
  const int w = int(Stage::kWidth * scale), h = int(Stage::kHeight * scale);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> r(SDL_CreateSoftwareRenderer(s.get()),
                                                           SDL_DestroyRenderer);
  SdlRenderer drawer(r.get(), SdlSystem::get(true).text());
  drawer.setSoftwareTarget(s.get());
  drawer.setTrackChanges(true);
  drawer.draw(stage, scale, 0, 0);
  SDL_RenderPresent(r.get());
  const auto* p = static_cast<const std::uint8_t*>(s->pixels);
  return {p, p + s->pitch * s->h};
}

}  // namespace

// A first frame hands its undecoded pictures to the workers to decode and
// scale; it must show what it shows when every picture was decoded
// beforehand, on this thread, by the file loader.
TEST(HeadlessRender, PicturesDecodedAndScaledByTheWorkersMatchPicturesDecodedBeforehand) {
  for (double scale : {1.0, 0.75}) {
    SCOPED_TRACE(scale);
    PictureSheet sheet(false);
    ManualClock clock;
    Stage ahead(clock, DeviceProfile::desktop()), before(clock, DeviceProfile::desktop());
    Clip* a = ahead.addChild(sheet.lib.create("Sheet"));
    Clip* b = before.addChild(sheet.lib.create("Sheet"));
    for (int i = 0; i < 10; ++i) {
      auto* p = static_cast<Picture*>(b->child("p" + std::to_string(i)));
      p->setImage(Image::decodePng(sheet.files[size_t(i)], "pic" + std::to_string(i)));
      ASSERT_TRUE(p->image()->decoded());
      ASSERT_FALSE(static_cast<Picture*>(a->child("p" + std::to_string(i)))->image()->decoded());
    }
    EXPECT_EQ(firstFrame(ahead, scale), firstFrame(before, scale));
    for (int i = 0; i < 10; ++i)
      EXPECT_TRUE(static_cast<Picture*>(a->child("p" + std::to_string(i)))->image()->decoded());
  }
}

// A picture that does not decode, drawn among others the workers decode,
// stops the frame naming its file and picture, each time it is drawn.
TEST(HeadlessRender, ABrokenPictureAmongSeveralStopsTheFrameNamingItself) {
  for (double scale : {1.0, 0.75}) {
    SCOPED_TRACE(scale);
    PictureSheet sheet(true);
    ManualClock clock;
    Stage stage(clock, DeviceProfile::desktop());
    stage.addChild(sheet.lib.create("Sheet"));
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        (void)firstFrame(stage, scale);
        ADD_FAILURE() << "a frame with a broken picture was drawn";
      } catch (const AssetError& e) {
        EXPECT_NE(e.file().find("bad.png"), std::string::npos) << e.file();
        EXPECT_EQ(e.entry(), "bad");
      }
    }
  }
}

// Text drawn at its own size gives the pixels of its whole box blended onto
// the frame, faded, tinted and cut by a mask alike: the fully transparent
// parts of the box may be left out, never an inked pixel.
TEST(HeadlessRender, TextAtItsOwnSizeGivesItsWholeBoxBlended) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  stage.addChild(std::make_unique<Shape>(Rect{0, 0, 640, 960}, 0x336699));
  auto* masked = stage.addChild(std::make_unique<Container>());
  masked->mask = Rect{0, 130, 90, 40};
  struct Line {
    Container* into;
    const char* text;
    double x, y, alpha, red;
  };
  const std::vector<Line> lines = {{&stage, "勇者 120 G", 13, 17, 1, 1},
                                   {&stage, "-25", 200, 60, 0.5, 1},
                                   {&stage, "地下 10F", 31, 90, 1, 0.5},
                                   {masked, "あいうえお かきくけこ", 7, 128, 0.8, 1}};
  std::vector<TextField*> fields;
  for (const Line& l : lines) {
    auto* f = l.into->addChild(std::make_unique<TextField>());
    f->setText(l.text);
    f->width = 300;
    f->x = l.x;
    f->y = l.y;
    f->alpha = l.alpha;
    f->colorTransform.redMultiplier = l.red;
    f->color = 0xffeecc;
    fields.push_back(f);
  }
  SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 640, 240, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(drawn);
  {
    SdlRenderer drawer(r, SdlSystem::get(true).text());
    drawer.setSoftwareTarget(drawn);
    drawer.draw(stage, 1.0, 0, 0);
    SDL_RenderPresent(r);
  }
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 640, 240, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(whole, nullptr, SDL_MapRGB(whole->format, 0x33, 0x66, 0x99));
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* box = SdlSystem::get(true).text().render(*fields[i], 1.0);
    ASSERT_NE(box, nullptr);
    SDL_SetSurfaceBlendMode(box, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(box, static_cast<Uint8>(std::lround(255 * lines[i].alpha)));
    SDL_SetSurfaceColorMod(box, static_cast<Uint8>(std::lround(255 * lines[i].red)), 255, 255);
    const SDL_Rect clip{0, 130, 90, 40};
    SDL_SetClipRect(whole, lines[i].into == masked ? &clip : nullptr);
    SDL_Rect at{static_cast<int>(lines[i].x), static_cast<int>(lines[i].y), box->w, box->h};
    SDL_BlitSurface(box, nullptr, whole, &at);
    SDL_FreeSurface(box);
  }
  for (int y = 0; y < drawn->h; ++y) {
    const auto* a = static_cast<const std::uint8_t*>(drawn->pixels) + y * drawn->pitch;
    const auto* b = static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch;
    ASSERT_EQ(std::memcmp(a, b, static_cast<size_t>(drawn->w) * 4), 0) << "row " << y;
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(drawn);
  SDL_FreeSurface(whole);
}

// The frame as a list another renderer can draw: every copy and fill in
// order with how it is drawn, each texture written once.
TEST(HeadlessRender, DrawListHoldsEveryCopyAndFillWithItsTexturesOnce) {
  TempDir dir;
  Library lib;
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  addRenderFixture(lib, stage, dir.path() / "art");
  auto backend = Backend::headless(stage.device());
  backend->present(stage);
  ASSERT_TRUE(backend->writeDrawList(dir.path() / "list"));

  std::vector<std::vector<std::string>> records;
  std::istringstream lines(TempDir::readFile(dir.path() / "list" / "list.txt"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    records.emplace_back(std::istream_iterator<std::string>(words),
                         std::istream_iterator<std::string>());
  }
  std::vector<std::vector<std::string>> drawn;
  std::map<std::string, int> kinds;
  for (const auto& r : records) {
    ++kinds[r.at(0)];
    if (r[0] == "copy" || r[0] == "fill") drawn.push_back(r);
    if (r[0] != "texture") continue;
    // Written as a PNG of the size it is listed with.
    const auto png = Image::loadPng(dir.path() / "list" / r.at(2), r[2]);
    EXPECT_EQ(std::to_string(png->width()) + " " + std::to_string(png->height()),
              r.at(3) + " " + r.at(4));
  }
  EXPECT_EQ(records.front(), (std::vector<std::string>{"frame", "640", "960"}));
  // The arrow once for its four plain copies, its white silhouette for the
  // red offset, the two recoloured arrows, the line.
  EXPECT_EQ(kinds,
            (std::map<std::string, int>{{"copy", 8}, {"fill", 1}, {"frame", 1}, {"texture", 5}}));
  using Words = std::vector<std::string>;
  auto head = [](const Words& r, size_t n) { return Words(r.begin(), r.begin() + n); };
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0], (Words{"fill", "0", "0", "640", "960", "0", "255", "255", "255", "255",
                             "none", "0", "0", "640", "960"}));
  // copy TEXTURE X Y W H FLIPX FLIPY R G B A BLEND FILTER, then the clip.
  EXPECT_EQ(head(drawn[1], 14), (Words{"copy", "1", "40", "40", "60", "40", "0", "0", "255", "255",
                                       "255", "255", "none", "nearest"}));
  EXPECT_EQ(head(drawn[2], 14), (Words{"copy", "1", "280", "40", "60", "40", "1", "0", "255", "255",
                                       "255", "255", "none", "nearest"}));
  EXPECT_EQ(head(drawn[3], 14), (Words{"copy", "1", "400", "40", "60", "40", "0", "0", "255", "255",
                                       "255", "128", "blend", "nearest"}));
  EXPECT_EQ(head(drawn[5], 14), (Words{"copy", "2", "40", "200", "60", "40", "0", "0", "255", "0",
                                       "0", "255", "add", "nearest"}));
  EXPECT_EQ(drawn[6][1], "3");
  EXPECT_EQ(drawn[7][1], "4");
  EXPECT_EQ(head(drawn[8], 3), (Words{"copy", "5", "20"}));
  EXPECT_EQ(drawn[8][12], "blend");
}
