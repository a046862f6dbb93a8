// The web view's page input: any bytes as a style sheet and a page (split at
// the first zero byte), parsed, laid out, drawn and tapped. Pictures and
// linked style sheets are refused by the view's hosts, so nothing is fetched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/CurlHttpClient.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/WebLayer.h"
#include "platform/sdl/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::CurlHttpClient http;
  static platform::WebLayer layer(http, platform::HostPolicy{},
                                  platform::FontLocator::gameFonts().at("main"));
  const std::string input(reinterpret_cast<const char*>(data), size);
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
  page.canvas();
  page.touchDown(40, 40);
  page.touchUp(40, 40);
  page.setViewport({0, 0, 97, 400});
  page.canvas();
  layer.pump();
  if (notices != 1 || !http.idle()) std::abort();
  return 0;
}
