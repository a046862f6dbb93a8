#include "promo/MyDB.h"

#include "app/Main.h"
#include "common/MyUtil.h"
#include "platform/log/Log.h"
#include "state/SaveKeys.h"

MyDB::~MyDB() {
  if (id_ && main_.http) main_.http->cancel(id_);
}

void MyDB::_install(const std::string& domain, const std::string& appName, int os) {
  if (!main_.http || id_) return;
  platform::HttpRequest request;
  request.url = "http://" + domain + "/install/" + appName + "_install.php?ram=" +
                std::to_string(MyUtil::xGetRandom(main_.timerRandom, 1, 99999)) +
                "&os=" + std::to_string(os);
  request.hosts = platform::HostPolicy({domain});
  request.connectTimeoutMs = kConnectTimeoutMs;
  request.totalTimeoutMs = kTotalTimeoutMs;
  id_ = main_.http->get(std::move(request), [this](const platform::HttpResponse& r) {
    id_ = 0;
    if (!r.ok()) {
      platform::logInfo("install report not taken: ", r.status, " ", r.message);
      return;
    }
    main_.so->set(SaveKeys::install, 1);
    main_.flushStores();
  });
}
