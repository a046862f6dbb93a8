/*
 * Times repeated headless presents of a scene that is built once and then left alone. One present
 * runs before the timed loop, and the texture count taken after it is the baseline for the
 * reported counter, which therefore shows only textures created while timing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Picture.h"
#include "platform/display/TextField.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

// One headless 640 x 960 frame of 200 pictures (some mirrored, faded or
// tinted) and 60 text fields, none of which changed since the last frame.
static void BM_HeadlessFrameUnchanged(benchmark::State& state) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  auto backend = Backend::headless(stage.device());
  std::vector<std::shared_ptr<Image>> images;
  for (int k = 0; k < 8; ++k) {
    std::vector<std::uint8_t> px(48 * 48 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = std::uint8_t(30 * k);
      px[i + 1] = std::uint8_t(i % 255);
      px[i + 2] = 200;
      // Every seventh pixel is fully transparent and the others opaque, so each image mixes both.
      px[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
    }
    images.push_back(std::make_shared<Image>("img" + std::to_string(k), 48, 48, px));
  }
  for (int i = 0; i < 200; ++i) {
    // The 200 pictures share eight images, 25 pictures to each.
    auto* p = stage.addChild(std::make_unique<Picture>(images[i % images.size()]));
    p->x = (i * 37) % 600;
    p->y = (i * 53) % 920;
    // Remainder 0 stays plain, so each of the five looks covers 40 pictures.
    if (i % 5 == 1) p->scaleX = -1;
    if (i % 5 == 2) p->alpha = 0.5;
    if (i % 5 == 3) p->colorTransform.redOffset = 120;
    if (i % 5 == 4) p->colorTransform.redMultiplier = p->colorTransform.greenMultiplier = 0.7;
  }
  for (int i = 0; i < 60; ++i) {
    auto* t = stage.addChild(std::make_unique<TextField>());
    t->setText("勇者" + std::to_string(i) + " 1234 G");
    t->fontSize = 22;
    // Three columns of twenty rows: field 59 lands at x 420, y 874.
    t->x = (i % 3) * 210;
    t->y = (i / 3) * 46;
    t->color = 0xffffff;
  }
  // Must come before the baseline is read, or first-frame textures would count as new.
  backend->present(stage);
  const auto made = backend->texturesCreated();
  for (auto _ : state) backend->present(stage);
  state.counters["new_textures"] = double(backend->texturesCreated() - made);
}
BENCHMARK(BM_HeadlessFrameUnchanged)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
