#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/net/WebFixture.h"
#include "platform/stage/Backend.h"

// The headless renderer puts a loaded page above the whole game, in the
// view's rectangle and nowhere else, and an unchanged page costs no texture.
TEST(WebShot, PageIsDrawnAboveTheGameInItsRectangle) {
  WebFixture f;
  auto backend = platform::Backend::headless(f.stage.device());
  backend->setWebViews(&f.layer);
  f.stage.addChild(std::make_unique<platform::Shape>(platform::Rect{0, 0, 640, 960}, 0x336633));
  f.view->setViewport({0, 860, 640, 100});
  f.view->load(f.url("/ad/zemo/zemo_fotter.php?app_id=79&v_no=1.0.0&xram=1"));
  f.settle();
  ASSERT_EQ(f.completes, 1);

  backend->present(f.stage);
  ASSERT_TRUE(backend->writePng(std::filesystem::path(ZEMO_BUILD_DIR) / "web-footer.png"));
  EXPECT_EQ(backend->pixelAt(636, 956), 0x5a1e0eu);  // the page's background
  EXPECT_EQ(backend->pixelAt(320, 400), 0x336633u);  // the game above the view
  EXPECT_EQ(backend->pixelAt(320, 855), 0x336633u);
  const auto textures = backend->texturesCreated();
  backend->present(f.stage);
  EXPECT_EQ(backend->texturesCreated(), textures);

  f.view->setViewport({});
  backend->present(f.stage);
  EXPECT_EQ(backend->pixelAt(636, 956), 0x336633u);
  backend->setWebViews(nullptr);
}
