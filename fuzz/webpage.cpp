// The web view's page input, through the same bounded path as the game's:
// any bytes as a style sheet and a page (split at the first zero byte), laid
// out and drawn by the page worker in its own limited process, then tapped
// and laid out again at another size. The same bytes are also read as the
// worker's answer, which the game must refuse or take without harm.
// Pictures and linked style sheets are refused by the view's hosts, so
// nothing is fetched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/Network.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/PageWire.h"
#include "platform/sdl/WebLayer.h"
#include "platform/sdl/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::CurlHttpClient http;
  static platform::WebLayer layer(http, platform::HostPolicy{},
                                  platform::FontLocator::gameFonts().at("main"), ZEMO_PAGE_WORKER);
  static platform::Network net(http, &layer);
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (const auto answer = platform::PageWire::decodeResult(input)) {
    // Whatever decodes holds exactly the pixels it says it has.
    if (answer->pixels.size() != static_cast<std::size_t>(answer->width) * answer->height)
      std::abort();
  }
  const std::size_t zero = input.find('\0');
  const std::string css = zero == std::string::npos ? "" : input.substr(0, zero);
  const std::string body = zero == std::string::npos ? input : input.substr(zero + 1);

  auto view = layer.create();
  auto& page = static_cast<platform::WebPage&>(*view);
  int notices = 0;
  view->onComplete = [&] { ++notices; };
  view->onError = [&] { ++notices; };
  view->onLocationChanging = [](const std::string& url) {
    // Only web addresses are ever offered.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) std::abort();
    return false;
  };
  page.setViewport({0, 0, 320, 240});
  page.showDocument("<html><head><style>" + css + "</style></head><body>" + body + "</body></html>",
                    "http://fuzz.invalid/page.html");
  // Every run ends by its own deadline, so this always settles.
  if (!net.pumpUntilIdle(1000)) std::abort();
  page.canvas();
  page.touchDown(40, 40);
  page.touchUp(40, 40);
  page.setViewport({0, 0, 97, 400});
  if (!net.pumpUntilIdle(1000)) std::abort();
  page.canvas();
  if (notices != 1 || !http.idle()) std::abort();
  return 0;
}
