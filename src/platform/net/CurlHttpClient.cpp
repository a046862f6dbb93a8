/*
 * Runs HTTP GET transfers on one libcurl multi handle, driven by poll. get records a Transfer,
 * checks its address and starts it; poll lets curl work, passes completed transfers to Impl::done
 * and then delivers. A redirect goes through the host check and back into start, while other
 * outcomes go through finish, which moves the result from transfers to the finished queue.
 * Handlers run from deliver, inside poll and not inside get, so the owner has to keep calling poll
 * until the client is idle.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <stdexcept>

#include "platform/log/Log.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// libcurl's global set-up, once for the process and before any handle.
void initCurlOnce() {
  // If the set-up throws, the static stays uninitialised and the next client tries again.
  static const bool done = [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("curl_global_init failed");
    }
    return true;
  }();
  (void)done;
}

}  // namespace

struct CurlHttpClient::Impl {
  // The map holds it by unique_ptr, so its address stays fixed while curl keeps a pointer to it
  // for the write callback.
  struct Transfer {
    Id id = 0;
    HttpRequest request;
    Done done;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    int redirects = 0;
    Clock::time_point deadline;
  };
  struct Finished {
    Id id;
    std::uint64_t seq;
    HttpResponse response;
    Done done;
  };

  CURLM* multi = nullptr;
  Id nextId = 1;
  std::uint64_t nextSeq = 1;
  std::map<Id, std::unique_ptr<Transfer>> transfers;
  std::deque<Finished> finished;
  CurlHttpClient* owner = nullptr;

  // Called by curl for each piece of the body. With a cap of 1000, 900 held and 200 arriving,
  // nothing is added and the transfer ends; a body of exactly 1000 is allowed. tooLarge tells done
  // that the write error came from the cap.
  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->request.maxBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer with a write error
    }
    t->body.append(data, n);
    return n;
  }

  // Ends a transfer and queues its notice. This destroys t, so callers of finish and of fail must
  // not touch it afterwards.
  void finish(Transfer& t, HttpResponse response) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    const Id id = t.id;  // t goes with its map entry
    finished.push_back({id, nextSeq++, std::move(response), std::move(t.done)});
    transfers.erase(id);
  }

  void fail(Transfer& t, HttpResponse::Error error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.message = std::move(message);
    logInfo("http: ", t.request.url, ": ", r.message);
    finish(t, std::move(r));
  }

  // Starts (or, after a redirect, restarts) the transfer at `url`, which has
  // passed the host check.
  void start(Transfer& t, const Url& url) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    // The deadline is set once, in get, so redirects use up the same time: of 10000 ms, a redirect
    // after 4000 leaves 6000. Time that has run out must stop here, because curl takes a timeout
    // of 0 as no timeout.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now());
    if (left.count() <= 0) return fail(t, HttpResponse::Error::kTimeout, "timed out");
    CURL* e = curl_easy_init();
    if (!e) return fail(t, HttpResponse::Error::kTransport, "no transfer handle");
    t.easy = e;
    t.body.clear();
    t.tooLarge = false;
    const std::string address = url.str();
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed by hand, each one checked
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");  // never through a proxy from the environment
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the write callback sees decoded bytes
    curl_easy_setopt(
        e, CURLOPT_CONNECTTIMEOUT_MS,
        static_cast<long>(std::min<long long>(t.request.connectTimeoutMs, left.count())));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    // Lets curl refuse an answer by its declared length; write still counts the decoded bytes,
    // which can be more.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "zemo");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Carries the id and not a pointer, so poll looks the transfer up and skips one that is gone.
    curl_easy_setopt(e, CURLOPT_PRIVATE,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(t.id)));
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      return fail(t, HttpResponse::Error::kTransport, "could not add the transfer");
    }
    if (owner->onAsk) owner->onAsk(address);
  }

  // Takes a transfer that curl has completed and fails it, follows its redirect or finishes it
  // with the answer. A status such as 404 counts as an answer and not as a failure.
  void done(Transfer& t, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
      if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return fail(t, HttpResponse::Error::kTooLarge, "answer over the size cap");
      if (result == CURLE_OPERATION_TIMEDOUT)
        return fail(t, HttpResponse::Error::kTimeout, "timed out");
      return fail(t, HttpResponse::Error::kTransport, curl_easy_strerror(result));
    }
    // A 3xx status without a redirect target, such as 304, drops through and is delivered as an
    // answer.
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
      if (location) {
        // Copied because the pointer belongs to the easy handle, which start cleans up.
        const std::string next = location;
        // With maxRedirects at 3 the fourth redirect fails; at 0 the first one does.
        if (++t.redirects > t.request.maxRedirects)
          return fail(t, HttpResponse::Error::kTooManyRedirects, "too many redirects");
        const auto url = t.request.hosts.check(next);
        if (!url) return fail(t, HttpResponse::Error::kRefused, "redirect refused: " + next);
        return start(t, *url);
      }
    }
    HttpResponse r;
    r.status = status;
    char* type = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type) r.contentType = type;
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) r.finalUrl = effective;
    r.body = std::move(t.body);
    finish(t, std::move(r));
  }

  void deliver() {
    // Only the notices finished so far: one a handler causes waits for the next poll.
    const std::uint64_t limit = nextSeq;
    // With notices 5 and 6 queued the limit is 7; a get refused inside a handler is numbered 7 and
    // stays queued.
    while (!finished.empty() && finished.front().seq < limit) {
      // Taken off the queue before the call, since the handler may call cancel, which edits the
      // queue.
      Finished f = std::move(finished.front());
      finished.pop_front();
      if (!f.done) continue;
      try {
        f.done(f.response);
      } catch (const std::exception& e) {
        logWarn("http: a notice handler failed: ", e.what());
      }
    }
  }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->owner = this;
  impl_->multi = curl_multi_init();
  if (!impl_->multi) throw std::runtime_error("curl_multi_init failed");
  // A page's pictures share a few kept-alive connections instead of each
  // opening its own; the rest wait their turn inside curl.
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
}

// Drops open transfers and undelivered notices without calling their handlers. The easy handles
// must leave the multi handle before it is cleaned up.
CurlHttpClient::~CurlHttpClient() {
  for (auto& [id, t] : impl_->transfers) {
    if (t->easy) {
      curl_multi_remove_handle(impl_->multi, t->easy);
      curl_easy_cleanup(t->easy);
    }
  }
  curl_multi_cleanup(impl_->multi);
}

HttpClient::Id CurlHttpClient::get(HttpRequest request, Done done) {
  auto t = std::make_unique<Impl::Transfer>();
  t->id = impl_->nextId++;
  // Must come before request is moved away below. A total of zero or less is raised to 1 ms.
  t->deadline = Clock::now() + std::chrono::milliseconds(std::max(1, request.totalTimeoutMs));
  t->request = std::move(request);
  t->done = std::move(done);
  Impl::Transfer& ref = *t;
  impl_->transfers.emplace(ref.id, std::move(t));
  // Copied now, because a failure in the check or in start erases the transfer that ref points to.
  const Id id = ref.id;
  const auto url = ref.request.hosts.check(ref.request.url);
  if (!url) {
    impl_->fail(ref, HttpResponse::Error::kRefused, "address refused");
  } else {
    impl_->start(ref, *url);
  }
  return id;
}

void CurlHttpClient::cancel(Id id) {
  auto it = impl_->transfers.find(id);
  if (it != impl_->transfers.end()) {
    if (it->second->easy) {
      curl_multi_remove_handle(impl_->multi, it->second->easy);
      curl_easy_cleanup(it->second->easy);
    }
    impl_->transfers.erase(it);
  }
  // The transfer may have finished without being delivered yet; removing its notice keeps the
  // handler from running after cancel. An unknown id changes nothing.
  auto& f = impl_->finished;
  f.erase(std::remove_if(f.begin(), f.end(), [id](const Impl::Finished& x) { return x.id == id; }),
          f.end());
}

void CurlHttpClient::poll() {
  // Without transfers curl has no work, but deliver still runs, as a refused get leaves only a
  // notice.
  if (!impl_->transfers.empty()) {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      void* priv = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
      const Id id = static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv));
      auto it = impl_->transfers.find(id);
      // done may clean up the easy handle this message belongs to, so msg must not be used after
      // the call.
      if (it != impl_->transfers.end()) impl_->done(*it->second, msg->data.result);
    }
  }
  impl_->deliver();
}

void CurlHttpClient::wait(int ms) {
  // A queued notice needs a poll and no waiting, and without transfers there is nothing to wait
  // for.
  if (!impl_->finished.empty() || impl_->transfers.empty()) return;
  curl_multi_poll(impl_->multi, nullptr, 0, std::max(0, ms), nullptr);
}

bool CurlHttpClient::idle() const {
  return impl_->transfers.empty() && impl_->finished.empty();
}

}  // namespace platform
