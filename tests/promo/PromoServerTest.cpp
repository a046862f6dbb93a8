/*
 * Runs the promotion server and asks it for pages over HTTP, checking status, title, escaping,
 * served paths and language. The tests take their server, client and allowed hosts from the
 * network fixture. A request goes out through the asynchronous client, and the test pumps until
 * the answer arrives, so the checks read as plain sequential code. Each test gets a fresh fixture
 * object, while the language test also swaps in a server of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Main.h"
#include "platform/display/Translator.h"
#include "platform/net/NetFixture.h"

using platform::HttpResponse;

class PromoServerTest : public ::testing::Test, public NetFixture {
 protected:
  // Turns the callback into a return value. If no answer comes before the pump gives up, the test
  // is marked failed and a default response is returned, so callers still run on.
  HttpResponse fetch(const std::string& path) {
    std::optional<HttpResponse> got;
    client.get(request(path), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }
  // Gives an empty string when either tag is missing. The 7 is the length of the opening tag: with
  // a title of AB, a is 0 and b is 9, so two characters are taken from position 7.
  static std::string titleOf(const std::string& body) {
    const auto a = body.find("<title>"), b = body.find("</title>");
    return a == std::string::npos || b == std::string::npos ? "" : body.substr(a + 7, b - a - 7);
  }
};

// Every page a slot or link asks for has a title an advert accepts.
TEST_F(PromoServerTest, EveryRouteAnswersWithAGoodPage) {
  for (const std::string& route : promo::PromoServer::routes()) {
    const HttpResponse r = fetch(route + "?app_id=79&v_no=1.0.0&xram=3");
    ASSERT_TRUE(r.ok()) << route << " " << r.status << " " << r.message;
    // Routes that answer with something other than HTML have no title to check.
    if (r.contentType.find("text/html") == std::string::npos) continue;
    const std::string title = titleOf(r.body);
    EXPECT_FALSE(title.empty()) << route;
    for (const char* marker : {"404", "Not", "ページが"}) {
      EXPECT_EQ(title.find(marker), std::string::npos) << route;
    }
  }
  const HttpResponse picture = fetch("/img/King-1.png");
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.contentType, "image/png");
  // A PNG file starts with the byte 0x89, so the letters are found from index 1.
  EXPECT_EQ(picture.body.substr(1, 3), "PNG");
}

TEST_F(PromoServerTest, EchoesOnlyEscapedTextAndTakesNoPathFromTheClient) {
  const HttpResponse share =
      fetch("/api_v1/tw_ver2.php?app_id=79&tw_ins=0&in_msg=%3Cscript%3Ex%3C%2Fscript%3E%22%26");
  ASSERT_TRUE(share.ok());
  EXPECT_EQ(share.body.find("<script>"), std::string::npos);
  EXPECT_NE(share.body.find("&lt;script&gt;x&lt;/script&gt;&quot;&amp;"), std::string::npos);

  const HttpResponse icon = fetch("/ad/zemo/zemo_icon.php?bgcolor=4F6B7B");
  EXPECT_NE(icon.body.find("#4F6B7B"), std::string::npos);
  // The value is not a plain hex colour, so none of it may reach the style and the default appears
  // instead.
  const HttpResponse badColour = fetch("/ad/zemo/zemo_icon.php?bgcolor=red;x:url(y)");
  EXPECT_EQ(badColour.body.find("url(y)"), std::string::npos);
  EXPECT_NE(badColour.body.find("#BE7D00"), std::string::npos);

  for (const char* path : {"/img/../../etc/passwd", "/img/Castle11.png", "/etc/passwd", "/x.php"}) {
    EXPECT_EQ(fetch(path).status, 404) << path;
  }
  const auto log = server->requests();
  ASSERT_GE(log.size(), 3u);
  // The log keeps the request as sent, still percent-encoded and with its query.
  EXPECT_EQ(log[0],
            "/api_v1/tw_ver2.php?app_id=79&tw_ins=0&in_msg=%3Cscript%3Ex%3C%2Fscript%3E%22%26");
}

// Every other-app page the castle's popup can open is served.
TEST_F(PromoServerTest, ServesThePageOfEveryOtherAppTheGameLists) {
  for (const Main::OtherApp& app : Main::defaultOtherApps()) {
    const HttpResponse r = fetch("/" + app.id);
    ASSERT_TRUE(r.ok()) << app.id;
    EXPECT_EQ(titleOf(r.body), app.title);
  }
}

// While the game shows English every page is in English, the pictures with
// the game's name in them too; back in Japanese, the pages are as before.
TEST_F(PromoServerTest, PagesSpeakTheLanguageTheGameShows) {
  auto english = std::make_shared<platform::Translator>();
  english->loadFolder(std::filesystem::path(ZEMO_BUILD_DIR) / "assets" / "locale");
  ASSERT_TRUE(english->setLanguage("en"));
  promo::PromoServer::Options options;
  options.artDir = std::filesystem::path(ZEMO_BUILD_DIR) / "assets" / "art";
  options.english = english;
  server = std::make_unique<promo::PromoServer>(options);
  // Requests must be allowed to reach the new server's host, so the policy is rebuilt after the
  // swap.
  hosts = platform::HostPolicy({server->host()});
  const auto japanese = [](const std::string& s) {
    // The first byte of hiragana, katakana, kanji and full-width forms.
    for (const char c : s) {
      // Where char is signed, 0xe3 would compare as negative and never match. UTF-8 continuation
      // bytes stay below 0xc0, so only lead bytes can hit these ranges.
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0xe3 && b <= 0xe9) return true;
      if (b == 0xef) return true;
    }
    return false;
  };
  server->setLanguage("en");
  for (const std::string& route : promo::PromoServer::routes()) {
    const HttpResponse r = fetch(route + "?app_id=79&v_no=1.0.0&xram=3&in_msg=hello");
    ASSERT_TRUE(r.ok()) << route;
    if (r.contentType.find("text/html") == std::string::npos) continue;
    EXPECT_FALSE(japanese(r.body)) << route << ": " << r.body;
    const auto img = r.body.find("/img/TitleLogo");
    if (img != std::string::npos) {
      // Twenty characters reach just past the language suffix, enough to tell the English picture
      // from the plain one.
      EXPECT_EQ(r.body.substr(img, 20), "/img/TitleLogo.en.pn");
    }
  }
  EXPECT_TRUE(fetch("/img/TitleLogo.en.png").ok());
  server->setLanguage("ja");
  EXPECT_NE(fetch("/rq-zemo").body.find("ほかのアプリ"), std::string::npos);
}
