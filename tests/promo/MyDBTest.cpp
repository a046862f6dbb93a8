#include "promo/MyDB.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "harness/Harness.h"
#include "promo/server/PromoServer.h"
#include "state/SaveKeys.h"

namespace {

using Fault = promo::PromoServer::Fault;

std::vector<std::string> installs(promo::PromoServer& server) {
  std::vector<std::string> out;
  for (const auto& r : server.requests())
    if (r.rfind("/install/zemo_install.php?", 0) == 0) out.push_back(r);
  return out;
}

}  // namespace

// Only a success marks the report done; a 500, a 404 page or a refused
// connection leave it to be sent again, with a new number, at the next
// title start. A desktop reports system code 2.
TEST(MyDBInstall, OnlyASuccessMarksItDoneAndEachTitleStartTriesAgain) {
  for (Fault f : {Fault::kServerError, Fault::kNotFound, Fault::kNone}) {
    Harness h;
    h.useNetwork();
    h.server()->setFault(f);
    Main& m = h.start();
    h.settle();
    h.tick();
    const auto first = installs(*h.server());
    ASSERT_EQ(first.size(), 1u) << int(f);
    EXPECT_NE(first[0].find("&os=2"), std::string::npos);
    EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt(SaveKeys::install), f == Fault::kNone)
        << int(f);

    m.toTitle(false);
    h.settle();
    h.tick();
    const auto second = installs(*h.server());
    if (f == Fault::kNone) {
      EXPECT_EQ(second.size(), 1u);
      continue;
    }
    ASSERT_EQ(second.size(), 2u) << int(f);
    EXPECT_NE(second[0], second[1]);
    h.server()->setFault(Fault::kNone);
    m.toTitle(false);
    h.settle();
    h.tick();
    EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt(SaveKeys::install), 1) << int(f);
  }
}

// A server that never answers holds up nothing, and the game ends with the
// request still out.
TEST(MyDBInstall, AHangingServerHoldsUpNothing) {
  Harness h;
  h.useNetwork();
  h.server()->hold();
  h.networkCapMs = 0;
  Main& m = h.start();
  h.settle();
  EXPECT_EQ(m.state().save().getInt(SaveKeys::install), 0);
  m.lifecycle().onExiting();
  h.server()->release();
}
