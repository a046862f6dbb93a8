#include <gtest/gtest.h>

#include <optional>

#include "platform/net/NetFixture.h"

using platform::HttpResponse;
using Fault = promo::PromoServer::Fault;
using Error = HttpResponse::Error;

namespace {

struct Outcome {
  int notices = 0;
  HttpResponse last;
};

}  // namespace

class HttpClientTest : public ::testing::Test, public NetFixture {
 protected:
  // Runs one request to its notice; fails when none or more than one comes.
  HttpResponse fetch(platform::HttpRequest req) {
    Outcome out;
    client.get(std::move(req), [&](const HttpResponse& r) {
      ++out.notices;
      out.last = r;
    });
    EXPECT_TRUE(pumpUntil([&] { return out.notices > 0; }));
    client.poll();
    EXPECT_TRUE(client.idle());
    EXPECT_EQ(out.notices, 1);
    return out.last;
  }
};

TEST_F(HttpClientTest, AnswersAndFaultsEachGiveOneNotice) {
  struct Case {
    const char* name;
    Fault fault;
    std::string url;  // relative to the server unless absolute
    Error error;
    long status;
    bool ok;
  };
  const Case cases[] = {
      {"good", Fault::kNone, "/install/zemo_install.php?ram=5&os=2", Error::kNone, 200, true},
      {"404", Fault::kNotFound, "/install/zemo_install.php", Error::kNone, 404, false},
      {"500", Fault::kServerError, "/install/zemo_install.php", Error::kNone, 500, false},
      {"oversize", Fault::kOversize, "/ad/zemo/zemo_fotter.php", Error::kTooLarge, 0, false},
      {"to file", Fault::kRedirectToFile, "/ad/zemo/zemo_fotter.php", Error::kRefused, 0, false},
      {"loop", Fault::kRedirectLoop, "/ad/zemo/zemo_fotter.php", Error::kTooManyRedirects, 0,
       false},
      {"file scheme", Fault::kNone, "file:///etc/passwd", Error::kRefused, 0, false},
      {"other host", Fault::kNone, "http://example.com/", Error::kRefused, 0, false},
      {"host as prefix", Fault::kNone, "http://127.0.0.1.example.com/", Error::kRefused, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->setFault(c.fault);
    auto req = request(c.url);
    if (c.url.rfind("/", 0) != 0) req.url = c.url;
    const HttpResponse r = fetch(req);
    EXPECT_EQ(r.error, c.error) << r.message;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.ok(), c.ok);
  }
  server->setFault(Fault::kNone);
  EXPECT_EQ(fetch(request("/install/zemo_install.php")).body, "OK");
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportError) {
  const auto req = request("/install/zemo_install.php");
  server->stop();
  const HttpResponse r = fetch(req);
  EXPECT_EQ(r.error, Error::kTransport);
  EXPECT_FALSE(r.ok());
}

// The cap counts what arrives, whatever the server announces, and a tight
// cap cuts off a normal page too.
TEST_F(HttpClientTest, SizeCapCutsOffAnyLargerAnswer) {
  auto req = request("/rq-zemo");
  req.maxBytes = 100;
  EXPECT_EQ(fetch(req).error, Error::kTooLarge);
  req.maxBytes = 64 * 1024;
  const HttpResponse r = fetch(req);
  EXPECT_TRUE(r.ok());
  EXPECT_NE(r.contentType.find("text/html"), std::string::npos);
  EXPECT_NE(r.body.find("<title>ゼモの城</title>"), std::string::npos);
}

// A held answer never stalls poll(): the tick goes on, and the request ends
// by its own time-out or when the server lets it go.
TEST_F(HttpClientTest, HeldAnswerNeitherBlocksPollNorOutlivesItsTimeOut) {
  server->hold();
  Outcome released, timedOut;
  client.get(request("/install/zemo_install.php"), [&](const HttpResponse& r) {
    ++released.notices;
    released.last = r;
  });
  auto shortReq = request("/api_v1/review.php");
  shortReq.totalTimeoutMs = 300;
  client.get(shortReq, [&](const HttpResponse& r) {
    ++timedOut.notices;
    timedOut.last = r;
  });
  ASSERT_TRUE(pumpUntil([&] { return server->held() == 2; }));
  for (int i = 0; i < 50; ++i) client.poll();  // returns at once every time
  EXPECT_EQ(released.notices, 0);
  ASSERT_TRUE(pumpUntil([&] { return timedOut.notices == 1; }));
  EXPECT_EQ(timedOut.last.error, Error::kTimeout);
  EXPECT_EQ(released.notices, 0);
  server->release();
  ASSERT_TRUE(pumpUntil([&] { return released.notices == 1; }));
  EXPECT_TRUE(released.last.ok());
  EXPECT_EQ(timedOut.notices, 1);
}

TEST_F(HttpClientTest, NoticesComeOnlyFromPollAndNeverAfterCancel) {
  int a = 0, b = 0;
  client.get(request("/install/zemo_install.php"), [&](const HttpResponse&) { ++a; });
  const auto idB = client.get(request("/APN/regist.php"), [&](const HttpResponse&) { ++b; });
  const auto idRefused = client.get(request("file:///x"), [&](const HttpResponse&) { ++b; });
  EXPECT_EQ(a + b, 0);  // not even the refused one before a poll
  client.cancel(idB);
  client.cancel(idRefused);
  ASSERT_TRUE(pumpUntil([&] { return a == 1; }));
  ASSERT_TRUE(pumpUntil([&] { return client.idle(); }));
  EXPECT_EQ(b, 0);
}

// Only the given hosts are ever asked, whatever a redirect says.
TEST_F(HttpClientTest, AsksOnlyAllowedAddresses) {
  std::vector<std::string> asked;
  client.onAsk = [&](const std::string& url) { asked.push_back(url); };
  for (Fault f : {Fault::kNone, Fault::kRedirectToFile, Fault::kRedirectLoop}) {
    server->setFault(f);
    fetch(request("/ad/zemo/zemo_fotter.php?app_id=79"));
  }
  fetch(request("http://example.com/"));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.size(), 1u + 1u + 6u);  // good; refused redirect; first ask and 5 redirects
  for (const std::string& url : asked) EXPECT_TRUE(hosts.allows(url)) << url;
}
