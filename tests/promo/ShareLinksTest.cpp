#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "castle/GameScene.h"
#include "harness/Harness.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/UrlEscape.h"
#include "promo/server/PromoServer.h"

namespace {

const std::string kFallback = "http://promo.zemo.invalid/api_v1/tw_ver2.php?app_id=79&tw_ins=0";

}  // namespace

// The share page's text is escaped byte by byte: everything outside the plain
// unreserved ASCII marks becomes the percent-encoded bytes of its UTF-8 form,
// so no character of the text can change the address around it.
TEST(ShareLinks, TheTextIsEscapedAsUtf8Bytes) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"王様", "%E7%8E%8B%E6%A7%98"},
      {"「しょぼ・・」", "%E3%80%8C%E3%81%97%E3%82%87%E3%81%BC%E3%83%BB%E3%83%BB%E3%80%8D"},
      {" &=?#\n\r+%/", "%20%26%3D%3F%23%0A%0D%2B%25%2F"},
      {"\u3000", "%E3%80%80"},
      {"\U0001D11E", "%F0%9D%84%9E"},
  };
  std::vector<std::string> opened;
  Harness h;
  h.browserLauncher = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  Main& m = h.start();
  for (const auto& c : cases) {
    opened.clear();
    m._tw(c.text);
    ASSERT_EQ(opened.size(), 1u) << c.text;
    EXPECT_EQ(opened[0], kFallback + "&in_msg=" + c.escaped) << c.text;
  }
}

// The promotion server reads back exactly the text that was shared, line
// breaks and all.
TEST(ShareLinks, TheSharePageReceivesTheTextWhole) {
  Harness h;
  h.useNetwork();
  std::vector<std::string> opened;
  h.browserLauncher = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  Main& m = h.start();
  const std::string text = "王様「樹齢千年の木で作ったこんぼうである」\n勇者「しょぼ・・」 100%";
  m._tw(text);
  ASSERT_EQ(opened.size(), 1u);
  platform::CurlHttpClient http;
  platform::HttpRequest request;
  request.url = opened[0];
  request.hosts = platform::HostPolicy({h.server()->host()});
  std::string body;
  http.get(request, [&](const platform::HttpResponse& r) { body = r.body; });
  while (!http.idle()) {
    http.wait(50);
    http.poll();
  }
  EXPECT_NE(body.find("<p>" + text + "</p>"), std::string::npos) << body;
}

// A desktop has no share sheet: the castle's share button opens the share
// page in the browser with the conversation's line alone.
TEST(ShareLinks, CastleShareButtonOpensTheFallbackWithTheLineAlone) {
  CastleFixture c;
  c.untilGreeting();
  c.h.tick();
  ASSERT_TRUE(c.gs->tw_btn->visible);
  const std::string line = c.msgText();
  ASSERT_FALSE(line.empty());
  ASSERT_TRUE(c.h.tap("tw_btn"));
  std::vector<std::string> shared;
  for (const auto& u : c.opened)
    if (u.find("/api_v1/tw_ver2.php") != std::string::npos) shared.push_back(u);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0], kFallback + "&in_msg=" + platform::escapeMultiByte(line));
}
