#pragma once

#include <string>

#include "platform/net/HttpClient.h"
#include "promo/AdHost.h"

// The install report: one request to the promotion server at a title start
// until an answer has once been a success. Nothing waits for it; a request
// still out when the game ends is dropped.
class MyDB {
 public:
  explicit MyDB(const PromoEnv& env) : env_(env) {}
  ~MyDB();
  MyDB(const MyDB&) = delete;
  MyDB& operator=(const MyDB&) = delete;

  // Sends the report to `domain` for `appName` with the system code (1 iOS,
  // 2 elsewhere). Only a 2xx answer marks it done (`install` = 1, written
  // at once); anything else leaves it for the next title start.
  void _install(const std::string& domain, const std::string& appName, int os);
  bool pending() const { return id_ != 0; }

  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kTotalTimeoutMs = 10000;

 private:
  const PromoEnv& env_;
  platform::HttpClient::Id id_ = 0;
};
