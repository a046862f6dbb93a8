#include "promo/PushRegistrar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/push/DesktopPush.h"
#include "platform/push/ScriptedPush.h"
#include "promo/server/PromoServer.h"
#include "state/SaveKeys.h"

namespace {

using Fault = promo::PromoServer::Fault;

std::vector<std::string> registrations(promo::PromoServer& server) {
  std::vector<std::string> out;
  for (const auto& r : server.requests())
    if (r.rfind("/APN/regist.php", 0) == 0) out.push_back(r);
  return out;
}

std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::map<std::string, std::string> queryOf(const std::string& request) {
  std::map<std::string, std::string> out;
  std::string q = request.substr(request.find('?') + 1);
  while (!q.empty()) {
    const auto amp = q.find('&');
    const std::string pair = q.substr(0, amp);
    const auto eq = pair.find('=');
    out[unescape(pair.substr(0, eq))] =
        eq == std::string::npos ? "" : unescape(pair.substr(eq + 1));
    q = amp == std::string::npos ? "" : q.substr(amp + 1);
  }
  return out;
}

PushRegistrar* registrarOf(Main& m) {
  return m.ads().pushRegistrar();
}

bool logged(const PushRegistrar& r, const std::string& text) {
  return std::any_of(r.log.begin(), r.log.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The first title start of a new game, with the network, on a phone that
// stands in for iOS.
struct Phone {
  Harness h{"ios-tall"};
  platform::ScriptedPush* push = nullptr;
  explicit Phone(Fault fault = Fault::kNone) {
    h.useNetwork();
    h.server()->setFault(fault);
    push = dynamic_cast<platform::ScriptedPush*>(h.push.get());
  }
  Main& run() {
    Main& m = h.start();
    h.settle();
    h.tick(2);
    return m;
  }
};

}  // namespace

// The environment comes from the first live entry that names one; a
// commented-out entry never counts, however it is spaced.
TEST(PushDescriptor, EnvironmentFromTheLiveEntry) {
  const std::string shipped =
      PushRegistrar::readDescriptor(std::string(ZEMO_SOURCE_ASSETS) + "/app.xml");
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> div;
  };
  const Case cases[] = {
      {"the shipped descriptor", shipped, "production"},
      {"production commented out, development live",
       "<key>push-environment</key>\n  <!--<string>production</string>-->\n"
       "  <string>development</string>",
       "development"},
      {"development commented out, production live",
       "<!--<string>development</string>-->\n<string>production</string>", "production"},
      {"both live", "<string>development</string><string>production</string>", "production"},
      {"neither entry", "<key>push-environment</key><string>staging</string>", std::nullopt},
      {"both commented out",
       "<!-- <string>production</string> -->\n<!--\t<string>development</string>\t-->",
       std::nullopt},
      {"spaces, tabs and full-width spaces inside",
       "<string>\xE3\x80\x80 development\t\r\n</string>", "development"},
      {"empty (no descriptor)", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PushRegistrar::apnDivOf(c.text), c.div) << c.name;
}

// On the phone the first title start subscribes once, and the token the
// platform hands over goes to the push server once, with the app's identity
// and environment. Later title starts and later runs register nothing.
TEST(PushRegistration, TokenIsRegisteredOnceInTheAppsLife) {
  Phone p;
  Main& m = p.run();
  ASSERT_NE(p.push, nullptr);
  EXPECT_EQ(p.push->subscriptions().size(), 1u);
  const auto sent = registrations(*p.h.server());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(queryOf(sent[0]), (std::map<std::string, std::string>{
                                  {"registration_id", platform::ScriptedPush::kDefaultToken},
                                  {"app_id", "rq-zemo"},
                                  {"client_id", "1"},
                                  {"apn_div", "production"}}));
  EXPECT_EQ(platform::Store("zemo", p.h.dataDir()).getInt(SaveKeys::pushFlg), 1);
  ASSERT_NE(registrarOf(m), nullptr);
  EXPECT_TRUE(logged(*registrarOf(m), "token registered"));

  m.toTitle(false);
  p.h.settle();
  p.h.tick(2);
  EXPECT_EQ(p.push->subscriptions().size(), 1u);
  EXPECT_EQ(registrations(*p.h.server()).size(), 1u);
}

// A refused registration (a 500, a 404 page, a server gone) is only logged:
// the flag was set before any answer, so it is not tried again, not at the
// next title start and not in the next run.
TEST(PushRegistration, AFailedRegistrationIsNeverRetried) {
  for (Fault f : {Fault::kServerError, Fault::kNotFound}) {
    SCOPED_TRACE(int(f));
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zemo-push-retry-" + std::to_string(int(f)));
    std::filesystem::remove_all(data);
    {
      Phone p(f);
      Main& m = p.h.startIn(data);
      p.h.settle();
      p.h.tick(2);
      EXPECT_EQ(registrations(*p.h.server()).size(), 1u);
      EXPECT_TRUE(logged(*registrarOf(m), "token not registered"));
      m.toTitle(false);
      p.h.settle();
      p.h.tick(2);
      EXPECT_EQ(registrations(*p.h.server()).size(), 1u);
    }
    Phone again;
    again.h.startIn(data);
    again.h.settle();
    again.h.tick(2);
    EXPECT_TRUE(again.push->subscriptions().empty());
    EXPECT_TRUE(registrations(*again.h.server()).empty());
    std::filesystem::remove_all(data);
  }
}

// Where nothing can be registered nothing is sent, and the attempt still
// counts: a desktop, a phone whose platform has no remote notifications, a
// refused subscription, a descriptor that names no environment.
TEST(PushRegistration, NothingIsSentWhereNothingCanBeRegistered) {
  struct Case {
    const char* name;
    const char* device;
    int push;  // 0 the profile's own, 1 no style supported, 2 refused, 3 the desktop service
    bool descriptor;
    const char* logLine;  // empty: no registrar at all
  };
  const Case cases[] = {
      {"desktop", "desktop", 0, true, ""},
      {"no style supported", "ios-tall", 1, true, "not supported"},
      {"the desktop service", "ios-tall", 3, true, "not supported"},
      {"subscription refused", "ios-tall", 2, true, "status error subscription refused"},
      {"no environment", "ios-tall", 0, false, "ERROR:app.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(c.device);
    h.useNetwork();
    auto* scripted = dynamic_cast<platform::ScriptedPush*>(h.push.get());
    if (c.push == 1) scripted->styles.clear();
    if (c.push == 2) scripted->answer = platform::ScriptedPush::Answer::kRefuse;
    if (c.push == 3) {
      h.push = std::make_unique<platform::DesktopPush>();
      scripted = nullptr;
    }
    if (!c.descriptor) h.appDescriptor = h.dataDir() / "no-such-descriptor.xml";
    Main& m = h.start();
    h.settle();
    h.tick(2);
    EXPECT_TRUE(registrations(*h.server()).empty());
    EXPECT_EQ(m.state().save().getInt(SaveKeys::pushFlg), 1);
    PushRegistrar* r = registrarOf(m);
    if (!*c.logLine) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(logged(*r, c.logLine));
    if (scripted) {
      // Only a platform that can show notifications is asked.
      EXPECT_EQ(scripted->subscriptions().size(), c.push == 2 ? 1u : 0u);
    }
  }
}

// A second subscription within a minute is ignored; notifications and status
// notices that arrive while the game runs only reach the log.
TEST(PushRegistration, SubscribesAtMostOnceAMinuteAndOnlyLogsNotices) {
  Phone p;
  p.push->answer = platform::ScriptedPush::Answer::kSilence;
  Main& m = p.run();
  PushRegistrar& r = *registrarOf(m);
  EXPECT_EQ(p.push->subscriptions().size(), 1u);
  p.h.clock().skipWall(59);
  r._regist();
  EXPECT_EQ(p.push->subscriptions().size(), 1u);
  EXPECT_TRUE(logged(r, "ignored"));
  p.h.clock().skipWall(60);
  r._regist();
  EXPECT_EQ(p.push->subscriptions().size(), 2u);

  p.push->sendNotification({"alert", {{"message", "城へ戻ろう"}}});
  p.push->sendStatus({"status", "token refreshed"});
  p.h.tick(2);
  EXPECT_TRUE(logged(r, "notification alert: message=城へ戻ろう"));
  EXPECT_TRUE(logged(r, "status status token refreshed"));
  EXPECT_TRUE(registrations(*p.h.server()).empty());
}

// A push server that never answers holds up no tick, and the game ends with
// the registration still out.
TEST(PushRegistration, AHangingPushServerHoldsUpNothing) {
  Phone p;
  p.h.server()->hold();
  p.h.networkCapMs = 0;
  Main& m = p.h.start();
  EXPECT_TRUE(p.h.settle());
  p.h.tick(2);
  ASSERT_NE(registrarOf(m), nullptr);
  EXPECT_TRUE(registrarOf(m)->pending());
  m.lifecycle().onExiting();
  p.h.server()->release();
}
