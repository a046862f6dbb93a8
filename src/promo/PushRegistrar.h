#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/push/PushService.h"
#include "promo/AdHost.h"

// Subscribes the device to remote notifications and hands the token the
// platform gives back to the push server, with the app's identity, its client
// number and the push environment the application's descriptor names. It is
// tried once in the app's life; every outcome only goes to its log. The advert
// slots own it, so it outlives the answers it waits for; a request
// still out when it goes is dropped.
class PushRegistrar {
 public:
  // Reads the descriptor and, when it names an environment, listens to the
  // platform's push service.
  PushRegistrar(const PromoEnv& env, std::string appId, std::string clientId,
                std::string pushDomain);
  ~PushRegistrar();
  PushRegistrar(const PushRegistrar&) = delete;
  PushRegistrar& operator=(const PushRegistrar&) = delete;

  // Asks the platform for a subscription, at most once a minute.
  void _regist();

  // The environment a descriptor's text names: "production" when a live
  // production entry is there, else "development" when a live development
  // entry is; nothing when it names neither.
  static std::optional<std::string> apnDivOf(std::string descriptor);
  // The descriptor file's text; empty when it cannot be read.
  static std::string readDescriptor(const std::string& path);

  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kTotalTimeoutMs = 10000;
  // Seconds within which a second subscription request is ignored.
  static constexpr std::int64_t kRegistGapSeconds = 60;
  // Lines the log keeps; older ones are dropped.
  static constexpr std::size_t kLogLines = 64;

  const std::string appId;
  const std::string clientId;
  const std::string pushDomain;
  // "production" or "development"; empty until found.
  std::string apn_div;
  // When the last subscription was asked for, in epoch seconds.
  std::int64_t regDate = 0;
  platform::PushService::Options options;
  // The service listened to; null when no environment was found or the
  // platform has no service.
  platform::PushService* notifier = nullptr;
  // What happened, for diagnosis; never shown.
  std::vector<std::string> log;

  bool pending() const { return id_ != 0; }

 private:
  void write(const std::string& line);
  void onToken(const std::string& token);
  void onNotification(const platform::PushService::Notification& notification);
  void onStatus(const platform::PushService::Status& status);

  const PromoEnv& env_;
  platform::HttpClient::Id id_ = 0;
};
