/*
 * Serves the promotional pages, pictures and report endpoints on the loopback address, and can be
 * told to misbehave. Each route is registered once in routesUp, and all but the redirect loop pass
 * through Impl::answer, which logs the request, waits while the server is on hold and then gives
 * either the normal answer or the chosen fault. Handlers run on the HTTP library's worker threads
 * while the public methods are called from elsewhere, so the switches and the log they share are
 * guarded by one mutex. The constructor returns with the port known; stop ends the hold, the
 * server and its thread.
 */
#include "promo/server/PromoServer.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/display/Msg.h"
#include "platform/display/Translator.h"
#include "platform/log/Log.h"

namespace promo {
using platform::N_;

namespace {

// Works character by character, so an ampersand produced by one replacement is never escaped
// again. Both kinds of quote are covered, which makes the result fit for attribute values as well
// as text.
std::string escapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The house style every page links.
const char* kStyleSheet =
    ".box { padding: 6px; }\n"
    ".big { font-size: 28px; font-weight: bold; color: #ffe070; }\n"
    ".small { font-size: 16px; }\n"
    "a { color: #fff8e0; text-decoration: none; }\n"
    "img { vertical-align: middle; }\n";

// A whole page in the house style; `body` is trusted markup of ours.
std::string page(const std::string& title, const std::string& background, const std::string& body) {
  // Only the title is escaped here. `background` and `body` go in as they are, so callers must
  // check or escape whatever came from a request: icon() checks its colour and share() escapes its
  // message.
  return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" +
         escapeHtml(title) +
         "</title>\n<link rel=\"stylesheet\" href=\"/css/promo.css\">\n<style>\nbody { margin: 0; "
         "background-color: " +
         background + "; color: #fff8e0; font-size: 20px; }\n</style></head>\n<body>" + body +
         "</body></html>\n";
}

// The pictures the pages show: a fixed set, never a name from a request.
const std::map<std::string, std::string>& pictures() {
  // Built once, at the first call, and only read after that, so handlers on several threads can
  // use it without a lock. It holds 30 entries: the ten named here and ten each of the castles and
  // treasures. A key is the request path, such as /img/Castle3.png, and its value is the file name
  // without the extension, Castle3.
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> m;
    for (const char* n : {"King-1", "Minister-1", "TitleLogo", "SNSBIT", "TitleLogo.en",
                          "SNSBIT.en", "IconGold", "Stone1", "Stone2", "Stone3"}) {
      m[std::string("/img/") + n + ".png"] = n;
    }
    for (int i = 1; i <= 10; ++i) {
      const std::string castle = "Castle" + std::to_string(i);
      m["/img/" + castle + ".png"] = castle;
      const std::string takara = "Takara" + std::to_string(i);
      m["/img/" + takara + ".png"] = takara;
    }
    return m;
  }();
  return names;
}

bool isHexColour(const std::string& s) {
  if (s.size() != 6) return false;
  for (char c : s) {
    // isxdigit is undefined for negative values, which a plain char can have for non-ASCII bytes;
    // hence the cast.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::vector<PromoServer::OtherApp> PromoServer::defaultOtherApps() {
  // The Japanese texts double as lookup keys: t() resolves them at each answer, so the language
  // can change while the server runs. Each id becomes both a route and a link.
  return {
      {"rq-tsuri", N_("さかなつり"), N_("池や海で大物をつりあげよう")},
      {"rq-hoshi", N_("ほしぞら"), N_("夜空の星をつないで星座をつくろう")},
      {"rq-hatake", N_("はたけ日記"), N_("畑を耕して野菜を育てよう")},
      {"rq-cake", N_("ケーキ屋さん"), N_("ケーキを焼いてお店を大きくしよう")},
      {"rq-kusuri", N_("くすり屋さん"), N_("薬草を調合して村人を助けよう")},
      {"rq-rocket", N_("ロケット"), N_("ロケットを組み立てて宇宙へ")},
      {"rq-neko", N_("ねこの町"), N_("ねこたちと町をつくろう")},
  };
}

// The routes capture a pointer to this object, so it must stay at one address for as long as the
// server runs; PromoServer holds it through a pointer for that.
struct PromoServer::Impl {
  Options options;
  httplib::Server server;
  std::thread thread;
  int port = 0;

  // Guards fault, holding, stopping, releaseCount, heldNow and log. options and port are set
  // before the server thread starts and are not changed afterwards, so they are read without it.
  mutable std::mutex mutex;
  std::condition_variable released;
  Fault fault = Fault::kNone;
  bool holding = false;
  bool stopping = false;
  // Counts the releases, so a waiting request can tell that one has happened even if hold() is
  // called again before it wakes: it went to sleep at 3, sees 4 and goes on, although holding is
  // true once more.
  std::uint64_t releaseCount = 0;
  int heldNow = 0;
  std::vector<std::string> log;
  // Atomic because the page builders read it without taking the mutex.
  std::atomic<bool> inEnglish{false};

  std::string picture(const std::string& name) const {
    // The pictures with the game's name drawn in have an English one.
    const bool named = name == "TitleLogo" || name == "SNSBIT";
    // In English, TitleLogo gives /img/TitleLogo.en.png, while King-1 gives /img/King-1.png in
    // both languages.
    return "/img/" + name + (inEnglish && named ? ".en" : "") + ".png";
  }

  // A text of the pages in the language the game shows.
  std::string t(const std::string& ja) const {
    // Without an English translator in the options the pages stay Japanese, whatever the language
    // is set to.
    return inEnglish && options.english ? options.english->resolve(ja) : ja;
  }

  std::string footer() const {
    return page(t(N_("ゼモの城 お知らせ")), "#5a1e0e",
                "<div class=\"box\"><a href=\"/rq-zemo\"><img src=\"" + picture("King-1") +
                    "\" width=\"70\" height=\"84\" style=\"float: left; margin-right: 10px\">"
                    "<span class=\"big\">" +
                    t(N_("勇者を集めて地下10階へ！")) + "</span><br><span class=\"small\">" +
                    t(N_("王様の城を大きくして、宝物を手に入れよう")) +
                    "</span>"
                    "</a></div>");
  }

  std::string icon(const httplib::Request& req) const {
    std::string colour = req.get_param_value("bgcolor");
    // A missing parameter reads as an empty string and fails the check too, so it gets the default
    // colour. The check also matters because the value is written straight into the page's style.
    if (!isHexColour(colour)) colour = "BE7D00";
    // Links to the first of the other apps, so options.otherApps must hold at least one entry.
    return page(t(N_("ゼモの城 アイコン")), "#" + colour,
                "<a href=\"/" + options.otherApps.front().id + "\"><img src=\"" +
                    picture("Takara1") + "\" width=\"80\" height=\"80\"></a>");
  }

  // The treasure panel, laid out for the size the slot shows it at: the
  // result popup's 300 x 250 panel asks with width=300; the interstitial's
  // 600 x 500 panel asks without a width.
  std::string panel(const httplib::Request& req) const {
    // The box is 238 units high plus the house style's padding of 6 above and below, which fills
    // the panel's 250 exactly.
    if (req.get_param_value("width") == "300") {
      return page(t(N_("ゼモの城 宝物")), "#1e2a5a",
                  "<div class=\"box\" style=\"height: 238px; text-align: center\">"
                  "<a href=\"/rq-zemo\"><span class=\"big\">" +
                      t(N_("宝物をあつめよう")) + "</span><br><img src=\"" + picture("Takara10") +
                      "\" width=\"96\" height=\"96\"> <img src=\"" + picture("Castle10") +
                      "\" width=\"144\" height=\"120\"><br>" +
                      t(N_("城ランク10をめざして冒険だ！")) + "</a></div>");
    }
    // Here 36 units of top padding and 464 of height make up the 500. Any width other than exactly
    // 300 also ends up with this layout.
    return page(t(N_("ゼモの城 宝物")), "#1e2a5a",
                "<div style=\"padding: 36px 12px 0 12px; height: 464px; text-align: center\">"
                "<a href=\"/rq-zemo\"><span style=\"font-size: 48px; font-weight: bold; "
                "color: #ffe070\">" +
                    t(N_("宝物をあつめよう")) + "</span><br><br><img src=\"" + picture("Takara10") +
                    "\" width=\"192\" height=\"192\"> <img src=\"" + picture("Castle10") +
                    "\" width=\"288\" height=\"240\"><br><br><span style=\"font-size: "
                    "32px\">" +
                    t(N_("城ランク10をめざして冒険だ！")) + "</span></a></div>");
  }

  // The full-screen advert's page, for its 480 x 400 view.
  std::string fullScreen() const {
    // The height of 380 plus 10 of padding above and below fills the view's 400.
    return page(
        t(N_("ゼモの城 特集")), "#2a3a1e",
        "<div style=\"padding: 10px; height: 380px; text-align: center\">"
        "<a href=\"/rq-zemo\"><img src=\"" +
            picture("TitleLogo") + "\" width=\"400\" height=\"200\"><br><span class=\"big\">" +
            t(N_("村人を勇者にしてダンジョンへ")) + "</span><br><span style=\"font-size: 22px\">" +
            t(N_("装備を強化して、地下10階の宝を手に入れよう。"
                 "城ランクが上がると、もっと強い村人がやってくる！")) +
            "</span></a></div>");
  }

  std::string otherApps() const {
    std::string list;
    for (const OtherApp& app : options.otherApps) {
      // The name and text are escaped, but the id goes into the link as it is and must therefore
      // be plain path characters.
      list += "<li><a href=\"/" + app.id + "\">" + escapeHtml(t(app.name)) + "</a> " +
              escapeHtml(t(app.text)) + "</li>";
    }
    return list;
  }

  std::string appPage() const {
    return page(t(N_("ゼモの城")), "#5a1e0e",
                "<div class=\"box\"><img src=\"" + picture("Castle1") +
                    "\" width=\"240\" height=\"200\"><p class=\"big\">" + t(N_("ゼモの城")) +
                    "</p><p>" +
                    t(N_("村人に装備をわたして勇者にし、十階のダンジョンへ送りだそう。"
                         "勇者は自分で歩き、モンスターと戦い、石と宝を持ち帰る。")) +
                    "</p><p>" + t(N_("ほかのアプリ")) + "</p><ul>" + otherApps() + "</ul></div>");
  }

  std::string review() const {
    return page(t(N_("ゼモの城 レビュー")), "#5a1e0e",
                "<div class=\"box\"><p class=\"big\">" + t(N_("レビューありがとう！")) + "</p><p>" +
                    t(N_("お礼に銅の石100コを王様からおくります。")) + "</p></div>");
  }

  std::string share(const httplib::Request& req) const {
    // The message comes from the request, so it is escaped before it joins the markup.
    return page(t(N_("ゼモの城 シェア")), "#1e2a5a",
                "<div class=\"box\"><img src=\"" + picture("SNSBIT") +
                    "\" width=\"200\" height=\"200\"><p>" +
                    escapeHtml(req.get_param_value("in_msg")) + "</p><p><a href=\"/rq-zemo\">" +
                    t(N_("ゼモの城")) + "</a></p></div>");
  }

  std::string otherApp(const OtherApp& app) const {
    // The title is passed unescaped because page() escapes it; doing it here as well would show an
    // ampersand in a name as an entity.
    return page(t(app.name), "#2a3a1e",
                "<div class=\"box\"><p class=\"big\">" + escapeHtml(t(app.name)) + "</p><p>" +
                    escapeHtml(t(app.text)) + "</p><p><a href=\"/rq-zemo\">" + t(N_("ゼモの城")) +
                    "</a></p></div>");
  }

  // Links stacked 30 units apart, each to a place no view may go, and
  // pictures from such places.
  std::string refusedLinks() const {
    // The seven links start at heights 0, 30, 60 and so on to 180, so a click at a known height
    // picks a known link. The mixed-case scheme tests that schemes are compared without regard to
    // case, and the link without a scheme begins with the loopback digits but names a different
    // host.
    std::string links;
    for (const char* href :
         {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "about:blank",
          "http://example.com/", "//127.0.0.1.example.com/", "JavaScript:void(0)"}) {
      links +=
          "<a style=\"display: block; height: 30px\" href=\"" + std::string(href) + "\">リンク</a>";
    }
    return page("ゼモの城 お知らせ", "#5a1e0e",
                links +
                    "<img src=\"file:///etc/hostname\"><img src=\"http://example.com/a.png\">"
                    "<img src=\"data:image/png;base64,AAAA\">");
  }

  // Runs a page route under the current fault switches.
  void answer(const httplib::Request& req, httplib::Response& res,
              const std::function<void(httplib::Response&)>& normal) {
    Fault now;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Logged before the wait, so a request on hold already shows in requests().
      log.push_back(req.target);
      if (holding && !stopping) {
        const std::uint64_t mine = releaseCount;
        ++heldNow;
        // Waiting gives up the mutex, so setFault, release and other requests can go on meanwhile.
        // The worker thread stays occupied, though, and the pool has eight of them.
        released.wait(lock, [&] { return stopping || releaseCount != mine; });
        --heldNow;
      }
      // Read after the wait, so a fault set during a hold applies to the requests being held. The
      // copy lets the answer be built without the lock.
      now = fault;
    }
    platform::logInfo("promo server: ", req.target);
    switch (now) {
      case Fault::kNone:
        return normal(res);
      case Fault::kNotFound:
        res.status = 404;
        res.set_content(page("404 Not Found", "#000", "<p>Not Found</p>"),
                        "text/html; charset=utf-8");
        return;
      case Fault::kServerError:
        res.status = 500;
        res.set_content("server error", "text/plain");
        return;
      case Fault::kNotFoundTitle:
        // The status stays a success; only the title and text say that the page is missing, so a
        // client has to look at the title to notice.
        res.set_content(page("ページが見つかりません", "#000", "<p>ページが見つかりません</p>"),
                        "text/html; charset=utf-8");
        return;
      case Fault::kOversize: {
        std::string body = page("ゼモの城", "#000", "");
        // Adds 4,194,304 spaces to a page that is otherwise well formed, so only its size is out
        // of the ordinary.
        body.append(4 * 1024 * 1024, ' ');
        res.set_content(body, "text/html; charset=utf-8");
        return;
      }
      case Fault::kWrongType:
        res.set_content("<html><title>ゼモの城</title></html>", "text/plain");
        return;
      case Fault::kRedirectToFile:
        res.set_redirect("file:///etc/passwd");
        return;
      case Fault::kRedirectLoop:
        // The target redirects to itself, so the client has to stop by its own limit.
        res.set_redirect("/loop");
        return;
      case Fault::kJavascriptLink:
        res.set_content(refusedLinks(), "text/html; charset=utf-8");
        return;
      case Fault::kEndlessStyle:
        // The style element is closed, but the comment inside it is not, so a style parser reaches
        // the end of its text still looking for the comment's end.
        res.set_content("<title>ゼモの城</title><style> /*</style><p>ゼモの城</p>",
                        "text/html; charset=utf-8");
        return;
      case Fault::kDeepTable: {
        std::string body = "<title>ゼモの城</title>";
        // Makes 20,000 tables nested in one another and none of them closed, about 300 KB of
        // markup, to strain a parser that recurses.
        for (int i = 0; i < 20000; ++i) body += "<table><tr><td>";
        res.set_content(body, "text/html; charset=utf-8");
        return;
      }
    }
  }

  void html(const std::string& path, std::function<std::string(const httplib::Request&)> make) {
    server.Get(path, [this, make](const httplib::Request& req, httplib::Response& res) {
      // `make` runs only when no fault is set, and on a worker thread, possibly several at once,
      // so it must not change shared state without the lock. answer() finishes before this handler
      // returns, which is why the inner function may capture by reference.
      answer(req, res,
             [&](httplib::Response& r) { r.set_content(make(req), "text/html; charset=utf-8"); });
    });
  }

  void text(const std::string& path, const std::string& body) {
    server.Get(path, [this, body](const httplib::Request& req, httplib::Response& res) {
      answer(req, res, [&](httplib::Response& r) { r.set_content(body, "text/plain"); });
    });
  }

  // Needs options to be filled in already, since the other apps' routes and the picture files are
  // taken from it.
  void routesUp() {
    html("/ad/zemo/zemo_fotter.php", [this](const httplib::Request&) { return footer(); });
    html("/ad/zemo/zemo_icon.php", [this](const httplib::Request& r) { return icon(r); });
    html("/ad/zemo/zemo_600_500.php", [this](const httplib::Request& r) { return panel(r); });
    html("/app_cm/300x250_disp_ver2.php", [this](const httplib::Request&) { return fullScreen(); });
    html("/api_v1/review.php", [this](const httplib::Request&) { return review(); });
    html("/api_v1/tw_ver2.php", [this](const httplib::Request& r) { return share(r); });
    html("/rq-zemo", [this](const httplib::Request&) { return appPage(); });
    for (const OtherApp& app : options.otherApps) {
      html("/" + app.id, [this, app](const httplib::Request&) { return otherApp(app); });
    }
    server.Get("/css/promo.css", [this](const httplib::Request& req, httplib::Response& res) {
      // The style sheet goes through answer() as well, so holds and faults reach it just as they
      // reach the pages.
      answer(req, res, [&](httplib::Response& r) { r.set_content(kStyleSheet, "text/css"); });
    });
    text("/install/zemo_install.php", "OK");
    text("/APN/regist.php", "OK");
    // Leaves out answer(), so neither a hold nor a fault changes it. Each hop is logged, which
    // lets requests() show how many redirects a client followed.
    server.Get("/loop", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(req.target);
      }
      res.set_redirect("/loop");
    });
    for (const auto& [path, name] : pictures()) {
      const std::filesystem::path file = options.artDir / (name + ".png");
      // The file is opened anew at each request, so a missing picture gives a 404 at that moment
      // instead of stopping the server from starting.
      server.Get(path, [this, file](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, [&](httplib::Response& r) {
          std::ifstream in(file, std::ios::binary);
          if (!in) {
            r.status = 404;
            return;
          }
          std::ostringstream bytes;
          bytes << in.rdbuf();
          r.set_content(bytes.str(), "image/png");
        });
      });
    }
  }
};

PromoServer::PromoServer(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->routesUp();
  // A few threads: one per client connection, and a game holds at most four.
  impl_->server.new_task_queue = [] { return new httplib::ThreadPool(8); };
  // A connection occupies its thread for as long as it is open, so these two limits, 100 requests
  // or 2 idle seconds, give threads back to the pool.
  impl_->server.set_keep_alive_max_count(100);
  impl_->server.set_keep_alive_timeout(2);
  // An answer goes out as headers, then body: without this each waits on the
  // client's delayed acknowledgement (tens of milliseconds on loopback).
  impl_->server.set_tcp_nodelay(true);
  impl_->server.set_read_timeout(5, 0);
  // Binding here, before the thread starts, makes the port known to the constructor and lets a
  // failure be thrown to the caller. The system picks a free port.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("promotion server: no free port on 127.0.0.1");
  // listen_after_bind blocks until the server is stopped, so it gets a thread of its own, which
  // stop() joins.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() only takes effect on a running server: wait until it runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline keeps the constructor from waiting forever if the server never comes up.
  while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  platform::logInfo("promotion server on ", host());
}

PromoServer::~PromoServer() {
  stop();
}

void PromoServer::setLanguage(const std::string& lang) {
  // Anything but "en" means Japanese. Pages built from now on follow the change; those already
  // sent do not.
  impl_->inEnglish = lang == "en";
}

int PromoServer::port() const {
  return impl_->port;
}

std::string PromoServer::host() const {
  return "127.0.0.1:" + std::to_string(impl_->port);
}

std::string PromoServer::origin() const {
  return "http://" + host();
}

void PromoServer::setFault(Fault fault) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->fault = fault;
}

// Affects requests that reach answer() from now on; they wait there until release() or stop().
void PromoServer::hold() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->holding = true;
}

void PromoServer::release() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->holding = false;
    // Changed under the mutex, so a request cannot miss it between testing its condition and going
    // to sleep. All the requests held so far go on, not just one.
    ++impl_->releaseCount;
  }
  impl_->released.notify_all();
}

// Counts the requests waiting at this moment, so a caller can tell that one has arrived before it
// changes the fault or releases it.
int PromoServer::held() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->heldNow;
}

void PromoServer::stop() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Must come before the join: a held request would otherwise keep its worker waiting, and the
    // server thread could not finish. Calling stop() again does no harm, since the thread is no
    // longer joinable, so the destructor can call it after an explicit stop.
    impl_->stopping = true;
  }
  impl_->released.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::vector<std::string> PromoServer::requests() const {
  // Returns a copy, because workers may append to the log at any time. Entries are in order of
  // arrival and include the query string.
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->log;
}

std::vector<std::string> PromoServer::routes() {
  std::vector<std::string> r = {"/ad/zemo/zemo_fotter.php",
                                "/ad/zemo/zemo_icon.php",
                                "/ad/zemo/zemo_600_500.php",
                                "/app_cm/300x250_disp_ver2.php",
                                "/api_v1/review.php",
                                "/api_v1/tw_ver2.php",
                                "/rq-zemo",
                                "/install/zemo_install.php",
                                "/APN/regist.php"};
  // Uses the default apps, not those of a running server's options. The style sheet, the pictures
  // and the redirect loop are not listed.
  for (const OtherApp& app : defaultOtherApps()) r.push_back("/" + app.id);
  return r;
}

}  // namespace promo
