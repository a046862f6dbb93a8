#pragma once

#include <memory>

#include "platform/net/HttpClient.h"

namespace platform {

// The HTTP client on one long-lived libcurl multi handle. Only http and
// https, for the request and for every redirect (each redirect is checked
// against the request's hosts again before it is followed); connect and total
// time-outs; no signals, no cookies, no cache; the size cap is enforced on the
// decoded bytes as they arrive, since a server's Content-Length can lie or be
// absent.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  Id get(HttpRequest request, Done done) override;
  void cancel(Id id) override;
  void poll() override;
  void wait(int ms) override;
  bool idle() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
