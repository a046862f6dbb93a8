#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/HostPolicy.h"

namespace platform {

// One GET request. Every address it reaches, the first and each redirect, must
// pass `hosts`; at most `maxRedirects` redirects are followed.
struct HttpRequest {
  std::string url;
  HostPolicy hosts;
  // Decoded body bytes accepted before the transfer is cut off.
  std::size_t maxBytes = 16 * 1024;
  int connectTimeoutMs = 5000;
  // For the whole request, redirects included.
  int totalTimeoutMs = 15000;
  int maxRedirects = 5;
};

struct HttpResponse {
  enum class Error {
    kNone,
    kRefused,    // the address or a redirect's address is not allowed
    kTransport,  // connection refused, reset, name not found, bad answer
    kTimeout,
    kTooLarge,  // more than maxBytes
    kTooManyRedirects,
  };
  Error error = Error::kNone;
  long status = 0;  // the final answer's status
  std::string contentType;
  std::string body;
  std::string finalUrl;  // where the last answer came from
  std::string message;   // for the log

  // The request succeeded: no error and a final 2xx status.
  bool ok() const { return error == Error::kNone && status >= 200 && status < 300; }
};

// HTTP GET on the game thread. Nothing happens between calls: poll() moves
// the transfers on without waiting and delivers the notices of those that
// finished, so notices always arrive between ticks, never from another thread.
class HttpClient {
 public:
  using Id = std::uint64_t;
  using Done = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;

  // Starts a request; its notice comes from a later poll(), exactly once
  // unless it is cancelled. A refused address still gets its notice there.
  virtual Id get(HttpRequest request, Done done) = 0;
  // Drops a request; its notice never comes.
  virtual void cancel(Id id) = 0;
  // Moves every transfer on without blocking; delivers finished notices.
  virtual void poll() = 0;
  // Sleeps until a transfer has something to do, at most `ms`.
  virtual void wait(int ms) = 0;
  // No request is pending.
  virtual bool idle() const = 0;

  // Told of every address about to be asked for, redirects included, after
  // it passed the checks (tests keep a record of them).
  std::function<void(const std::string& url)> onAsk;
};

}  // namespace platform
