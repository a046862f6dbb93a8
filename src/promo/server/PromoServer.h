#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Translator.h"

namespace promo {

// The local promotion server: a small HTTP server on 127.0.0.1 and a free
// port that answers every address the game asks of its maker's servers (the
// advert pages, the review, share, app and other-app pages, the install
// report and the push registration) with pages about this game in Japanese
// (or English, while the game shows English),
// pictures drawn by the build, and a log of what it was asked. GET only, fixed
// routes; nothing the client sends is used as a path, and whatever is echoed
// back is escaped. The same server is the tests' fixture, with switches for
// the faults a real server can show.
class PromoServer {
 public:
  // What every page answers instead of its normal self.
  enum class Fault {
    kNone,
    kNotFound,        // 404 with an HTML page titled "404 Not Found"
    kServerError,     // 500
    kNotFoundTitle,   // 200 with a page whose title says it was not found
    kOversize,        // 200 with a page of several megabytes
    kWrongType,       // 200 with plain text
    kRedirectToFile,  // 302 to a file: address
    kRedirectLoop,    // 302 to an address that redirects to itself
    kJavascriptLink,  // a good page whose links lead to refused places
    kEndlessStyle,    // a page whose style sheet's comment never closes
    kDeepTable,       // 300 KB of table cells that never close
  };

  struct OtherApp {
    std::string id;  // the page is "/" + id
    std::string name;
    std::string text;
  };

  struct Options {
    // Where the build's pictures are; pages link a fixed set of them.
    std::filesystem::path artDir;
    // The pages of the maker's other apps; the game passes its own list.
    std::vector<OtherApp> otherApps = defaultOtherApps();
    // The game's catalogues with English in force: the pages speak English
    // while the game does (none: always Japanese). Only read once running.
    std::shared_ptr<const platform::Translator> english;
  };

  // The game's other apps, as its settings name them by default.
  static std::vector<OtherApp> defaultOtherApps();

  // Binds and starts answering at once; throws std::runtime_error when no
  // port can be had.
  explicit PromoServer(Options options);
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // The language of the pages from now on: "en", or Japanese for anything else.
  void setLanguage(const std::string& lang);

  int port() const;
  // "127.0.0.1:port", the game's promotion host.
  std::string host() const;
  // "http://127.0.0.1:port".
  std::string origin() const;

  void setFault(Fault fault);
  // Every answer from now on waits until release() (or the server stops).
  void hold();
  void release();
  // Requests that are waiting on hold() right now.
  int held() const;
  // Stops answering and closes the port, so connections are refused.
  void stop();

  // Path and query of every request so far, oldest first.
  std::vector<std::string> requests() const;

  // The fixed route table, for the tests and the log.
  static std::vector<std::string> routes();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace promo
