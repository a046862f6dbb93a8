/*
 * Works in three steps: the constructor finds the environment in the descriptor and hooks the push
 * service, _regist asks for a subscription, and onToken sends the token that comes back later to
 * the push server. Without an environment or a service, notifier stays null and _regist does
 * nothing. Outcomes are written to the log, not returned to the caller.
 */
#include "promo/PushRegistrar.h"

#include <fstream>

#include "platform/log/Log.h"
#include "platform/net/UrlEscape.h"

namespace {

// A descriptor is a few lines; anything much larger is not one.
constexpr std::size_t kMaxDescriptorBytes = 256 * 1024;

void eraseFirst(std::string& text, const std::string& what) {
  const auto at = text.find(what);
  if (at != std::string::npos) text.erase(at, what.size());
}

// Without line feeds, carriage returns, tabs, spaces and full-width spaces,
// so that entries compare whatever their layout.
std::string squeezed(const std::string& text) {
  static const std::string fullWidthSpace = "\xE3\x80\x80";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
    if (text.compare(i, fullWidthSpace.size(), fullWidthSpace) == 0) {
      // The character is three bytes long: two are skipped here and the loop's own step takes the
      // third.
      i += fullWidthSpace.size() - 1;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

PushRegistrar::PushRegistrar(const PromoEnv& env, std::string appId_, std::string clientId_,
                             std::string pushDomain_)
    : appId(std::move(appId_)),
      clientId(std::move(clientId_)),
      pushDomain(std::move(pushDomain_)),
      env_(env) {
  // An unreadable or oversized descriptor comes back as empty text, so it names no environment and
  // ends in the error line below.
  const auto div = apnDivOf(readDescriptor(env.appDescriptor.string()));
  if (!div) {
    write("ERROR:app.xml");
    return;
  }
  apn_div = *div;
  if (!env.push) {
    write("no push service on this platform");
    return;
  }
  notifier = env.push;
  notifier->onToken = [this](const std::string& token) { onToken(token); };
  notifier->onNotification = [this](const auto& n) { onNotification(n); };
  notifier->onStatus = [this](const auto& s) { onStatus(s); };
}

PushRegistrar::~PushRegistrar() {
  // The request and the three hooks capture this object, which does not own the service, so all of
  // them are undone here.
  if (id_ && env_.http) env_.http->cancel(id_);
  if (notifier) {
    notifier->onToken = nullptr;
    notifier->onNotification = nullptr;
    notifier->onStatus = nullptr;
  }
}

std::optional<std::string> PushRegistrar::apnDivOf(std::string descriptor) {
  // Squeezing first lets one fixed pattern match an entry however it is spaced: a production line
  // commented out with spaces inside the comment marks is still removed, and a live development
  // line then decides.
  descriptor = squeezed(descriptor);
  // A commented-out entry does not count.
  eraseFirst(descriptor, "<!--<string>development</string>-->");
  eraseFirst(descriptor, "<!--<string>production</string>-->");
  if (descriptor.find("<string>production</string>") != std::string::npos) return "production";
  if (descriptor.find("<string>development</string>") != std::string::npos) return "development";
  return std::nullopt;
}

std::string PushRegistrar::readDescriptor(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  char buf[4096];
  // The last chunk is usually short and makes read fail, so gcount has to be checked too or the
  // file's tail would be lost.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxDescriptorBytes) return {};
  }
  return text;
}

void PushRegistrar::_regist() {
  if (!notifier) return;
  const std::int64_t now = env_.stage.clock().epochSeconds();
  // regDate starts at 0, so the first call passes; after that a gap of 59 seconds is refused and
  // one of 60 is accepted.
  if (now - regDate < kRegistGapSeconds) {
    write("subscription asked again after " + std::to_string(now - regDate) + " s; ignored");
    return;
  }
  // Set before the support check, so an unsupported attempt starts the wait as well.
  regDate = now;
  if (notifier->supportedStyles().empty()) {
    write("remote notifications are not supported");
    return;
  }
  notifier->subscribe(options);
}

void PushRegistrar::onToken(const std::string& token) {
  if (token.empty()) {
    write("empty device token; not registered");
    return;
  }
  if (!env_.http) {
    write("no network; token not registered");
    return;
  }
  // A newer token replaces one whose registration is still out.
  if (id_) env_.http->cancel(id_);
  platform::HttpRequest request;
  request.url = "http://" + pushDomain + "/APN/regist.php?" +
                platform::formEncode({{"registration_id", token},
                                      {"app_id", appId},
                                      {"client_id", clientId},
                                      {"apn_div", apn_div}});
  request.hosts = platform::HostPolicy({pushDomain});
  request.connectTimeoutMs = kConnectTimeoutMs;
  request.totalTimeoutMs = kTotalTimeoutMs;
  id_ = env_.http->get(std::move(request), [this](const platform::HttpResponse& r) {
    // Cleared first, so that neither a later token nor the destructor cancels a request that has
    // finished.
    id_ = 0;
    if (r.ok()) {
      write("token registered (" + std::to_string(r.status) + ")");
    } else {
      write("token not registered: " + std::to_string(r.status) + " " + r.message);
    }
  });
}

void PushRegistrar::onNotification(const platform::PushService::Notification& n) {
  std::string line = "notification " + n.type + ":";
  for (const auto& [key, value] : n.data) line += " " + key + "=" + value;
  write(line);
}

void PushRegistrar::onStatus(const platform::PushService::Status& s) {
  write("status " + s.level + " " + s.code);
}

void PushRegistrar::write(const std::string& line) {
  platform::logInfo("push: ", line);
  log.push_back(line);
  // The 65th line pushes out the first.
  if (log.size() > kLogLines) log.erase(log.begin());
}
