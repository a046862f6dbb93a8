/*
 * Sends the install report as a GET request whose answer handler writes the install flag.
 */
#include "promo/MyDB.h"

#include "common/MyUtil.h"
#include "platform/log/Log.h"
#include "state/SaveKeys.h"

MyDB::~MyDB() {
  // The answer handler captures this object, so it must not run once the object is gone.
  if (id_ && env_.http) env_.http->cancel(id_);
}

void MyDB::_install(const std::string& domain, const std::string& appName, int os) {
  // The install flag is not looked at here; that is left to the caller. A request still out blocks
  // a second one.
  if (!env_.http || id_) return;
  platform::HttpRequest request;
  request.url = "http://" + domain + "/install/" + appName +
                "_install.php?ram=" + std::to_string(MyUtil::xGetRandom(env_.random, 1, 99999)) +
                "&os=" + std::to_string(os);
  request.hosts = platform::HostPolicy({domain});
  request.connectTimeoutMs = kConnectTimeoutMs;
  request.totalTimeoutMs = kTotalTimeoutMs;
  id_ = env_.http->get(std::move(request), [this](const platform::HttpResponse& r) {
    id_ = 0;
    if (!r.ok()) {
      platform::logInfo("install report not taken: ", r.status, " ", r.message);
      return;
    }
    env_.state.save().set(SaveKeys::install, 1);
    env_.state.flush();
  });
}
